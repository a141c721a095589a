#pragma once
#include <QList>
#include <QPoint>
#include <QString>

struct PaymentPrintData;

// The banks' pre-printed transfer forms: the vertical O2 form with shortened confirmations (kind
// 26), the horizontal O4 form with four full sections (27) and one section on continuous paper
// (28). Positions are tenths of a millimetre from the sheet's corner; each section is moved by the
// user's offset for it.

enum class SectionLayout { Full, Confirmation };

struct FormSection {
    SectionLayout layout = SectionLayout::Full;
    int left = 0, top = 0;   // tenths of a millimetre from the sheet's corner
    int right = 0;           // the confirmation's right edge
    QString offsetStem;      // "PrzesunieciePN.PG", ..., "PrzesuniecieSkladanka"
    bool cornerMarks = false;
};

struct PreprintedForm {
    int kind = 0;
    QString titlePrefix;     // the print job's name before the payment's title: "Przelew pionowy", ...
    bool landscape = false;
    QList<FormSection> sections;
};

// The form of kind 26, 27 or 28; nullptr for any other kind.
const PreprintedForm* PreprintedFormOfKind(int kind);
// The user's offset of a section, in tenths of a millimetre (x right, y down).
QPoint SectionOffset(const QString& stem);

// Prints the payment on its pre-printed form as one document of the print job. True when the
// document reached the printer (or a PDF file); a cancelled printer choice raises
// "Przerwano drukowanie.".
bool PrintPreprintedForm(const PaymentPrintData& payment);
