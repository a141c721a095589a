#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

// One rate of the NBP web API's tables as the service gives it
// ({"table":"A","currency":"euro","code":"EUR","rates":[{"no":"123/A/NBP/2024",
// "effectiveDate":"2024-06-26","mid":4.3}]}).
struct NbpRate {
    QString code;           // "EUR"
    QString table;          // "A", "B"; "ręcznie" for a rate entered by hand
    QString number;         // "123/A/NBP/2024"
    QDate effectiveDate;    // the day of the table
    double mid = 0;
};

// Parses one answer of the service (/api/exchangerates/rates/{table}/{code}/...). Strict: the
// table's letter, the code, one rate with its number, day and a positive average; anything else
// is refused with the reason in Polish.
std::optional<NbpRate> ParseNbpRate(const QByteArray& json, QString& error);
// "Tabela kursów NBP jest nieprawidłowa: <why>.", the refusal of a table.
QString NbpTableRefusal(const QString& why);
// "4,3000": at least four decimals, as the tables print them.
QString NbpMidText(double mid);
