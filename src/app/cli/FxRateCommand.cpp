// vendrola-cli fx-rate: the NBP average rate used for a day (that of the last business day before
// it), from the service or from a table saved as the service gives it.
#include "CliCommand.h"
#include "CliFiles.h"

#include "online/NbpRates.h"
#include "online/UpdateTrust.h"

#include <QDate>

namespace {
constexpr qint64 kTableFileLimit = 64 * 1024;  // one rate of the service is some 150 bytes

int FxRate(const QStringList& args);

CliCommand fxRateCommand{"fx-rate", "fx-rate KOD RRRR-MM-DD [--table PLIK]",
                         "Podaje kurs średni waluty o trzyliterowym kodzie z tabel Narodowego Banku Polskiego do przeliczenia na "
                         "dany dzień, czyli z ostatniego dnia roboczego przed nim: kurs, numer tabeli, data tabeli; "
                         "--table czyta tabelę zapisaną z serwisu",
                         FxRate};

int FxRate(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString tableFile = TakeOption(args, "--table");
    if (args.size() != 2)
        return UsageError(fxRateCommand);
    const QString code = args[0].toUpper();
    const QDate day = QDate::fromString(args[1], Qt::ISODate);
    if (!day.isValid()) {
        ErrLine("„" + args[1] + "” nie jest datą w postaci RRRR-MM-DD.");
        return 1;
    }
    QString error;
    std::optional<NbpRate> rate;
    if (!tableFile.isEmpty()) {
        QByteArray bytes;
        if (!ReadInputFile(tableFile, kTableFileLimit, bytes))
            return 1;
        rate = ParseNbpRate(bytes, error);
        if (rate && rate->code != code)
            error = "Tabela z pliku " + tableFile + " podaje kurs " + rate->code + ", a nie " + code + ".";
        else if (rate && rate->effectiveDate >= day)
            error = "Tabela " + rate->number + " z dnia " + rate->effectiveDate.toString("d-MM-yyyy") +
                    " nie może służyć do przeliczenia na dzień " + day.toString("d-MM-yyyy") +
                    ": bierze się kurs z ostatniego dnia roboczego przed nim.";
        if (!error.isEmpty())
            rate.reset();
    } else {
        if (const QString note = ApplyTestTrustFromEnvironment(); !note.isEmpty())
            ErrLine(note);
        rate = NbpRates().RateFor(code, day, error);
    }
    if (!rate) {
        ErrLine(error);
        return 1;
    }
    OutLine(QStringList{NbpMidText(rate->mid), rate->number, rate->effectiveDate.toString(Qt::ISODate)}.join('\t'));
    return 0;
}
}  // namespace
