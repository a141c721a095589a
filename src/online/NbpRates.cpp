#include "online/NbpRates.h"

#include "online/UpdateTransfer.h"
#include "platform/Errors.h"
#include "platform/WriterLock.h"
#include "storage/BaseKinds.h"
#include "storage/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr qint64 kAnswerLimit = 64 * 1024;  // one rate is some 150 bytes
const char* const kStoreName = "kursy-nbp.txt";
const char* const kByHand = "ręcznie";

}  // namespace

QUrl NbpRates::DefaultServer()
{
#ifdef VENDROLA_UPDATE_TEST_SEAM
    if (const QByteArray test = qgetenv("VENDROLA_TEST_NBP_URL"); !test.isEmpty())
        return QUrl(QString::fromUtf8(test));
#endif
    return QUrl("https://api.nbp.pl");
}

QString NbpRates::DefaultStorePath() { return DataFolder() + kStoreName; }

NbpRates::NbpRates(const QString& storePath, const QUrl& server) : storePath_(storePath), server_(server) {}

// The store: one line a day and currency, "day;code;table;number;effective date;mid".
std::optional<NbpRate> NbpRates::Stored(const QString& code, const QDate& day) const
{
    QByteArray bytes;
    QString ignored;
    if (!QFile::exists(storePath_) || !ReadWholeFile(storePath_, bytes, ignored))
        return std::nullopt;
    const QString key = day.toString(Qt::ISODate) + ";" + code + ";";
    for (const QString& line : QString::fromUtf8(bytes).split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QStringList f = line.split(';');
        bool number = false;
        NbpRate rate{code, f.value(2), f.value(3), QDate::fromString(f.value(4), Qt::ISODate), f.value(5).toDouble(&number)};
        if (f.size() == 6 && number && rate.mid > 0 && rate.effectiveDate.isValid())
            return rate;
    }
    return std::nullopt;
}

// Under the writer lock of the data folder, so that two programs storing rates at once keep both.
// A rate fetched for a day another program stored meanwhile leaves that one; one typed replaces it.
bool NbpRates::Store(const QDate& day, const NbpRate& rate, bool replace, QString& error)
{
    const QString key = day.toString(Qt::ISODate) + ";" + rate.code + ";";
    try {
        QDir().mkpath(QFileInfo(storePath_).absolutePath());
        WriterLock lock(FolderOfFile(storePath_));
        QByteArray bytes;
        if (QFile::exists(storePath_) && !ReadWholeFile(storePath_, bytes, error))
            return false;
        QStringList lines;
        for (const QString& line : QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(key))
                lines << line;
            else if (!replace)
                return true;
        }
        lines << key + QStringList{rate.table, rate.number, rate.effectiveDate.toString(Qt::ISODate),
                                   QString::number(rate.mid, 'g', 12)}.join(';');
        ReplaceFile(storePath_, (lines.join('\n') + '\n').toUtf8());
    } catch (const ZunError& e) {
        error = e.Text();
        return false;
    }
    return true;
}

std::optional<NbpRate> NbpRates::Ask(const QString& table, const QString& code, const QDate& day, QString& error)
{
    const int daysBack = table == "A" ? kDaysBackTableA : kDaysBackTableB;
    UpdateTransfer transfer("Vendrola");
    transfer.SetTimeout(15000);
    for (int back = 1; back <= daysBack; ++back) {
        const QDate asked = day.addDays(-back);
        QUrl url = server_;
        url.setPath("/api/exchangerates/rates/" + table.toLower() + "/" + code.toLower() + "/" + asked.toString(Qt::ISODate) + "/");
        url.setQuery("format=json");
        const HttpsResult answer = transfer.Get(url, kAnswerLimit);
        if (answer.status == 404)
            continue;
        if (!answer.ok) {
            error = "Nie udało się pobrać kursu " + code + " z NBP (" + url.toDisplayString() + "): " + answer.error + ".";
            return std::nullopt;
        }
        auto rate = ParseNbpRate(answer.body, error);
        if (rate && (rate->code != code || rate->table != table || rate->effectiveDate != asked)) {
            error = NbpTableRefusal("przyszła tabela " + rate->table + " " + rate->code + " z " + rate->effectiveDate.toString(Qt::ISODate) +
                            ", a zapytano o tabelę " + table + " " + code + " z " + asked.toString(Qt::ISODate));
            return std::nullopt;
        }
        return rate;
    }
    return std::nullopt;  // no table in the days asked
}

std::optional<NbpRate> NbpRates::RateFor(const QString& codeIn, const QDate& day, QString& error)
{
    const QString code = codeIn.toUpper();
    if (!QRegularExpression("^[A-Z]{3}$").match(code).hasMatch()) {
        error = "„" + codeIn + "” nie jest kodem waluty (trzy litery, np. EUR).";
        return std::nullopt;
    }
    if (auto stored = Stored(code, day))
        return stored;
    error.clear();
    for (const QString table : {"A", "B"}) {
        auto rate = Ask(table, code, day, error);
        if (rate)
            return Store(day, *rate, false, error) ? rate : std::nullopt;
        if (!error.isEmpty())
            return std::nullopt;
    }
    error = QString("NBP nie podaje kursu %1 z żadnego dnia roboczego przed %2 (sprawdzono tabelę A z %3 dni i tabelę B z %4 dni); "
                    "kurs można wpisać ręcznie.")
                .arg(code, day.toString("d-MM-yyyy"))
                .arg(kDaysBackTableA)
                .arg(kDaysBackTableB);
    return std::nullopt;
}

bool NbpRates::EnterByHand(const QString& codeIn, const QDate& day, double mid, const QDate& effectiveDate, QString& error)
{
    const QString code = codeIn.toUpper();
    if (!QRegularExpression("^[A-Z]{3}$").match(code).hasMatch()) {
        error = "„" + codeIn + "” nie jest kodem waluty (trzy litery, np. EUR).";
        return false;
    }
    if (!(mid > 0)) {
        error = "Kurs " + code + " musi być większy od zera.";
        return false;
    }
    if (!effectiveDate.isValid() || effectiveDate >= day) {
        error = "Kurs do przeliczenia na dzień " + day.toString("d-MM-yyyy") + " musi pochodzić z dnia wcześniejszego.";
        return false;
    }
    return Store(day, NbpRate{code, kByHand, kByHand, effectiveDate, mid}, true, error);
}
