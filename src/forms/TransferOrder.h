#pragma once
#include "forms/PaymentPrintData.h"

#include <functional>

class TDziennikItem;
class tZunItem;

// Completing a transfer order of the wizard "Nowy przelew": printed on the chosen form, only
// planned, or appended to electronic-banking files, and then recorded in the journal (or the plan).

struct TransferOrder {
    PaymentPrintData payment;   // kind of the chosen form, persons, title, amount, date, switches
    bool planOnly = false;      // "tylko zaplanuj"
    bool elixirO = false;       // "nie drukuj, dopisz do pliku w formacie Elixir-O"
    bool videoTel = false;      // "nie drukuj, dopisz do pliku w formacie VideoTel"
    bool addressOnTop = false;  // "adres odbiorcy na górnej części druku" (the O2 form)
};

struct TransferResult {
    bool success = false;         // printed, planned or written to every chosen file
    bool previewed = false;       // the print was only previewed: nothing recorded, nothing to report
    TDziennikItem* entry = nullptr;
};

// Checks the order, prints or exports it, and records it only when the print reached the printer
// (or a PDF file) or every chosen export was written. Refusals raise user errors; a cancelled
// printer choice raises "Przerwano drukowanie.".
TransferResult CompleteTransfer(const TransferOrder& order);

// The address block printed above the O2 form's confirmations: the recipient's name lines and
// address, each line in mark-up at 65 per cent.
QString RecipientAddressBlock(const TDane& recipient);

// The wizard, installed by the program's windows; without it (command line) both give false.
struct NewTransferPrefill {
    const tZunItem* payer = nullptr;
    const tZunItem* recipient = nullptr;
    QString title;
    Money amount;
    double date = 0;
};
using NewTransferWindow = std::function<bool(const NewTransferPrefill* prefill)>;
void SetNewTransferWindow(NewTransferWindow window);
bool CanOpenNewTransfer();
// The empty wizard; true when it closed with OK.
bool OpenNewTransfer();
// The wizard filled in advance (trip advance or refund); it closes itself after a completed order.
bool OpenNewTransferWith(const tZunItem* payer, const tZunItem* recipient, const QString& title, Money amount,
                         double date);
