#pragma once
#include <QString>
#include <bitset>

// The kinds of documents the journal records: their short names, categories, pictures and the
// filter boxes of the journal window that show them. Kinds are 0 to 255; unknown kinds are "-".

inline constexpr int kKindTransfer = 0;
inline constexpr int kKindOldTextTransfer = 1;
inline constexpr int kKindPostalDeposit = 4;
inline constexpr int kKindBulkList = 6;
inline constexpr int kKindKP = 7;
inline constexpr int kKindKW = 8;
inline constexpr int kKindInvoice = 10;
inline constexpr int kKindMerged = 53;     // a subtotal of entries of different kinds
inline constexpr int kKindTripOrder = 45;  // the trip order printed by the new trip dialog
inline constexpr int kLastFilteredKind = 55;

QString KindName(int kind);
QString KindCategory(int kind);
// "TDI_ZUS", "TDI_PODATKI", ... or "TDI_" for a kind without a picture.
QString KindIconName(int kind);
// The picture as mark-up: <IMG src="res://TDI_ZUS" align="bottom">.
QString KindIconMarkup(int kind);

// Social-insurance payments (3, 9, 13, 25); the tax payments are TaxPayment.h's IsTaxKind.
bool IsZusKind(int kind);
// Transfers, social-insurance and tax payments: printed again from the stored payment data.
bool IsPaymentKind(int kind);
// The payment kinds and the cash documents that can be printed again from the stored data.
bool IsReprintableKind(int kind);

// The filter boxes of the journal window, in the window's order.
enum class KindFilterGroup { Przelewy, Zus, Faktury, Wplaty, Poczta, Kasowe, Inne, Count };
using KindSet = std::bitset<kLastFilteredKind + 1>;
KindSet KindsOfFilterGroup(KindFilterGroup group);
