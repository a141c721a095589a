// vendrola-cli payment-block tax: the tax payment block of the wizard's fields.
#include "CliCommand.h"
#include "PaymentBlockCommand.h"

#include "payments/TaxPayment.h"

namespace {
const char* kUsage =
    "payment-block tax --type (N|R|P|1|2) --id IDENTYFIKATOR --symbol SYMBOL --year RRRR --period OKRES "
    "[--obligation TEKST] [--office NAZWA] [--office-street ULICA] [--office-code KOD] [--office-city MIASTO] "
    "[--account KONTO]";

int TaxBlock(QStringList args)
{
    const QString type = TakeOption(args, "--type", "N");
    const QString id = TakeOption(args, "--id");
    const QString symbol = PrintedTaxSymbol(TakeOption(args, "--symbol"));
    const QString year = TakeOption(args, "--year");
    const QString periodLine = TakeOption(args, "--period");
    const QString obligation = PrintedTaxObligation(TakeOption(args, "--obligation"));
    TDane office;
    office.Nazwa = TakeOption(args, "--office");
    office.Adres = TakeOption(args, "--office-street");
    office.Kod = TakeOption(args, "--office-code");
    office.Miasto = TakeOption(args, "--office-city");
    const QString account = TakeOption(args, "--account");
    if (!args.isEmpty() || type.size() != 1 || !QString("NRP12").contains(type.toUpper())) {
        ErrLine(QString("Użycie: vendrola-cli ") + kUsage);
        return 2;
    }
    const QChar letter = type.at(0).toUpper();
    if (symbol.isEmpty()) {
        ErrLine("Wpisz identyfikator formularza!");
        return 1;
    }
    const QString period = PrintedTaxPeriod(year, periodLine);
    if (period.size() <= 2) {
        ErrLine(period.isEmpty() ? "Wpisz rok (cztery cyfry)!" : "Wpisz identyfikator okresu!");
        return 1;
    }
    const QString printedId = PrintedTaxIdentifier(letter, id);
    if (printedId.isEmpty()) {
        ErrLine("Wpisz prawidłowy identyfikator!");
        return 1;
    }
    const QByteArray block = BuildTaxBlock(letter, printedId, symbol, obligation, period, office, account);
    OutLine(QString::fromLatin1(block.toHex()));
    return 0;
}

const PaymentBlockVariantRegistration tax("tax", kUsage, TaxBlock);
}  // namespace
