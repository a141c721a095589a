// vendrola-cli interest and tax-account: late-payment interest on tax and the taxpayer's tax account.
#include "CliCommand.h"

#include "payments/LateInterest.h"
#include "payments/TaxPayment.h"
#include "platform/Clock.h"
#include "text/MoneyText.h"

#include <QFileInfo>
#include <optional>

namespace {
std::optional<double> ReadDay(const QString& text)
{
    const QDate d = QDate::fromString(text, "yyyy-MM-dd");
    if (!d.isValid() || DayNumber(d) <= 0) {
        ErrLine("Niepoprawna data: " + text + " (oczekiwano RRRR-MM-DD)");
        return std::nullopt;
    }
    return DayNumber(d);
}

int Interest(const CliCommand& self, QStringList args)
{
    const QString ratesFile = TakeOption(args, "--rates");
    if (args.size() != 3)
        return UsageError(self);
    const std::optional<Money> amount = ParseDecimalMoney(args[0].trimmed());
    if (!amount) {
        ErrLine("Niepoprawna kwota: " + args[0] + " (oczekiwano liczby, np. 1234.5)");
        return 1;
    }
    const std::optional<double> deadline = ReadDay(args[1]);
    const std::optional<double> paid = ReadDay(args[2]);
    if (!deadline || !paid)
        return 1;
    InterestRateTables tables = BuiltInInterestRates();
    if (!ratesFile.isEmpty()) {
        const QFileInfo info(ratesFile);
        if (!info.exists() && !info.isSymLink()) {
            ErrLine("Nie ma pliku stawek odsetek: " + ratesFile);
            return 1;
        }
        QString error;
        if (!ReadInterestRatesFile(ratesFile, tables, &error)) {
            ErrLine(error);
            return 1;
        }
    }
    const ChargedInterest charged = ChargedLateInterest(*amount, *deadline, *paid, tables.tax);
    const InterestTexts texts = InterestForObligation(charged, QString());
    OutLine(MoneyText(charged.interest));
    OutLine(texts.obligation);
    if (charged.belowThreshold)
        OutLine(BelowThresholdText(charged.threshold) + ".");
    return 0;
}

const CliCommand interest{"interest", "interest KWOTA TERMIN ZAPŁATA [--rates PLIK]",
                          "Wypisuje odsetki za zwłokę od zaległości podatkowej i tekst identyfikacji zobowiązania",
                          [](const QStringList& args) { return Interest(interest, args); }};

const CliCommand taxAccount{"tax-account", "tax-account (NIP|PESEL)",
                            "Wypisuje indywidualny rachunek podatkowy (mikrorachunek) dla NIP-u albo PESEL-u",
                            [](const QStringList& args) {
                                if (args.size() != 1)
                                    return UsageError(taxAccount);
                                const QString account = TaxMicroAccount(args[0]);
                                if (account.isEmpty()) {
                                    ErrLine("Nieprawidłowy NIP ani PESEL: " + args[0]);
                                    return 1;
                                }
                                OutLine(account);
                                return 0;
                            }};
}  // namespace
