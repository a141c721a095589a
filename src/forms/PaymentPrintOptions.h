#pragma once
#include <QList>
#include <QString>

struct PrintSettings;

// The switches of the payment print options window "Opcje druków", in the window's order, with the
// store keys they are kept under in the print settings.
struct PaymentOptionSwitch {
    const char* control;   // the check box's name
    const char* caption;   // mark-up
    const char* key;       // the store key
    bool PrintSettings::*field;
};
const QList<PaymentOptionSwitch>& PaymentOptionSwitches();
const PaymentOptionSwitch* FindPaymentOptionSwitch(const QString& key);  // letter case ignored

// "KEY=on" or "KEY=off" for the current print settings (not saved); false with an error text for an
// unknown key or value.
bool SetPaymentPrintOption(const QString& assignment, QString& error);

// The offsets of the pre-printed forms as the window shows them: one per section, in millimetres.
struct SectionOffsetField {
    const char* page;       // "ogólne skrócone", ...
    const char* section;    // "pelny górny", ...
    const char* stem;       // "PrzesunieciePN.PG", ... ("PrzesuniecieSkladanka")
    const char* controlX;   // "przesPN_PGx", ...
    const char* controlY;
};
const QList<SectionOffsetField>& SectionOffsetFields();
inline constexpr double kMaxOffsetMm = 150.0;

// Millimetres with one decimal (-150.0 to 150.0) to the stored tenths, rounded.
int OffsetTenthsOfMm(double mm);
// Sets the offset of a section in the current settings.
void SetSectionOffset(const QString& stem, int xTenths, int yTenths);

// Everything the window "Opcje druków" shows, read from the current settings and written back.
struct PaymentOptionsValues {
    QList<bool> switches;        // in the order of PaymentOptionSwitches
    QString fillFace, captionFace;
    int fillSize = 10, captionSize = 7;
    QList<double> offsetsXmm, offsetsYmm;  // in the order of SectionOffsetFields
};
inline constexpr int kFillSizeMin = 10, kFillSizeMax = 36, kCaptionSizeMin = 6, kCaptionSizeMax = 12;
PaymentOptionsValues ReadPaymentOptions();
// "Ustaw opcje!": the values into the settings (the fill font black, the caption font red) and the
// whole print settings record saved.
void ApplyPaymentOptions(const PaymentOptionsValues& values);
