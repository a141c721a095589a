// vendrola-cli transfer-file, transfer-pdf and form-pdf: one transfer order appended to an
// electronic-banking file, or printed on a payment form into a PDF, without recording it in the journal.
#include "CliCommand.h"
#include "FormPdf.h"

#include "forms/PrintDispatcher.h"
#include "forms/PaymentPrintOptions.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferExport.h"
#include "persons/PersonsModule.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSettingsStore.h"
#include "storage/RecordClasses.h"
#include "text/MoneyText.h"

#include <QFileInfo>
#include <optional>

namespace {
const QString kOrderUsage =
    "--date RRRR-MM-DD --amount KWOTA --title TYTUŁ --payer NAZWA --payer-street ULICA --payer-code KOD "
    "--payer-city MIASTO --payer-account KONTO --recipient NAZWA --recipient-street ULICA --recipient-code KOD "
    "--recipient-city MIASTO --recipient-account KONTO";

struct Order {
    PaymentPrintData payment;
};

void StartModules()
{
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterPaymentsModule();
}

// The order's options taken out of args; an error text when one is missing or wrong.
std::optional<Order> TakeOrder(QStringList& args, QString& error)
{
    Order o;
    PaymentPrintData& p = o.payment;
    const QString date = TakeOption(args, "--date");
    const QString amount = TakeOption(args, "--amount");
    p.title = TakeOption(args, "--title");
    p.issuer.Nazwa = TakeOption(args, "--payer");
    p.issuer.Adres = TakeOption(args, "--payer-street");
    p.issuer.Kod = TakeOption(args, "--payer-code");
    p.issuer.Miasto = TakeOption(args, "--payer-city");
    p.issuer.Konto = TakeOption(args, "--payer-account");
    p.recipient.Nazwa = TakeOption(args, "--recipient");
    p.recipient.Adres = TakeOption(args, "--recipient-street");
    p.recipient.Kod = TakeOption(args, "--recipient-code");
    p.recipient.Miasto = TakeOption(args, "--recipient-city");
    p.recipient.Konto = TakeOption(args, "--recipient-account");
    const QDate d = QDate::fromString(date, "yyyy-MM-dd");
    if (!d.isValid()) {
        error = "Nieprawidłowa data: " + date + " (RRRR-MM-DD)";
        return std::nullopt;
    }
    p.date = DayNumber(d);
    const std::optional<Money> money = ParseDecimalMoney(amount.trimmed());
    if (!money) {
        error = "Nieprawidłowa kwota: " + amount;
        return std::nullopt;
    }
    p.amount = *money;
    return o;
}

int TransferFile(const CliCommand& self, QStringList args)
{
    const QString key = TakeOption(args, "--key");
    QString error;
    const std::optional<Order> order = TakeOrder(args, error);
    if (args.size() != 2 || (args[0] != "elixir" && args[0] != "videotel"))
        return UsageError(self);
    if (!order) {
        ErrLine(error);
        return 1;
    }
    StartModules();
    const TDziennikItem entry = EntryOfPayment(order->payment);
    const QString line = args[0] == "elixir" ? ElixirOLine(entry) : VideoTelLine(entry, key);
    AppendExportLine(args[1], line);
    OutLine(line);
    return 0;
}

// One order on the form of KIND into OUT.pdf; transferSwitches: the order may leave out its amount or
// date (--no-amount, --no-date).
int OrderPdf(const CliCommand& self, QStringList args, bool transferSwitches)
{
    QString error;
    PaymentPrintData payment;
    const bool cash = TakeFlag(args, "--cash");
    const bool noAmount = transferSwitches && TakeFlag(args, "--no-amount");
    const bool noDate = transferSwitches && TakeFlag(args, "--no-date");
    QStringList options;
    for (QString o; !(o = TakeOption(args, "--option")).isEmpty();)
        options << o;
    const std::optional<Order> order = TakeOrder(args, error);
    if (args.size() != 2)
        return UsageError(self);
    if (!order) {
        ErrLine(error);
        return 1;
    }
    bool kindOk = false;
    const int kind = args[0].toInt(&kindOk);
    const FormPdfKind* form = kindOk ? FindFormPdfKind(kind) : nullptr;
    if (!form) {
        ErrLine("Nie umiem drukować formularza rodzaju " + args[0]);
        return 1;
    }
    StartModules();
    CreateRoleFonts();
    LoadPrintSettings();
    for (const QString& o : options) {
        if (!SetPaymentPrintOption(o, error)) {
            ErrLine(error);
            return 1;
        }
    }
    payment = order->payment;
    payment.kind = kind;
    payment.cash = cash;
    payment.printAmount = !noAmount;
    payment.printDate = !noDate;
    const QString outPath = QFileInfo(args[1]).absoluteFilePath();
    bool printed = false;
    {
        PdfOutputScope pdf(outPath, form->landscape);
        printed = form->print(payment);
    }
    if (!printed) {
        ErrLine("Nie udało się zapisać pliku " + outPath);
        return 1;
    }
    OutLine(outPath);
    return 0;
}

// Refusals on stderr as the user reads them, without the user-error marker.
int Refusing(const std::function<int()>& run)
{
    try {
        return run();
    } catch (const ZunError& e) {
        ErrLine(e.Text().startsWith('%') ? e.Text().mid(1) : e.Text());
        return 1;
    }
}

CliCommand transferFile{"transfer-file", "transfer-file (elixir|videotel) PLIK " + kOrderUsage + " [--key CYFRY]",
                        "Dopisuje zlecenie przelewu do pliku Elixir-O lub VideoTel i wypisuje dopisany wiersz",
                        [](const QStringList& args) { return Refusing([&] { return TransferFile(transferFile, args); }); }};
CliCommand transferPdf{"transfer-pdf",
                       "transfer-pdf RODZAJ WYJŚCIE.pdf " + kOrderUsage +
                           " [--cash] [--no-amount] [--no-date] [--option KLUCZ=on|off]...",
                       "Drukuje przelew na formularzu do pliku PDF, bez zapisu w Dzienniku",
                       [](const QStringList& args) { return Refusing([&] { return OrderPdf(transferPdf, args, true); }); }};
CliCommand formPdf{"form-pdf", "form-pdf RODZAJ WYJŚCIE.pdf " + kOrderUsage + " [--cash] [--option KLUCZ=on|off]...",
                   "Drukuje jedno zlecenie na dowolnym formularzu wpłaty do pliku PDF, bez zapisu w Dzienniku",
                   [](const QStringList& args) { return Refusing([&] { return OrderPdf(formPdf, args, false); }); }};
}  // namespace
