#pragma once
#include "persons/TDane.h"
#include "text/Money.h"

#include <QByteArray>
#include <QString>

// One payment as the form printers take it.
struct PaymentPrintData {
    int kind = 26;
    TDane issuer;          // the payer
    TDane recipient;
    QString extraText;     // mark-up above the confirmations of the O2 form (kind 26 only)
    QString title;
    bool printDate = true;
    bool printAmount = true;
    double date = 0;
    Money amount;
    QByteArray slipBlock;
    QByteArray paymentBlock;  // the tax or social-insurance block of a stored entry (225 bytes)
    bool cash = false;     // "płatność gotówkowa": a cash deposit instead of a transfer
};
