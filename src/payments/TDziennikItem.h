#pragma once
#include "persons/TDane.h"
#include "storage/GenericItem.h"
#include "storage/SlotAccessors.h"
#include "text/Money.h"

#include <QByteArray>
#include <QString>

// One entry of the journal of printed documents: the kind of document, who issued it and for whom
// (copies of both persons as they were when it was printed), title, number, amount, date and the
// payment details, kept so that the document can be found, totalled and printed again. The fields
// live in the generic slots, followed by the two persons and two raw blocks of payment data.
class TDziennikItem : public TzunGenericItem {
public:
    static constexpr quint16 kTypeNumber = 4029;
    static constexpr int kPaymentBlockSize = 225;  // social-insurance or tax payment data
    static constexpr int kSlipBlockSize = 92;      // cash-slip and foreign-transfer data

    TDziennikItem();
    QString ClassName() const override { return QStringLiteral("TDziennikItem"); }

    VENDROLA_SLOT_TEXT(Title, G, 2)
    VENDROLA_SLOT_TEXT(Number, G, 5)
    VENDROLA_SLOT_TEXT(ExtraText, G, 6)
    VENDROLA_SLOT_MONEY(Amount, G, 0)
    VENDROLA_SLOT_MONEY(CashOnDelivery, G, 1)
    VENDROLA_SLOT_MONEY(Postage, G, 2)
    VENDROLA_SLOT_DATE(DocDate, G, 0)  // 0 = no date
    VENDROLA_SLOT_FLAG(Elixir, G, 0)
    VENDROLA_SLOT_FLAG(Cash, G, 1)
    VENDROLA_SLOT_FLAG(PrintAmount, G, 2)
    VENDROLA_SLOT_FLAG(PrintDate, G, 3)
    VENDROLA_SLOT_FLAG(MergeEnabled, G, 4)
    VENDROLA_SLOT_FLAG(WasOnBulkList, G, 6)
    VENDROLA_SLOT_FLAG(Confirmed, G, 7)

    // Only the low byte of the integer slot counts.
    quint8 Kind() const { return quint8(G.i[0] & 0xFF); }
    void SetKind(int kind) { G.i[0] = kind & 0xFF; }

    TDane Issuer;        // "wystawca": the user who issued or pays
    TDane Recipient;     // "odbiorca": the contractor who receives
    QByteArray PaymentBlock;  // always kPaymentBlockSize bytes
    QByteArray SlipBlock;     // always kSlipBlockSize bytes
    int MergeCount = 0;  // entries merged in by MergeTotals; not stored

    void Load(tZunStream& stream) override;
    void Store(tZunStream& stream) const override;
    QString ExportString(QChar separator) const override;
    QString ExportTitleString(QChar separator) const override;
    void AssignFrom(const TzunGenericItem* other) override;
    bool SameAs(const TzunGenericItem* other) const override;

    // One line of mark-up: the kind's picture, date, kind, amount, issuer, recipient and title.
    QString Description() const;
    QString KindName() const;
    QString Category() const;
    bool IsReprintableKind() const;
    bool IsPaymentKind() const;

    // Adds other's amounts into this entry (only with MergeEnabled); whatever differs between the
    // two becomes empty (persons, title, number), none (date) or the mixed kind 53.
    void MergeTotals(const TDziennikItem& other);
};

// The texts of a person that decide whether two entries name the same party, joined with TABs.
QString PersonContactText(const TDane& d);
