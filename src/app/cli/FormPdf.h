#pragma once
#include <QList>
#include <functional>

struct PaymentPrintData;

// The forms vendrola-cli prints one order on into a PDF (form-pdf, transfer-pdf), by kind. The
// printer of each form registers its kind with one static object in its own file:
//
//   static FormPdfKind zus3{3, [](const PaymentPrintData& order) { return PrintZusOrder(order); }};
//
// The order comes with its kind, cash flag and print switches set and the print options applied;
// the printer checks it (raising a user error to refuse it) and prints it as one job, which the
// command sends to the file.
struct FormPdfKind {
    using Printer = std::function<bool(const PaymentPrintData& order)>;
    FormPdfKind(int kind, Printer print, bool landscape = false);

    int kind;
    Printer print;
    bool landscape;  // the PDF's sheet lies wide unless the form's job chooses its own paper
};

// The registered form of kind, or nullptr.
const FormPdfKind* FindFormPdfKind(int kind);
QList<int> FormPdfKinds();  // ascending
