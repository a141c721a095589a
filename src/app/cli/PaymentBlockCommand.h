#pragma once
#include <QStringList>

// vendrola-cli payment-block KIND ...: each kind of payment block (tax, zus) lives in its own file
// and registers its variant here; the command only picks the variant by its first argument.
using PaymentBlockVariant = int (*)(QStringList args);
struct PaymentBlockVariantRegistration {
    PaymentBlockVariantRegistration(const char* kind, const char* usage, PaymentBlockVariant run);
};
