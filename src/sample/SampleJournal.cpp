/*
 * Builds the sample journal, its cash report and the plan of transfers from a SampleRandom stream.
 * FillJournal spreads the entries evenly over the office's days and numbers each by kind. For KP
 * and KW slips it also fills a slip block with a monthly counter and a cash-report number and
 * position. NewEntry sets the fields every document shares. The same shared entries go into the
 * journal newest first and into the cash report oldest first, while FillPlan dates its transfers
 * after the office's last day.
 */
#include "sample/SampleJournal.h"

#include "payments/CashSlips.h"
#include "payments/DocumentKinds.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "sample/SampleData.h"
#include "storage/ZunList.h"

#include <QDate>
#include <vector>

namespace {
// Most documents of an office are transfers and cash slips; every other kind turns up now and then.
int RandomKind(SampleRandom& random)
{
    // The roll falls into cumulative bands: 35% transfers, 10% each KP and KW, then 7%, 4% and 6%
    // for the three numbered kinds, 6% invoices, 6% trip orders, and the last 16% any kind 0..52,
    // which may again be one of these.
    const int roll = random.Below(100);
    if (roll < 35)
        return kKindTransfer;
    if (roll < 45)
        return kKindKP;
    if (roll < 55)
        return kKindKW;
    if (roll < 62)
        return 3;  // ZUS
    if (roll < 66)
        return 36;  // tax
    if (roll < 72)
        return 18;  // envelope
    if (roll < 78)
        return kKindInvoice;
    if (roll < 84)
        return kKindTripOrder;
    return random.Below(53);
}

QString DocumentNumber(int kind, int serial, const QDate& date)
{
    // The month is zero-padded: serial 5 on 4 July 2023 gives "5/07/2023", a slip puts its kind
    // name in front, and a trip order gives "DEL/5/2023".
    const QString period = QString("%1/%2").arg(date.month(), 2, 10, QChar('0')).arg(date.year());
    if (kind == kKindKP || kind == kKindKW)
        return QString("%1 %2/%3").arg(KindName(kind)).arg(serial).arg(period);
    if (kind == kKindTripOrder)
        return QString("DEL/%1/%2").arg(serial).arg(date.year());
    return QString("%1/%2").arg(serial).arg(period);
}

std::shared_ptr<TDziennikItem> NewEntry(int kind, double day, SampleRandom& random, const JournalParties& parties)
{
    auto entry = std::make_shared<TDziennikItem>();
    entry->SetKind(kind);
    // The first issuer is taken in about 70% of entries, otherwise any issuer including the first.
    // Numbers are drawn only for a non-empty list, so empty party lists shift the rest of the
    // stream.
    if (!parties.issuers.isEmpty())
        entry->Issuer = random.Chance(70) ? parties.issuers.first()
                                          : parties.issuers[random.Below(int(parties.issuers.size()))];
    if (!parties.recipients.isEmpty())
        entry->Recipient = parties.recipients[random.Below(int(parties.recipients.size()))];
    entry->SetTitle(RandomDocumentTitle(random));
    // Amounts are in grosze: about 80% between 10 and 5000 zł, the rest between 5000 and 90000 zł.
    entry->SetAmount(Money::FromGrosze(random.Chance(80) ? random.Between(1000, 500000) : random.Between(500000, 9000000)));
    entry->SetDocDate(day);
    entry->SetPrintAmount(true);
    entry->SetPrintDate(true);
    // Only payment kinds can be marked for Elixir, and only KP and KW slips count as cash.
    entry->SetElixir(IsPaymentKind(kind) && random.Chance(30));
    entry->SetCash(kind == kKindKP || kind == kKindKW);
    entry->SetConfirmed(random.Chance(90));
    return entry;
}
}  // namespace

int FirstOfficeDay() { return DayNumber(QDate(2015, 1, 2)); }
int LastOfficeDay() { return DayNumber(QDate(2024, 3, 15)); }

void FillJournal(tZunList& journal, tZunList& cashReport, int count, SampleRandom& random,
                 const JournalParties& parties)
{
    // Made in order of printing; the journal lists the newest first.
    std::vector<std::shared_ptr<TDziennikItem>> entries;
    entries.reserve(size_t(count));
    const int days = LastOfficeDay() - FirstOfficeDay() + 1;
    int slipCounter = 0;
    int reportNumber = 1;
    int reportPosition = 0;
    int lastMonth = -1;
    for (int k = 0; k < count; ++k) {
        // Multiplying before dividing spreads the entries evenly over the days, the first on
        // FirstOfficeDay. The product is taken in 64 bits and the quotient truncated, so several
        // entries share a day when count exceeds the number of days.
        const double day = FirstOfficeDay() + qint64(k) * days / count;
        const QDate date = DateOfDayNumber(int(day));
        // The first entries show every kind once; later ones follow an office's usual mix.
        const int kind = k < 53 ? k : RandomKind(random);
        auto entry = NewEntry(kind, day, random, parties);
        // Slip serials restart at 1 with each new month, while report numbers and positions run on
        // across months.
        if (date.month() != lastMonth) {
            lastMonth = date.month();
            slipCounter = 0;
        }
        if (kind == kKindKP || kind == kKindKW) {
            // A cash report holds 40 slips: the 41st slip starts report 2 at position 1.
            if (++reportPosition > 40) {
                ++reportNumber;
                reportPosition = 1;
            }
            SlipBlockData slip;
            slip.counter = ++slipCounter;
            slip.reportNumber = reportNumber;
            slip.position = reportPosition;
            slip.numberText = DocumentNumber(kind, slip.counter, date);
            entry->SlipBlock = EncodeSlipBlock(slip);
            entry->SetNumber(slip.numberText);
        } else {
            // Other documents get serials 1..997 that cycle with k, not per kind or month.
            entry->SetNumber(DocumentNumber(kind, k % 997 + 1, date));
        }
        entries.push_back(std::move(entry));
    }
    // Reverse order puts the newest entry first in the journal; the cash report takes the same
    // entry objects in printing order.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        journal.Add(*it);
    for (const auto& entry : entries)
        if (entry->Kind() == kKindKP || entry->Kind() == kKindKW)
            cashReport.Add(entry);
}

void FillPlan(tZunList& plan, int count, SampleRandom& random, const JournalParties& parties)
{
    for (int k = 0; k < count; ++k) {
        // The entry for k = 0 lies count days after the last office day and the last one on the
        // day after it; the numbers count down the same way, PLAN/250 to PLAN/1 for 250 transfers.
        const double day = LastOfficeDay() + count - k;  // the furthest first
        auto entry = NewEntry(kKindTransfer, day, random, parties);
        entry->SetNumber(QString("PLAN/%1").arg(count - k));
        plan.Add(std::move(entry));
    }
}
