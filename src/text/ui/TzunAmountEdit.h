#pragma once
#include "text/AmountEntry.h"

#include <QLineEdit>
#include <optional>

// The program's amount field, the one every window uses. It shows "1 234,50 zł" and reads what
// ParseTypedAmount reads; text that is not an amount, a negative amount where none is allowed or
// an amount past the field's limit is marked in red with the reason and never stands for another
// amount. Windows refuse such a field before storing or printing (RefuseInvalid), naming it by its
// caption. The value set keeps its ten-thousandths while its text is not retyped.
class TzunAmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TzunAmountEdit(QWidget* parent = nullptr);
    explicit TzunAmountEdit(const QString& caption, QWidget* parent = nullptr);

    // The field's name in messages, as its label reads ("Zaliczka wnioskowana").
    void SetCaption(const QString& caption) { caption_ = caption; }
    QString Caption() const { return caption_; }
    void SetRules(const AmountRules& rules);
    void SetNegativeAllowed(bool allowed);
    // Shows the amount between equals signs, "= 1 234,50 zł =" (the transfer's amount).
    void SetFramed(bool framed);
    // Shows the amount without the currency, "1234,50" (the amounts of the payment blocks).
    void SetPlain(bool plain);

    void SetAmount(Money amount);
    std::optional<Money> Amount() const;  // an empty field is zero; none for a refused text
    Money Value() const { return Amount().value_or(Money()); }
    bool HoldsAmount() const { return Amount().has_value(); }
    QString Refusal() const;  // the message about a refused text; empty otherwise

    // The first field under a window whose text is refused (none: nullptr).
    static TzunAmountEdit* FirstInvalid(QWidget* window);
    // Shows the message about that field and puts the focus on it; false when there was none.
    static bool RefuseInvalid(QWidget* window);

Q_SIGNALS:
    // The amount read from the field changed (a refused text reads as zero).
    void amountChanged(Money amount);

private:
    QString TextOf(Money amount) const;
    void ShowState();
    TypedAmount Typed() const { return ParseTypedAmount(text(), rules_); }

    QString caption_ = QStringLiteral("Kwota");
    AmountRules rules_;
    bool framed_ = false;
    bool plain_ = false;
    Money set_;          // the amount last set, with its ten-thousandths
    QString setText_;    // the text shown for it
    Money lastValue_;
};
