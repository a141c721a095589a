/*
 * Gathers journal and plan entries eligible for a bulk transfer order and sums the user's edited
 * list. The order is printed as two identical side-by-side columns, recorded as a journal entry,
 * and the listed entries are flagged. CompleteBulkList drives the flow: it sums, escapes and
 * prints, then, outside preview, adds the entry and saves each base that holds a flagged entry.
 * ReprintBulkList rebuilds the printout from a stored entry's title.
 */
#include "payments/BulkList.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "printing/MarkupPrinter.h"
#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"

#include <QDate>
#include <QRegularExpression>

namespace {
constexpr int kColumnGap = 125;      // tenths of a millimetre each side of the middle
constexpr int kBottomReserve = 150;  // below this much room a new page begins

// CRLF and lone CR both become LF before splitting, so "a\r\nb\rc" gives a, b, c. A trailing break
// yields a final empty string.
QStringList Lines(const QString& text)
{
    QString unified = text;
    unified.replace("\r\n", "\n").replace('\r', '\n');
    return unified.split('\n');
}

// The candidates of one base, oldest first, the newest ones kept when there are too many.
void AddCandidates(tZunList& base, const BulkListOptions& options, QList<BulkCandidate>& out, bool& truncated)
{
    QList<BulkCandidate> found;
    // Indexes are walked from highest to lowest. Entries that do not view as TDziennikItem are
    // skipped.
    for (int i = base.Count() - 1; i >= 0; --i)
        if (const auto* entry = base.ViewAs<TDziennikItem>(i); entry && IsBulkListCandidate(*entry, options))
            found.append({entry, BulkListLine(*entry, options.withAccounts)});
    if (found.size() > kBulkListMaxCandidates) {
        truncated = true;
        // Keeps the last kBulkListMaxCandidates items of found, which are the lowest-indexed
        // matches. truncated is only ever set here, so it stays true across bases.
        found = found.mid(found.size() - kBulkListMaxCandidates);
    }
    out += found;
}

// A line with no "|" that is only an account number (26 digits, in groups or not).
bool IsAccountNumberOnly(const QString& line)
{
    // Matches an optional PL followed only by digits, spaces and hyphens, with at least 26 digits
    // in all. A pasted account lacking "|amount" is therefore flagged instead of being parsed as
    // money.
    static const QRegularExpression account("^(PL)?[\\d\\s-]+$");
    const QString trimmed = line.trimmed();
    int digits = 0;
    for (QChar c : trimmed)
        digits += c.isDigit();
    return digits >= 26 && account.match(trimmed).hasMatch();
}

PixelRect Column(const PixelRect& content, bool left)
{
    // Splits at the horizontal middle, keeping kColumnGap on each side, so the columns are twice
    // that apart.
    const int middle = content.left + content.Width() / 2;
    PixelRect r = content;
    if (left)
        r.right = middle - TenthsToPixelsX(kColumnGap);
    else
        r.left = middle + TenthsToPixelsX(kColumnGap);
    return r;
}
}  // namespace

bool IsBulkListCandidate(const TDziennikItem& entry, const BulkListOptions& options)
{
    // Non-payment kinds, cash entries and zero amounts are never listed.
    if (!IsPaymentKind(entry.Kind()) || entry.Cash() || entry.Amount().IsZero())
        return false;
    // The comparison is strict, so an entry dated exactly options.date - 7 is still kept.
    if (options.lastWeekOnly && entry.DocDate() < options.date - 7)
        return false;
    return !(options.notYetListed && entry.WasOnBulkList());
}

QString BulkListLine(const TDziennikItem& entry, bool withAccount)
{
    const QString amount = MoneyText(entry.Amount());
    // The bar is the separator that BulkListSum splits on and CompleteBulkList turns into a line
    // break.
    return withAccount ? entry.Recipient.Konto + "|" + amount : amount;
}

QList<BulkCandidate> BulkListCandidates(const BulkListOptions& options, bool* truncated)
{
    QList<BulkCandidate> out;
    bool cut = false;
    // Journal candidates come before plan candidates, and truncation in either base reports true.
    AddCandidates(JournalBase(), options, out, cut);
    AddCandidates(PlanBase(), options, out, cut);
    if (truncated)
        *truncated = cut;
    return out;
}

Money BulkListSum(const QString& listText, bool* malformed)
{
    Money sum;
    bool bad = false;
    for (const QString& line : Lines(listText)) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype bar = line.indexOf('|');
        // A bar-less line that is just an account number counts as malformed and adds nothing.
        if (bar < 0 && IsAccountNumberOnly(line)) {
            bad = true;
            continue;
        }
        try {
            // Only the text after the first bar is parsed. Lines that fail mark the list
            // malformed, but the others still add to the sum.
            sum += ParseMoneyStrict(bar < 0 ? line : line.mid(bar + 1));
        } catch (const ZunError&) {
            bad = true;
        }
    }
    if (malformed)
        *malformed = bad;
    return sum;
}

QString BulkListSumLabel(const QString& listText)
{
    bool bad = false;
    const Money sum = BulkListSum(listText, &bad);
    QString label = "Suma zbiorówki: <b>" + MoneyText(sum);
    if (bad)
        label += "<br>Sprawdź tekst, któraś z linii jest źle wpisana.";
    return label;
}

bool PrintBulkList(const TDane& payer, const QString& dateText, const QString& sumText, const QString& listText,
                   const QString& leadText)
{
    SetPrinterPortrait();
    if (!BeginDocument("Zbiorówka " + dateText, false, false, false))
        return false;
    try {
        Canvas& canvas = JobCanvas();
        const RoleFont& text = RoleFontOf(FontRole::Text);
        canvas.font = text.font;
        canvas.fontColor = text.color;
        PixelRect content = CurrentGeometry().content;
        // Each column keeps its own vertical position, because DrawMarkupBlockAt advances them
        // independently.
        int y[2] = {content.top, content.top};
        const auto both = [&](const QString& markup) {
            for (int c = 0; c < 2; ++c)
                DrawMarkupBlockAt(&y[c], markup, Column(content, c == 0), 0, 0, &text.font);
        };
        both(QString("<p align=\"alCenter\"><titlefont>Zbiorcze polecenie przelewu<hr> <textfont>"
                     "<p align=\"alRight\">%1<br><p align=\"alLeft\">Wystawca: <b>%2</b><br><br>%3 <b>%4</b>:<br>")
                 .arg(EscapeMarkup(dateText), EscapeMarkup(payer.Nazwa), EscapeMarkup(leadText),
                      EscapeMarkup(payer.Konto)));
        const QStringList lines = listText.split("\n");
        const int reserve = TenthsToPixelsY(kBottomReserve);
        for (int i = 0; i < lines.size(); ++i) {
            both("<p align=\"alRight\">" + lines[i]);
            const bool last = i == lines.size() - 1;
            // Pages break only between lines, never after the last. A break happens when either
            // column has less than kBottomReserve left; a continuation note goes first.
            if (!last && (content.bottom - y[0] < reserve || content.bottom - y[1] < reserve)) {
                both(QString("%1 z %2... ciąg dalszy >>").arg(i + 1).arg(lines.size() - 1));
                // Font and colour are saved around NewPage so the next page draws with the same
                // settings.
                SaveCanvasState(canvas);
                NewPage();
                RestoreCanvasState(canvas);
                content = CurrentGeometry().content;
                y[0] = y[1] = content.top;
            }
        }
        both("<hr><p align=\"alRight\">SUMA: " + sumText +
             "<hr><p align=\"alLeft\"><opisfont>pieczęć i podpisy<hr><p align=\"alRight\">datownik");
    } catch (...) {
        AbandonDocument();
        throw;
    }
    EndDocument();
    const bool printed = JobPrinted();
    // The success notice appears only for real printing, not in preview.
    if (printed && !PreviewMode())
        WarnKeyed("Zbiorówka wydrukowała się poprawnie.\r\nPrzetnij ją na dwie części, podstempluj obie, podpisz "
                  "odcinek A i złóż w banku razem z przelewami.",
                  "ZbiorówkaWydrukowałaSięPoprawnie");
    return printed;
}

QString DefaultBulkLeadText()
{
    return QStringLiteral("Prosimy o wykonanie następujących przelewów z naszego rachunku bankowego:");
}

TDziennikItem* CompleteBulkList(const BulkListJob& job)
{
    RequireJournalRoom(false);
    // Without a printed date, the text is a single space rather than empty.
    const QString dateText = job.printDate ? DateOfValue(job.date).toString("d/MM/yyyy") : QStringLiteral(" ");
    // Summed from the raw text before it is escaped.
    const Money sum = BulkListSum(job.listText);
    // The lines are the user's text: escaped, with the account above the right-aligned amount.
    QString listMarkup = EscapeMarkup(job.listText);
    // Done after escaping so the inserted tags stay markup; each bar splits the left-aligned
    // account from the right-aligned amount.
    listMarkup.replace("|", "<left><br><right>");
    if (!PrintBulkList(job.payer, dateText, MoneyText(sum), listMarkup, job.leadText))
        RaiseUserError("Nie udało się wydrukować!");
    // Preview prints but records nothing and returns null.
    if (PreviewMode())
        return nullptr;
    // The lead becomes the first title line, followed by the raw list. Endings are unified to CRLF
    // so ReprintBulkList can split the lead from the list.
    QString title = job.leadText + "\r\n" + job.listText;
    title.replace(QRegularExpression("\r?\n"), "\r\n");
    TDziennikItem* entry = AddJournalEntry(JournalEntryData{kKindBulkList, &job.payer, nullptr, nullptr, nullptr, title,
                                                            {}, sum, job.date, false, false, false, true, true});
    if (entry && job.markListed) {
        bool journal = false, plan = false;
        for (const TDziennikItem* viewed : job.listed) {
            // job.listed holds viewed pointers, so each entry is looked up again before it is
            // changed.
            TDziennikItem* listed = EntryForChange(viewed);
            if (!listed)
                continue;  // it left the bases meanwhile
            listed->SetWasOnBulkList(true);
            journal = journal || JournalBase().IndexOf(listed) >= 0;
            plan = plan || PlanBase().IndexOf(listed) >= 0;
        }
        // Each base is saved at most once, and only if it holds a flagged entry.
        if (plan)
            PlanBase().Save();
        if (journal)
            JournalBase().Save();
    }
    return entry;
}

void ReprintBulkList(TDziennikItem& entry)
{
    // The first title line is the lead, and the rest is rejoined and escaped into the same markup
    // as at creation.
    const QStringList lines = Lines(entry.Title());
    const QString lead = lines.value(0);
    QString listMarkup = EscapeMarkup(lines.mid(1).join("\n"));
    listMarkup.replace("|", "<left><br><right>");
    // Uses the long date with weekday, unlike the "d/MM/yyyy" form at creation. A zero date prints
    // blank.
    const QString dateText = entry.DocDate() != 0 ? LongDateWithWeekday(entry.DocDate()) : QStringLiteral(" ");
    PrintBulkList(entry.Issuer, dateText, MoneyText(entry.Amount()), listMarkup, lead);
}
