#pragma once
#include "online/NbpTable.h"

#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

// Average exchange rates of the National Bank of Poland (NBP web API, api.nbp.pl): table A, and
// table B for the currencies only that table has. The rate used for a day is the average rate of
// the last business day before it: the service is asked for the day before, then for earlier days
// while it answers 404 (no table that day), a bounded number of days. A rate once known is kept in
// the root ("kursy-nbp.txt" in the data folder, replaced whole through the program's safe file
// replacement under the folder's writer lock), so the same day gives the same rate later; a rate
// may also be entered by hand.
class NbpRates {
public:
    static QUrl DefaultServer();  // https://api.nbp.pl
    // The store file in the data folder of the root.
    static QString DefaultStorePath();

    explicit NbpRates(const QString& storePath = DefaultStorePath(), const QUrl& server = DefaultServer());

    // The rate used for day (the last business day before it): from the store, or asked of the
    // service and stored. None with the reason in error.
    std::optional<NbpRate> RateFor(const QString& code, const QDate& day, QString& error);
    // A rate entered by hand for day (no connection); stored like a fetched one. False with the
    // reason when mid is not positive or the store cannot be written.
    bool EnterByHand(const QString& code, const QDate& day, double mid, const QDate& effectiveDate, QString& error);

    static constexpr int kDaysBackTableA = 10;  // longest run of days without a table A, with margin
    static constexpr int kDaysBackTableB = 14;  // table B comes out once a week

private:
    std::optional<NbpRate> Stored(const QString& code, const QDate& day) const;
    bool Store(const QDate& day, const NbpRate& rate, bool replace, QString& error);
    std::optional<NbpRate> Ask(const QString& table, const QString& code, const QDate& day, QString& error);

    QString storePath_;
    QUrl server_;
};
