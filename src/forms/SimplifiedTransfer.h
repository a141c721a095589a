#pragma once

struct PaymentPrintData;

// The simplified transfer form on plain paper (kind 29): four sections in the quarters of a
// landscape sheet (with "Elixir" two, in the left half), rows of labelled character boxes in the
// bank-form colours. True when the job reached the printer (JobPrinted).
bool PrintSimplifiedTransfer(const PaymentPrintData& payment);

// The section's measures (tenths of a millimetre).
struct SimplifiedLayout {
    static constexpr int kFieldWidth = 1300;  // the field area, centred in its quarter
    static constexpr int kRowStep = 85;
};
