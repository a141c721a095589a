#include "persons/PersonLine.h"

#include "persons/PersonTable.h"
#include "platform/Cp1250.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QStringConverter>
#include <array>

namespace {
const std::array<TDane::Member, kPersonLineFields>& LineFields()
{
    static const std::array<TDane::Member, kPersonLineFields> fields{
        &TDane::id,     &TDane::Nazwa,   &TDane::ImieNazwisko, &TDane::Firma,        &TDane::Adres,
        &TDane::Kod,    &TDane::Miasto,  &TDane::Bank,         &TDane::Konto,        &TDane::NIP,
        &TDane::Regon,  &TDane::PEsel,   &TDane::Paszport,     &TDane::Dowod,        &TDane::email,
        &TDane::telefon, &TDane::faks,   &TDane::komorka,      &TDane::AdresWysylki, &TDane::KodWysylki,
        &TDane::MiastoWysylki, &TDane::www};
    return fields;
}

}  // namespace

QString FlatField(QString text)
{
    for (QChar& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

QString PersonLine(const TDane& d)
{
    QStringList fields;
    fields.reserve(kPersonLineFields);
    for (TDane::Member member : LineFields())
        fields << FlatField(d.*member);
    return fields.join('\t');
}

TDane ReadPersonLine(const QString& line)
{
    TDane d;
    const QStringList fields = line.split('\t');
    for (int k = 0; k < kPersonLineFields; ++k)
        d.*LineFields()[size_t(k)] = fields.value(k);
    return d;
}

QString DecodeUserText(const QByteArray& bytes)
{
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return FromCp1250(bytes);
}

std::vector<std::shared_ptr<tZunItem>> ReadPersonLines(const QByteArray& fileBytes)
{
    std::vector<std::shared_ptr<tZunItem>> persons;
    const QString text = DecodeUserText(fileBytes);
    for (QString line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // One person more than any base can hold is enough for the refusal: a file of millions of
        // short lines must not become millions of records first.
        if (persons.size() > size_t(kShortListLimit))
            break;
        if (!line.contains('\t') && line.count(';') > 10)
            line.replace(';', '\t');
        auto person = std::make_shared<tZunItem>();
        SetDane(*person, ReadPersonLine(line));
        persons.push_back(std::move(person));
    }
    return persons;
}

QByteArray PersonLinesText(const QList<const tZunItem*>& persons)
{
    QString text;
    for (const tZunItem* person : persons)
        text += PersonLine(DaneOf(*person)) + "\r\n";
    return ToCp1250(text);
}

QByteArray PersonLinesText(tZunList& list) { return PersonLinesText(PersonsOf(list)); }
