// The payment windows' fields hold what the payment blocks keep: the longest text stays whole, one
// character more is cut with the note beside the field.
#include "PersonsJournalFixture.h"

#include "forms/ui/TeEdytujPrzelew.h"
#include "forms/ui/TeNowyPrzelewPodatki.h"
#include "forms/ui/TeNowyPrzelewZUS.h"
#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "payments/ZusPaymentBlock.h"
#include "text/ui/LengthLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {
std::unique_ptr<QWidget> PaymentDialog(int kind)
{
    static std::shared_ptr<TDziennikItem> entry;  // outlives the dialogs of the test
    entry = std::make_shared<TDziennikItem>();
    entry->SetKind(kind);
    return std::make_unique<TeEdytujPrzelew>(*entry, TeEdytujPrzelew::Mode::Edit);
}

struct FieldLimit {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> open;
    const char* field;
    int limit;
};

const FieldLimit kFields[] = {
    {"ZUS page", [] { return PaymentDialog(25); }, "eZusIdUzup", kZusIdentifierLength},
    {"ZUS page", [] { return PaymentDialog(25); }, "eNrDekl", kZusDeclarationLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "eID", kTaxIdentifierLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "ePodatkiFormularz", kTaxSymbolLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "ePodatkiZobowiazanie", kTaxObligationLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "ePodatkiOkres", kTaxPeriodLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "eNazwaUrzedu", kTaxOfficeTextLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "eAdresUrzedu", kTaxOfficeTextLength},
    {"tax page", [] { return PaymentDialog(kTaxKindFull); }, "eKontoUrzedu", kTaxOfficeTextLength},
    {"ZUS wizard", [] { return std::make_unique<TeNowyPrzelewZUS>(); }, "eNrDekl", kZusDeclarationLength},
    {"ZUS wizard", [] { return std::make_unique<TeNowyPrzelewZUS>(); }, "ceRR", kZusPeriodLength - 2},
    {"ZUS wizard", [] { return std::make_unique<TeNowyPrzelewZUS>(); }, "ceMM", 2},
    {"tax wizard", [] { return std::make_unique<TeNowyPrzelewPodatki>(); }, "cbZobow", kTaxObligationLength},
};

QLineEdit* TextOf(QWidget& window, const char* name)
{
    if (auto* edit = window.findChild<QLineEdit*>(name))
        return edit;
    auto* combo = window.findChild<QComboBox*>(name);
    return combo ? combo->lineEdit() : nullptr;
}
}  // namespace

TEST_F(PersonsJournalTest, PaymentFieldsHoldWhatTheirBlocksKeep)
{
    for (const FieldLimit& f : kFields) {
        SCOPED_TRACE(std::string(f.window) + " " + f.field);
        const std::unique_ptr<QWidget> window = f.open();
        QLineEdit* edit = TextOf(*window, f.field);
        ASSERT_NE(edit, nullptr);
        const QString longest = QString("9").repeated(f.limit);
        edit->clear();
        edit->insert(longest);
        EXPECT_EQ(edit->text(), longest);
        EXPECT_NE(edit->toolTip(), LengthCutNote(f.limit));
        edit->clear();
        edit->insert(longest + "8");
        EXPECT_EQ(edit->text(), longest);
        EXPECT_EQ(edit->toolTip(), LengthCutNote(f.limit));
    }
}
