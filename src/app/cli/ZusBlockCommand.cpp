// vendrola-cli payment-block zus: the 225-byte block a social-insurance payment would store in its
// journal entry, from the fields of the window "Nowy przelew ZUS", as lowercase hex on one line.
#include "CliCommand.h"
#include "PaymentBlockCommand.h"

#include "forms/ZusPayment.h"
#include "text/MoneyText.h"

#include <optional>

namespace {
const char* kZusUsage =
    "payment-block zus --payer NAZWA --nip NIP [--regon REGON] [--pesel PESEL] [--dowod NUMER] "
    "[--paszport NUMER] [--id-type r|p|1|2] [--base KWOTA] [--percent51 LICZBA] [--percent52 LICZBA] [--percent53 LICZBA] "
    "[--amount51 KWOTA] [--amount52 KWOTA] [--amount53 KWOTA] [--skip51] [--skip52] [--skip53] [--no-recalc] "
    "[--cash] [--year RRRR] [--month MM] [--declaration LICZBA] [--type s|m|u|t|d|e|k]";

// A number option: absent gives nothing, a wrong one an error text.
std::optional<Money> MoneyOption(QStringList& args, const QString& name, QString& error)
{
    const QString text = TakeOption(args, name);
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<Money> m = ParseDecimalMoney(text.trimmed());
    if (!m)
        error = "Nieprawidłowa kwota " + name + ": " + text;
    return m;
}

bool IntOption(QStringList& args, const QString& name, int& value, QString& error)
{
    const QString text = TakeOption(args, name);
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) {
        error = "Nieprawidłowa liczba " + name + ": " + text;
        return false;
    }
    value = v;
    return true;
}

bool LetterOption(QStringList& args, const QString& name, const QString& allowed, QChar& letter, QString& error)
{
    const QString text = TakeOption(args, name).toUpper();
    if (text.isEmpty())
        return true;
    if (text.size() != 1 || !allowed.contains(text)) {
        error = "Nieprawidłowa wartość " + name + ": " + text + " (" + allowed + ")";
        return false;
    }
    letter = text.at(0);
    return true;
}

int PaymentBlockZus(QStringList args)
{
    ZusPaymentForm form = NewZusPaymentForm();
    TDane payer;
    payer.Nazwa = TakeOption(args, "--payer");
    payer.NIP = TakeOption(args, "--nip");
    payer.Regon = TakeOption(args, "--regon");
    payer.PEsel = TakeOption(args, "--pesel");
    payer.Dowod = TakeOption(args, "--dowod");
    payer.Paszport = TakeOption(args, "--paszport");
    if (!payer.Nazwa.isEmpty() || !payer.NIP.isEmpty())
        SetZusPayer(form, &payer);
    form.cash = TakeFlag(args, "--cash");
    form.autoRecalc = !TakeFlag(args, "--no-recalc");
    QString error;
    bool ok = LetterOption(args, "--id-type", "RP12", form.idType, error) &&
              LetterOption(args, "--type", "SMUTDEK", form.paymentType, error) &&
              IntOption(args, "--year", form.year, error) && IntOption(args, "--month", form.month, error) &&
              IntOption(args, "--declaration", form.declaration, error);
    std::optional<Money> base, amounts[3];
    for (int i = 0; ok && i < 3; ++i) {
        const QString n = QString::number(kZusAccounts[i]);
        form.checked[size_t(i)] = !TakeFlag(args, "--skip" + n);
        const QString percent = TakeOption(args, "--percent" + n);
        if (!percent.isEmpty()) {
            bool number = false;
            form.percent[size_t(i)] = QString(percent).replace(',', '.').toDouble(&number);
            if (!number) {
                error = "Nieprawidłowy procent --percent" + n + ": " + percent;
                ok = false;
            }
        }
        amounts[i] = MoneyOption(args, "--amount" + n, error);
        ok = ok && error.isEmpty();
    }
    base = MoneyOption(args, "--base", error);
    ok = ok && error.isEmpty();
    if (!args.isEmpty()) {
        ErrLine(QString("Użycie: vendrola-cli ") + kZusUsage);
        return 2;
    }
    if (!ok) {
        ErrLine(error);
        return 1;
    }
    // The fields in the window's order: the base, then each amount typed.
    if (base) {
        form.base = *base;
        RecalculateZus(form);
    }
    for (int i = 0; i < 3; ++i)
        if (amounts[i])
            TypeZusAmount(form, i, *amounts[i]);
    CheckZusPayment(form);
    OutLine(QString::fromLatin1(BuildZusBlock(form).Encode().toHex()));
    return 0;
}

const PaymentBlockVariantRegistration zus("zus", kZusUsage, PaymentBlockZus);
}  // namespace
