#include "printing/Envelope.h"

#include "persons/PersonTexts.h"
#include "platform/Progress.h"
#include "printing/MarkupPrinter.h"
#include "printing/PrintSettings.h"
#include "text/MarkupEscape.h"

#include <QPageSize>

EnvelopeQuarters ComputeEnvelopeQuarters(const PixelRect& c)
{
    const int midX = (c.left + c.right) / 2;
    const int midY = (c.top + c.bottom) / 2;
    return {{c.left, midY, midX, c.bottom}, {midX, c.top, c.right, midY}, {c.left, c.top, midX, midY},
            {midX, midY, c.right, c.bottom}};
}

bool PrintEnvelope(const QString& recipient, const QString& sender, const QString& lowerLeftNote,
                   const QString& upperRightNote)
{
    if (!BeginDocument("Koperta", false, false, false))
        return false;
    const CursorScope cursor(135);
    const EnvelopeQuarters q = ComputeEnvelopeQuarters(CurrentGeometry().content);
    const QFont& text = RoleFontOf(FontRole::Text).font;
    DrawMarkupBlock(lowerLeftNote, q.lowerLeft, &text, 0, 0);
    DrawMarkupBlock("<p align=\"alRight\">" + upperRightNote, q.upperRight, &text, 0, 0);
    DrawMarkupBlock(sender, q.sender, &RoleFontOf(FontRole::Okienko).font, 0, 0);
    DrawMarkupBlock(recipient, q.recipient, &RoleFontOf(FontRole::Koperta).font, 2, 0);
    EndDocument();
    return true;
}

QString GuessTitle(const QString& name)
{
    const QString first = name.section(' ', 0, 0);
    return first.endsWith('a', Qt::CaseInsensitive) ? "Pani" : "Pan";
}

EnvelopeAddressee AddresseeOfContractor(const TDane& d)
{
    const auto either = [](const QString& a, const QString& b) { return a.isEmpty() ? b : a; };
    EnvelopeAddressee a;
    a.name = d.ImieNazwisko;
    a.firm = d.Firma;
    a.address = either(d.AdresWysylki, d.Adres);
    a.code = either(d.KodWysylki, d.Kod);
    a.town = either(d.MiastoWysylki, d.Miasto);
    a.title = GuessTitle(a.name);
    return a;
}

EnvelopeAddressee AddresseeOfRecord(const TDane& d)
{
    EnvelopeAddressee a;
    a.name = d.ImieNazwisko;
    a.firm = d.Firma;
    a.address = d.AdresWysylki;
    a.code = d.KodWysylki;
    a.town = d.MiastoWysylki;
    a.title = GuessTitle(a.name);
    return a;
}

QString RecipientBlock(const EnvelopeAddressee& a)
{
    QString block;
    if (!a.name.isEmpty())
        block += (a.title.isEmpty() ? QString() : EscapeMarkup(a.title) + " ") + EscapeMarkup(a.name) + "<br>";
    if (!a.firm.isEmpty())
        block += EscapeMarkup(a.firm) + "<br>";
    return block + QString("%1<br><b>%2 %3</b>")
                       .arg(EscapeMarkup(a.address), EscapeMarkup(a.code), EscapeMarkup(a.town));
}

TDane JournalRecipientOf(const EnvelopeAddressee& a)
{
    TDane d;
    d.ImieNazwisko = a.name;
    d.Firma = a.firm;
    d.Adres = a.address;
    d.Kod = a.code;
    d.Miasto = a.town;
    NormalizePersonData(d);
    return d;
}

EnvelopeBlocks ComposeEnvelopeBlocks(const QString& userBlock, const QString& addresseeBlock, bool printSender,
                                     bool returnShipment)
{
    if (returnShipment)
        return {userBlock, printSender ? addresseeBlock : QString()};
    return {addresseeBlock, printSender ? userBlock : QString()};
}

QString PaperSizeCaption(const QString& systemName)
{
    static const QString envelope = QStringLiteral("Envelope ");
    return systemName.startsWith(envelope) ? "Koperta " + systemName.mid(envelope.size()) : systemName;
}

const QList<EnvelopeFormat>& EnvelopeFormats()
{
    static const QList<EnvelopeFormat> formats{
        {"C4", QPageSize::EnvelopeC4},
        {"C5", QPageSize::EnvelopeC5},
        {"B5", QPageSize::EnvelopeB5},
        {"DL", QPageSize::EnvelopeDL},
    };
    return formats;
}

int EnvelopePageSizeOf(const QString& name)
{
    for (const EnvelopeFormat& f : EnvelopeFormats())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f.pageSizeId;
    return -1;
}

QString DefaultUpperRightNote() { return "Opłata pocztowa skredytowana\r\n<i>(umowa z Pocztą Polską S.A. nr ... z dnia ...)"; }

const QStringList& EnvelopeTitles()
{
    static const QStringList titles{"Dr", "JKM", "JWP", "Kol.", "Pan", "Pani", "Prof.", "Sz.P.", "WP"};
    return titles;
}

EnvelopeAddressee AddresseeOfTaxOffice(const TDane& office)
{
    return {{}, {}, office.Nazwa, office.Adres, office.Kod, office.Miasto};
}
