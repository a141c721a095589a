#include "payments/TransferList.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/AccountNumber.h"
#include "persons/ShortenText.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "printing/PageDecorations.h"
#include "printing/PrintJob.h"
#include "printing/TableDocument.h"
#include "printing/TextUtils.h"
#include "storage/ZunList.h"
#include "text/Calendar.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"
#include "text/TextUtils.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {
const char* const kGroupings[kTransferGroupingCount] = {
    "- (bez grupowania)", "Nazwy kontrahenta",      "Miejscowości kontrahenta", "NIPu kontrahenta",
    "Banku kontrahenta",  "Nazwy użytkownika",      "Miejscowości użytkownika", "NIPu użytkownika",
    "Banku użytkownika",  "Daty wystawienia",       "Tygodnia wystawienia",     "Miesiąca wystawienia",
    "Tytułu przelewu",    "Kwoty przelewu",
};
const char* const kPeriods[] = {
    "- (okres wg dat)", "dzisiaj",           "ten tydzień",       "ten miesiąc",        "ten kwartał",
    "ten rok",          "poprzedni tydzień", "poprzedni miesiąc", "poprzedni kwartał", "poprzedni rok",
};
constexpr int kDateKeyFirst = 9, kDateKeyLast = 11;

// A typed text in a cell: shortened, safe for the mark-up, and without "|", which separates the
// printout's cells.
QString Cell(const QString& text, int n = 0)
{
    return EscapeMarkup(n > 0 ? ShortenText(text, n) : text).replace(u'|', u'\u00A6');
}

QString DateOrDash(double date) { return date != 0 ? ShortDate(date) : QStringLiteral("-"); }

QString SortNumber(const QString& account)
{
    return account.trimmed().isEmpty() ? QString() : SplitAccountNumber(account).NumerBanku;
}

bool PassesDates(const TDziennikItem& e, const TransferListOptions& o)
{
    if (!o.datePanel || e.DocDate() == 0)
        return true;
    const double day = std::floor(e.DocDate());  // whole days: the time of day never matters
    return !(o.from != 0 && std::floor(o.from) > day) && !(o.to != 0 && std::floor(o.to) < day);
}

// The texts "Wystawca:" and "Obiorca:" search: the contact texts and the name, which the wizard's
// transfers fill without the other person fields.
QString SearchedText(const TDane& d) { return d.Nazwa + '\t' + PersonContactText(d); }

bool PassesContent(const TDziennikItem& e, const TransferListOptions& o)
{
    if (!o.contentPanel)
        return true;
    if (!o.title.isEmpty() && !ContainsText(o.title, e.Title()))
        return false;
    if (!o.issuer.isEmpty() && !ContainsText(o.issuer, SearchedText(e.Issuer)))
        return false;
    return o.recipient.isEmpty() || ContainsText(o.recipient, SearchedText(e.Recipient));
}

// The title in its cell: one line of at most 80 characters, broken into two at the last blank
// within the first 40 when it is longer.
QString TitleCell(const QString& title)
{
    QString t = title;
    t.replace("\r\n", ", ").replace('\n', ", ").replace('\r', ", ");
    t = ShortenText(t, 80);
    if (t.size() > 40) {
        const int blank = int(t.lastIndexOf(' ', 39));
        if (blank >= 0)
            return Cell(t.left(blank)) + "<br>" + Cell(t.mid(blank + 1));
    }
    return Cell(t);
}

QString DateCell(const TransferListing& listing, const TransferRow& row, double today)
{
    const TDziennikItem& e = row.Shown();
    QString date = row.entry || !listing.dateGrouping ? DateOrDash(e.DocDate()) : Cell(row.key);
    if (row.entry && row.planned) {
        const double day = std::floor(e.DocDate());
        const char* colour = day < today ? "clRed" : day < today + 3 ? "clNavy" : "clGray";
        date = QString("<font color=\"%1\"><b>%2</font></b>").arg(colour, date);
    }
    return QString("%1<br><b>%2</b>").arg(date, MoneyText(e.Amount()));
}

void Offer(TransferListing& listing, QHash<QString, int>& groups, const TransferListOptions& o, const TDziennikItem* e,
           bool planned)
{
    if (!e || !e->IsPaymentKind())
        return;
    if (o.state == TransferState::Confirmed && !e->Confirmed())
        return;
    if (!PassesDates(*e, o) || !PassesContent(*e, o))
        return;
    const bool grouping = o.groupPanel && o.groupBy > 0 && o.groupBy < kTransferGroupingCount;
    if (!grouping) {
        listing.rows.append(TransferRow{{}, e, nullptr, planned});
        return;
    }
    const QString key = TransferGroupKey(*e, o.groupBy);
    const auto found = groups.constFind(key);
    if (found == groups.constEnd()) {
        auto summary = std::make_shared<TDziennikItem>();
        summary->AssignFrom(e);
        summary->SetMergeEnabled(true);
        groups.insert(key, int(listing.rows.size()));
        listing.rows.append(TransferRow{key, nullptr, std::move(summary), false});
    } else {
        listing.rows[found.value()].summary->MergeTotals(*e);
    }
}
}  // namespace

QStringList TransferGroupingCaptions()
{
    QStringList captions;
    for (const char* c : kGroupings)
        captions << QString::fromUtf8(c);
    return captions;
}

QStringList TransferPeriodCaptions()
{
    QStringList captions;
    for (const char* c : kPeriods)
        captions << QString::fromUtf8(c);
    return captions;
}

int TransferRow::Count() const { return entry ? 1 : summary->MergeCount + 1; }

QString TransferGroupKey(const TDziennikItem& e, int groupBy)
{
    QString key;
    switch (groupBy) {
    case 1: key = e.Recipient.Nazwa; break;
    case 2: key = e.Recipient.Miasto; break;
    case 3: key = e.Recipient.NIP; break;
    case 4: key = SortNumber(e.Recipient.Konto); break;
    case 5: key = e.Issuer.Nazwa; break;
    case 6: key = e.Issuer.Miasto; break;
    case 7: key = e.Issuer.NIP; break;
    case 8: key = SortNumber(e.Issuer.Konto); break;
    case 9: key = DateOrDash(e.DocDate()); break;
    case 10: key = e.DocDate() != 0 ? ShortDate(StartOfWeek(e.DocDate())) : "-"; break;
    case 11: key = e.DocDate() != 0 ? ShortDate(StartOfMonth(e.DocDate())) : "-"; break;
    case 12: key = e.Title(); break;
    case 13: key = PadText(' ', true, 18, MoneyText(e.Amount())); break;
    default: break;
    }
    return key.toLower();
}

TransferListing ListTransfers(tZunList& journal, tZunList& plan, const TransferListOptions& o)
{
    TransferListing listing;
    QHash<QString, int> groups;
    QSet<const TDziennikItem*> offered;  // an entry held by both bases is listed once
    if (o.state == TransferState::Planned || o.state == TransferState::All) {
        for (int i = 0; i < plan.Count(); ++i) {
            const auto* e = plan.ViewAs<TDziennikItem>(i);
            if (o.state == TransferState::All)
                offered.insert(e);
            Offer(listing, groups, o, e, true);
        }
    }
    if (o.state != TransferState::Planned) {
        for (int i = 0; i < journal.Count(); ++i) {
            const auto* e = journal.ViewAs<TDziennikItem>(i);
            if (!offered.isEmpty() && offered.contains(e))
                continue;
            Offer(listing, groups, o, e, false);
        }
    }
    listing.dateGrouping = o.groupPanel && o.groupBy >= kDateKeyFirst && o.groupBy <= kDateKeyLast;
    if (o.groupPanel && o.groupBy > 0 && o.sortGroups)
        std::stable_sort(listing.rows.begin(), listing.rows.end(), [](const TransferRow& a, const TransferRow& b) {
            return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
        });
    for (const TransferRow& row : listing.rows) {
        listing.shown += row.Count();
        listing.sum = listing.sum + row.Shown().Amount();
    }
    listing.inJournal = journal.Count();
    return listing;
}

QStringList TransferListHeader()
{
    return {QString(),
            "<b>lp</b><br>rodzaj</b>",
            "<b>wystawca</b><br>miasto</b>",
            "<b>NIP</b><br>bank</b>",
            "<b>odbiorca</b><br>miasto</b>",
            "<b>NIP</b><br>bank</b>",
            "<b>data</b><br>kwota</b>",
            QString::fromUtf8("<b>tytułem</b>")};
}

QStringList TransferRowCells(const TransferListing& listing, int index, double today)
{
    const TransferRow& row = listing.rows[index];
    const TDziennikItem& e = row.Shown();
    const int n = index + 1;
    QString number;
    if (!row.entry)
        number = QString("%1<br><b>(%2)</b>").arg(n).arg(row.Count());
    else if (e.Confirmed())
        number = QString::fromUtf8("<b>%1 »</b><br>%2</b>").arg(n).arg(Cell(e.KindName()));
    else
        number = QString("%1<br>%2</b>").arg(n).arg(Cell(e.KindName()));
    return {KindIconMarkup(e.Kind()),
            number,
            QString("%1<br>%2</b>").arg(Cell(e.Issuer.Nazwa, 20), Cell(e.Issuer.Miasto, 20)),
            QString("%1<br>%2</b>").arg(Cell(e.Issuer.NIP), Cell(e.Issuer.Bank, 16)),
            QString("<b>%1</b><br>%2</b>").arg(Cell(e.Recipient.Nazwa, 30), Cell(e.Recipient.Miasto, 30)),
            QString("%1<br>%2</b>").arg(Cell(e.Recipient.NIP), Cell(e.Recipient.Bank, 16)),
            DateCell(listing, row, today),
            TitleCell(e.Title())};
}

QString TransferListSummary(const TransferListing& listing)
{
    return QString::fromUtf8("<b>%1</b> z %2 elementów w Dzienniku ogółem, suma kwot: <b>%3</b>")
        .arg(listing.shown)
        .arg(listing.inJournal)
        .arg(MoneyText(listing.sum));
}

TDziennikItem* TransferOfRow(const TransferRow* row)
{
    if (!row || !row->entry || !row->entry->IsPaymentKind())
        RaiseUserError(QString::fromUtf8(
            "Przelewy są grupowane. Nie widzisz poszczególnych przelewów, a tylko ich zbiorcze podsumowania.\r\n"
            "Aby zobaczyć każdy przelew osobno, wyłącz grupowanie.\r\n"
            "Będziesz mógł edytować, klonować, planować nowe przelewy."));
    TDziennikItem* entry = EntryForChange(row->entry);
    if (!entry)  // it left the bases since the list was made
        RaiseUserError("Nie zaznaczyłeś żadnego elementu!");
    return entry;
}

std::optional<DayRange> TransferPeriod(int index, double today)
{
    today = std::floor(today);
    switch (index) {
    case 1: return DayRange{today, today};
    case 2: return DayRange{StartOfWeek(today), StartOfWeek(today) + 6};
    case 3: return DayRange{StartOfMonth(today), EndOfMonth(StartOfMonth(today))};
    case 4: return DayRange{StartOfQuarter(today), EndOfQuarter(StartOfQuarter(today))};
    case 5: return DayRange{StartOfYear(today), EndOfYear(StartOfYear(today))};
    case 6: {
        const double from = StartOfWeek(StartOfWeek(today) - 1);
        return DayRange{from, from + 6};
    }
    case 7: {
        const double from = StartOfMonth(StartOfMonth(today) - 1);
        return DayRange{from, EndOfMonth(from)};
    }
    case 8: {
        const double from = StartOfQuarter(StartOfQuarter(today) - 1);
        return DayRange{from, EndOfQuarter(from)};
    }
    case 9: {
        const double from = StartOfYear(StartOfYear(today) - 1);
        return DayRange{from, EndOfYear(from)};
    }
    default: return std::nullopt;
    }
}

bool ConfirmTransfer(TDziennikItem& entry)
{
    if (entry.Confirmed())
        return false;
    entry.SetConfirmed(true);
    // The mark reaches the files at once, like every other change of an entry.
    for (tZunList* base : {&JournalBase(), &PlanBase()})
        if (base->IndexOf(&entry) >= 0)
            base->Save();
    return true;
}

bool DeleteTransfer(TDziennikItem& entry)
{
    if (!Warn(QString::fromUtf8("Czy na pewno i nieodwołalnie usunąć informację o tym przelewie?\r\n") +
              entry.Description()))
        return false;
    // The entry may be held by more than one base; each lets it go, and it is freed once.
    for (tZunList* base : {&PlanBase(), &JournalBase(), &CashReportBase()}) {
        const int index = base->IndexOf(&entry);
        if (index >= 0)
            base->Delete(index);
    }
    SaveAllBases();
    return true;
}

QList<QStringList> TransferListGrid(const TransferListing& listing, double today)
{
    QList<QStringList> grid{TransferListHeader()};
    for (int row = 0; row < listing.rows.size(); ++row)
        grid << TransferRowCells(listing, row, today);
    return grid;
}

TableDocument TransferListDocument(const QList<QStringList>& grid, const QString& summary, double today)
{
    TableDocument doc;
    GridToRows(grid, doc.Rows);
    doc.HeaderRowInCaptionFont = true;
    doc.LastRowInCaptionFont = false;
    doc.LetterheadOnFirstPage = true;
    doc.PageHeader = QString::fromUtf8("<titlefont>Wykaz przelewów");
    doc.PageFooter = "<opisfont>" + EscapeMarkup(IdentificationText());
    doc.TitleBlock = QString::fromUtf8("Wykaz przelewów na ") + LongDateWithWeekday(today);
    doc.ClosingNote = summary;
    doc.UpperLeftPercent = 50;
    doc.LowerLeftPercent = 50;
    doc.RuleAfterTitle = true;
    doc.RuleBeforeNote = true;
    doc.StretchColumn = TcDateAmount;
    doc.FixedColumns = {TcIcon, TcRecipientNip};
    doc.CellPaddingX = 2;
    doc.CellPaddingY = 5;
    return doc;
}

void PrintTransferList(const QList<QStringList>& grid, const QString& summary, double today)
{
    const TableDocument doc = TransferListDocument(grid, summary, today);
    struct BackToPortrait {
        ~BackToPortrait() { SetPrinterPortrait(); }
    } portrait;
    OfferLandscapeForNextJob();
    PrintTableDocument(doc, QString::fromUtf8("Wykaz przelewów"));
}

namespace {
QString Checked(const char* name) { return QString(name) + ".Checked"; }
const char* const kStateButtons[] = {"rbWydrukowane", "rbPlanowane", "rbPotwierdzone", "rbWszystkie"};
}  // namespace

TransferWindowSettings LoadTransferWindowSettings()
{
    const QString s = QString::fromUtf8(kTransfersWindowSection);
    TransferWindowSettings settings;
    TransferListOptions& o = settings.options;
    for (int i = 0; i < int(std::size(kStateButtons)); ++i)
        if (ReadSettingBool(s, Checked(kStateButtons[i]), i == 0))
            o.state = TransferState(i);
    o.title = ReadSetting(s, "eTYtulem.Text", {});
    o.issuer = ReadSetting(s, "eWystawca.Text", {});
    o.recipient = ReadSetting(s, "eOdbiorca.Text", {});
    o.groupBy = std::clamp(ReadSettingInt(s, "cbGrupujWedlug.ItemIndex", 0), 0, kTransferGroupingCount - 1);
    o.sortGroups = ReadSettingBool(s, Checked("cbSortuj"), false);
    settings.period = std::clamp(ReadSettingInt(s, "cbOkres.ItemIndex", 0), 0, int(std::size(kPeriods)) - 1);
    settings.fromText = ReadSetting(s, "deData1.Text", {});
    settings.toText = ReadSetting(s, "deData2.Text", {});
    return settings;
}

void SaveTransferWindowSettings(const TransferWindowSettings& settings)
{
    const QString s = QString::fromUtf8(kTransfersWindowSection);
    const TransferListOptions& o = settings.options;
    for (int i = 0; i < int(std::size(kStateButtons)); ++i)
        WriteSettingBool(s, Checked(kStateButtons[i]), int(o.state) == i);
    WriteSetting(s, "eTYtulem.Text", o.title);
    WriteSetting(s, "eWystawca.Text", o.issuer);
    WriteSetting(s, "eOdbiorca.Text", o.recipient);
    WriteSettingInt(s, "cbGrupujWedlug.ItemIndex", o.groupBy);
    WriteSettingBool(s, Checked("cbSortuj"), o.sortGroups);
    WriteSettingInt(s, "cbOkres.ItemIndex", settings.period);
    WriteSetting(s, "deData1.Text", settings.fromText);
    WriteSetting(s, "deData2.Text", settings.toText);
}
