#pragma once
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Ordering the pre-printed forms ("Formularze do nadruku"): five kinds of form, each in one of the
// quantities offered, their total, and the order text handed to the sending function.

struct OrderedFormKind {
    QString caption;      // "Przelew ogólny ze skróconym potwierdzeniem", ...
    QString description;  // what the form is like
    QString orderLine;    // "przelew skrócony: ", ...
};
const QList<OrderedFormKind>& OrderedFormKinds();

// The quantity choices of every kind: "-" (none), 100, 200, 500, 1000 pieces, "więcej? zadzwoń!".
QStringList FormQuantityChoices();
inline constexpr int kFormQuantityCount = 6;
// The price of a kind in a quantity (the maker's price list); zero for "-" and for "więcej?".
Money FormOrderPrice(int kind, int quantity);

// The chosen quantity of each kind, by index of FormQuantityChoices.
using FormsOrderChoice = QList<int>;
Money FormsOrderTotal(const FormsOrderChoice& choice);
// The order as plain text: one line per chosen kind, a rule and "- " with the total. Raises
// "Wybierz któryś z wariantów przelewu!" when nothing is chosen.
QString FormsOrderText(const FormsOrderChoice& choice);

// The sending function of the online services: the order text and its total; true when the order
// was handed over. Without one installed, the order goes to the user's mail program, addressed to
// the maker's order desk.
using FormsOrderSender = std::function<bool(const QString& text, Money total)>;
void SetFormsOrderSender(FormsOrderSender sender);
bool SendFormsOrder(const QString& text, Money total);
// The message the mail program gets when no sender is installed.
QString FormsOrderMailUrl(const QString& text, Money total);
