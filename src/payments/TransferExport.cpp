#include "payments/TransferExport.h"

#include "payments/ElectronicText.h"
#include "payments/PaymentAmount.h"
#include "payments/TDziennikItem.h"
#include "persons/Banks.h"
#include "persons/ShortenText.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/Messages.h"
#include "platform/RootFolder.h"
#include "platform/ShellFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
struct CheckedOrder {
    QString payerAccount;
    QString recipientAccount;
};

CheckedOrder CheckOrder(const TDziennikItem& e)
{
    if (e.Issuer.Konto.trimmed().isEmpty())
        RaiseUserError("Brak numeru rachunku zleceniodawcy!");
    if (e.Recipient.Konto.trimmed().isEmpty())
        RaiseUserError("Brak numeru rachunku odbiorcy!");
    CheckedOrder c{ElectronicAccount(e.Issuer.Konto), ElectronicAccount(e.Recipient.Konto)};
    if (c.payerAccount.isEmpty())
        RaiseUserError("Nieprawidłowy numer rachunku zleceniodawcy!\r\n" + e.Issuer.Konto);
    if (c.recipientAccount.isEmpty())
        RaiseUserError("Nieprawidłowy numer rachunku odbiorcy!\r\n" + e.Recipient.Konto);
    if (GroszeOf(e.Amount()) <= 0)
        RaiseUserError("Kwota przelewu musi być większa od zera!");
    return c;
}

QString Quoted(const QString& text) { return '"' + text + '"'; }

// Name in two parts, street, postal code and city: the Elixir-O lines of a party.
QString ElixirPartyLines(const TDane& d)
{
    const QString name = CleanElectronicText(d.Nazwa, true);
    const QString street = CleanElectronicText(d.Adres, true);
    const QString place = CleanElectronicText(d.Kod + ' ' + d.Miasto, true);
    return CharactersOf(name, 1, 35) + '|' + CharactersOf(name, 36, 35) + '|' + CharactersOf(street, 1, 35) + '|' +
           CharactersOf(place, 1, 35);
}

// A tax transfer's title ("/TI/.../OKR/.../SFP/.../TXT/...") in the four lines, each line holding
// whole parts, so that no part's marker is broken between lines.
QString ElixirTaxTitleLines(const QString& t)
{
    static const QRegularExpression marker("(?=/(?:OKR|SFP|TXT)/)");
    QStringList lines{QString()};
    for (const QString& part : t.split(marker, Qt::SkipEmptyParts)) {
        if (!lines.last().isEmpty() && lines.last().size() + part.size() > 35)
            lines << QString();
        lines.last() += part.left(35);
    }
    while (lines.size() < 4)
        lines << QString();
    return lines.mid(0, 4).join('|');
}

QString ElixirTitleLines(const QString& title)
{
    const QString t = CleanElectronicText(title, true);
    if (t.startsWith("/TI/"))
        return ElixirTaxTitleLines(t);
    return CharactersOf(t, 1, 35) + '|' + CharactersOf(t, 36, 35) + '|' + CharactersOf(t, 71, 35) + '|' +
           CharactersOf(t, 106, 35);
}

QString PlainLatin(QString line)
{
    static const QString from = QString::fromUtf8("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    static const QString to = QStringLiteral("AaCcEeLlNnOoSsZzZz");
    for (QChar& c : line) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return line;
}

// A VideoTel text field: in double quotes, inner double quotes doubled.
QString VideoTelQuoted(const QString& text)
{
    QString t = text;
    t.replace('"', "\"\"");
    return Quoted(t);
}

// The name shortened to 102 characters, written as three lines of 34 separated by blanks.
QString VideoTelName(const QString& name)
{
    const QString s = ShortenText(CleanElectronicText(name, false), 102);
    QString out = s.left(34);
    if (s.size() > 34)
        out += ' ' + s.mid(34, 34);
    if (s.size() > 68)
        out += ' ' + s.mid(68);
    return out;
}

QString ChooseFile(const QString& caption, const QString& filter, const QString& extension)
{
    const QString proposed = QFileInfo(ProgramFileName()).completeBaseName() + '.' + extension;
    const QString path = Dialogs().SaveFileName({caption, ProgramFolder(), proposed, filter});
    if (path.isEmpty())
        RaiseUserError(caption + ": Nie wybrano lokalizacji.");
    return path;
}
}  // namespace

QString ElixirOLine(const TDziennikItem& e)
{
    const CheckedOrder c = CheckOrder(e);
    const QDate date = DateOfValue(e.DocDate());
    QString line = QString("110,%1,%2,%3,0,")
                       .arg(date.isValid() ? date.toString("yyyyMMdd") : QString("00000000"))
                       .arg(GroszeOf(e.Amount()))
                       .arg(c.payerAccount.mid(2, 8));
    line += Quoted(c.payerAccount) + ',' + Quoted(c.recipientAccount) + ',' + Quoted(ElixirPartyLines(e.Issuer)) +
            ',' + Quoted(ElixirPartyLines(e.Recipient)) + ",0," + c.recipientAccount.mid(2, 8) + ',' +
            Quoted(ElixirTitleLines(e.Title())) + ",\"\",\"\",\"51\"";
    line.replace(' ', '_');
    return PlainLatin(line);
}

QString VideoTelLine(const TDziennikItem& e, const QString& key)
{
    const CheckedOrder c = CheckOrder(e);
    const QString digits = VideoTelKey(key);
    if (digits.isEmpty())
        RaiseUserError("Brak klucza VideoTel!");
    const AmountSplit amount = SplitAmount(e.Amount());
    const QStringList fields{
        VideoTelQuoted(CleanElectronicText(BankOfAccount(e.Recipient.Konto), false)),
        VideoTelQuoted(VideoTelName(e.Recipient.Nazwa)),
        Quoted(c.recipientAccount),
        digits,
        amount.zlote + '.' + amount.grosze,
        VideoTelQuoted(CleanElectronicText(BankOfAccount(e.Issuer.Konto), false)),
        VideoTelQuoted(VideoTelName(e.Issuer.Nazwa)),
        Quoted(c.payerAccount),
        VideoTelQuoted(CleanElectronicText(e.Title(), false)),
        Quoted("PLN"),
        VideoTelQuoted(ShortenText(CleanElectronicText(e.Recipient.Nazwa, false), 30)),
        VideoTelQuoted(VideoTelName(e.Recipient.Nazwa)),
        Quoted("N"),
        Quoted(QString()),
    };
    return fields.join(' ');
}

QString VideoTelKey(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

void AppendExportLine(const QString& path, const QString& line)
{
    QFile file(path);
    bool needsBreak = false;
    if (file.exists() && file.size() > 0) {
        if (!file.open(QIODevice::ReadOnly))
            RaiseUserError("Nie mogę dopisać zlecenia do pliku " + path);
        file.seek(file.size() - 1);
        needsBreak = file.read(1) != "\n";
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        RaiseUserError("Nie mogę dopisać zlecenia do pliku " + path);
    QByteArray bytes = needsBreak ? QByteArray("\r\n") : QByteArray();
    bytes += ToCp1250(line) + "\r\n";
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written)
        RaiseUserError("Nie udało się dopisać zlecenia do pliku " + path);
    AnnounceSavedFile(path, "Dopisano zlecenie do pliku:");
}

bool ExportElixirO(const TDziennikItem& entry)
{
    const QString line = ElixirOLine(entry);
    AppendExportLine(ChooseFile("Plik Elixir-O", "Pliki Elixir (*.xir);;Pliki tekstowe (*.txt)", "xir"), line);
    return true;
}

bool ExportVideoTel(const TDziennikItem& entry)
{
    CheckOrder(entry);
    const QString typed =
        Dialogs().InputText({"Podaj klucz (liczba całkowita)", entry.Title(), QString(), false}).value_or(QString());
    const QString line = VideoTelLine(entry, typed);
    AppendExportLine(ChooseFile("Plik VideoTel", "Pliki Videotel (*.imp);;Pliki tekstowe (*.txt)", "imp"), line);
    return true;
}
