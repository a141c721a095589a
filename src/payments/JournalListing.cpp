#include "payments/JournalListing.h"

#include "payments/TDziennikItem.h"
#include "persons/NameCase.h"
#include "persons/ShortenText.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"

#include <cmath>

namespace {
// The letter case never matters in the filter texts.
bool Contains(const QString& text, const QString& what) { return text.contains(what, Qt::CaseInsensitive); }

QString WithoutLineBreaks(QString text, const QString& replacement)
{
    text.replace("\r\n", replacement);
    text.replace('\n', replacement);
    text.replace('\r', replacement);
    return text;
}

QString Shortened(const QString& text, int length, bool shorten) { return shorten ? ShortenText(text, length) : text; }

KindSet KindFilterOf(const JournalFilter& filter, bool& on)
{
    KindSet kinds;
    on = false;
    for (size_t g = 0; g < filter.groups.size(); ++g)
        if (filter.groups[g]) {
            kinds |= KindsOfFilterGroup(KindFilterGroup(g));
            on = true;
        }
    return kinds;
}

bool PassesKinds(int kind, const KindSet& kinds, bool on)
{
    return !on || (kind <= kLastFilteredKind && kinds.test(size_t(kind)));
}

bool PassesRest(const TDziennikItem& entry, const JournalFilter& filter)
{
    if (entry.DocDate() != 0) {
        const double day = std::floor(entry.DocDate());
        if ((filter.from != 0 && day < std::floor(filter.from)) || (filter.to != 0 && day > std::floor(filter.to)))
            return false;
    }
    if (!filter.inTitle.isEmpty() && !Contains(entry.Title(), filter.inTitle))
        return false;
    // The short names and names of both persons; a filter typed in one line cannot span two of them.
    const QString& who = filter.inPersons;
    return who.isEmpty() || Contains(entry.Issuer.id, who) || Contains(entry.Issuer.Nazwa, who)
           || Contains(entry.Recipient.id, who) || Contains(entry.Recipient.Nazwa, who);
}

// "wystawca:   NIP<br>name (first and last name)<br>street, code city", for the issuer or the recipient.
QString PartyPreview(const QString& label, const TDane& d)
{
    return QString("%1:   %2<br>%3 (%4)<br>%5, %6 %7")
        .arg(label, EscapeMarkup(d.NIP), EscapeMarkup(d.Nazwa), EscapeMarkup(d.ImieNazwisko), EscapeMarkup(d.Adres),
             EscapeMarkup(d.Kod), EscapeMarkup(d.Miasto));
}
}  // namespace

bool EntryPasses(const TDziennikItem& entry, const JournalFilter& filter)
{
    bool on = false;
    const KindSet kinds = KindFilterOf(filter, on);
    return PassesKinds(entry.Kind(), kinds, on) && PassesRest(entry, filter);
}

JournalListing ListJournal(tZunList& journal, const JournalFilter& filter)
{
    journal.RemoveEmptySlots();
    bool on = false;
    const KindSet kinds = KindFilterOf(filter, on);
    JournalListing listing;
    listing.inBase = journal.Count();
    for (int i = 0; i < listing.inBase; ++i) {
        const auto* entry = journal.ViewAs<TDziennikItem>(i);
        if (!entry || !PassesKinds(entry->Kind(), kinds, on) || !PassesRest(*entry, filter))
            continue;
        listing.entries.append(entry);
        listing.sum += entry->Amount();
    }
    return listing;
}

QString JournalSummary(const JournalListing& listing)
{
    const qint64 count = listing.entries.size();
    QString text;
    if (count > 0)
        text = QString("%1 <b>%2</b> %3    na sumę: <b>%4</b>,")
                   .arg(PluralNoun(count, "pasuje", "pasują", "pasuje"), QString::number(count),
                        PluralNoun(count, "druk", "druki", "druków"), MoneyText(listing.sum));
    else
        text = "Nie znalazłem <b>żadnych</b> druków!";
    return text + QString("    ogółem w bazie: <b>%1</b>").arg(listing.inBase);
}

QStringList JournalHeader() { return {"lp", "rodzaj", "kontrahent", "data druku", "data", "kwota", "wystawca", "tytułem"}; }

QStringList JournalRowCells(const TDziennikItem& entry, int number, bool shorten)
{
    QStringList cells;
    cells.reserve(JournalColumnCount);
    cells << QString::number(number) << KindIconMarkup(entry.Kind()) + " " + entry.KindName()
          << Shortened(NameCase(entry.Recipient.Nazwa), 50, shorten) << QString() << ShortDate(entry.DocDate())
          << (entry.PrintAmount() || !entry.Amount().IsZero() ? MoneyText(entry.Amount()) : QString("-"))
          << Shortened(NameCase(entry.Issuer.Nazwa), 40, shorten)
          << Shortened(WithoutLineBreaks(entry.Title(), " "), 70, shorten);
    return cells;
}

bool IsRightAlignedColumn(int column)
{
    return column == ColLp || column == ColDataDruku || column == ColData || column == ColKwota;
}

QList<QStringList> JournalGrid(const JournalListing& listing, bool shorten)
{
    QList<QStringList> grid;
    grid.reserve(listing.entries.size() + 1);
    grid.append(JournalHeader());
    int number = 0;
    for (const TDziennikItem* entry : listing.entries)
        grid.append(JournalRowCells(*entry, ++number, shorten));
    return grid;
}

QString JournalPreview(const TDziennikItem* entry)
{
    if (!entry)
        return {};
    QStringList lines;
    lines << "rodzaj: <b>" + KindIconMarkup(entry->Kind()) + " " + entry->KindName() + "</b>";
    lines << PartyPreview("wystawca", entry->Issuer);
    lines << "kwota:   <b>" + MoneyText(entry->Amount()) + "</b>";
    lines << "tytułem:<br>" + EscapeMarkup(WithoutLineBreaks(entry->Title(), ", "));
    const TDane& r = entry->Recipient;
    if (!r.id.isEmpty() || !r.Nazwa.isEmpty() || !r.Miasto.isEmpty() || !r.ImieNazwisko.isEmpty())
        lines << PartyPreview("odbiorca", r);
    if (entry->WasOnBulkList())
        lines.last() += "<hr><br>już był na zbiorówce";
    lines << EscapeMarkup(entry->ExtraText());
    return lines.join("<br>");
}
