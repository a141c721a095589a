#include "online/NbpTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

QString NbpTableRefusal(const QString& why) { return "Tabela kursów NBP jest nieprawidłowa: " + why + "."; }

std::optional<NbpRate> ParseNbpRate(const QByteArray& json, QString& error)
{
    static const QRegularExpression code("^[A-Z]{3}$"), number("^\\d{1,3}/[AB]/NBP/\\d{4}$");
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        error = NbpTableRefusal("to nie jest tabela w formacie JSON");
        return std::nullopt;
    }
    const QJsonObject table = document.object();
    NbpRate rate;
    rate.table = table.value("table").toString();
    rate.code = table.value("code").toString();
    if (rate.table != "A" && rate.table != "B") {
        error = NbpTableRefusal("brak tabeli A ani B");
        return std::nullopt;
    }
    if (!code.match(rate.code).hasMatch() || !table.value("currency").isString()) {
        error = NbpTableRefusal("brak kodu lub nazwy waluty");
        return std::nullopt;
    }
    const QJsonArray rates = table.value("rates").toArray();
    if (rates.size() != 1 || !rates.at(0).isObject()) {
        error = NbpTableRefusal("powinna zawierać dokładnie jeden kurs, a zawiera " + QString::number(rates.size()));
        return std::nullopt;
    }
    const QJsonObject row = rates.at(0).toObject();
    rate.number = row.value("no").toString();
    rate.effectiveDate = QDate::fromString(row.value("effectiveDate").toString(), Qt::ISODate);
    if (!number.match(rate.number).hasMatch() || rate.number.section('/', 1, 1) != rate.table) {
        error = NbpTableRefusal("numer tabeli „" + rate.number + "” nie jest numerem tabeli " + rate.table);
        return std::nullopt;
    }
    if (!rate.effectiveDate.isValid()) {
        error = NbpTableRefusal("brak daty tabeli");
        return std::nullopt;
    }
    if (!row.value("mid").isDouble() || !(row.value("mid").toDouble() > 0)) {
        error = NbpTableRefusal("kurs średni " + rate.code + " nie jest liczbą większą od zera");
        return std::nullopt;
    }
    rate.mid = row.value("mid").toDouble();
    return rate;
}

QString NbpMidText(double mid)
{
    QString text = QString::number(mid, 'f', 8);
    while (text.endsWith('0') && text.size() - text.indexOf('.') > 5)
        text.chop(1);
    return text.replace('.', ',');
}
