/*
 * Turns SheetValue cells into text in two forms: SheetDisplayText for the screen and the printout,
 * and SheetPlainText for files read back by programs. Both visit the variant's four alternatives
 * through the Overloaded helper. RowMarked reads the optional per-row flags.
 */
#include "reports/SheetTable.h"

#include "platform/Clock.h"
#include "text/MoneyText.h"

#include <QDate>

namespace {
// Overloaded merges lambdas into one visitor, and the variant's active type picks the call
// operator. The deduction guide below lets it be built straight from the lambdas.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Two decimals with a dot, rounded as the program rounds money to grosze.
QString PlainMoney(Money amount) { return PlainTwoDecimals(amount).replace(',', '.'); }
}  // namespace

QString SheetDisplayText(const SheetValue& value)
{
    return std::visit(Overloaded{[](const QString& text) { return text; },
                                 [](qint64 count) { return QString::number(count); },
                                 [](Money amount) { return MoneyText(amount); },
                                 [](int day) {
                                     // Day 0 means no date and gives an empty text, never the date
                                     // at the origin of the day count.
                                     return day == 0 ? QString() : DateOfDayNumber(day).toString("dd-MM-yyyy");
                                 }},
                      value);
}

QString SheetPlainText(const SheetValue& value)
{
    return std::visit(Overloaded{[](const QString& text) { return text; },
                                 [](qint64 count) { return QString::number(count); },
                                 [](Money amount) { return PlainMoney(amount); },
                                 [](int day) { return day == 0 ? QString() : DateOfDayNumber(day).toString(Qt::ISODate); }},
                      value);
}

QStringList SheetPlainRow(const QList<SheetValue>& row)
{
    QStringList texts;
    for (const SheetValue& value : row)
        texts << SheetPlainText(value);
    return texts;
}

// Rows past the end of marked count as unmarked, so marked may be shorter than rows or empty.
bool RowMarked(const SheetTable& table, int row) { return row < table.marked.size() && table.marked[row]; }
