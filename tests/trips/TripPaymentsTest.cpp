#include "TripFixtures.h"

#include "TestRoot.h"
#include "payments/Journal.h"
#include "platform/Errors.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "trips/TripPayments.h"
#include "trips/TripTitles.h"

#include <QFile>
#include <optional>

namespace {
// What a payment window was opened with.
struct Opened {
    bool transfer = false;
    TDane payer, recipient;
    QString title;
    Money amount;
    double date = 0;
    bool kw = false;
};

class TripPaymentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        CloseAllBases();
        ClearRecordClasses();
        RegisterStorageRecordClasses();
        RegisterPaymentsModule();
        ForgetBasePaths();
        for (const char* name : {"Dziennik Formika.dat", "Plan Formika.dat", "Raport kasowy.dat"}) {
            QFile empty(DataFolder() + QString::fromUtf8(name));
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            empty.write(QByteArray(6, '\0'));
        }
        SetTripPaymentWindows(
            [this](const TDane& payer, const TDane& recipient, const QString& title, Money amount, double date) {
                opened = Opened{true, payer, recipient, title, amount, date, false};
                return answer;
            },
            [this](const TDane& issuer, const TDane& client, const QString& title, Money amount, double date,
                   bool kw) {
                opened = Opened{false, issuer, client, title, amount, date, kw};
                return answer;
            });
    }
    void TearDown() override
    {
        SetTripPaymentWindows({}, {});
        CloseAllBases();
    }

    // A trip with the advance granted and the settlement's balance.
    static std::unique_ptr<TDelegacja> Trip(Money advance, Money toPay, Money toReturn)
    {
        auto trip = SampleTrip();
        trip->SetZaliczkaUdzielona(advance);
        trip->SetDoWyplaty(toPay);
        trip->SetDoZwrotu(toReturn);
        return trip;
    }

    std::optional<Opened> opened;
    bool answer = true;
};
}  // namespace

TEST_F(TripPaymentsTest, EachOperationTakesItsAmountTitleAndKind)
{
    struct Case {
        TripPayment payment;
        Money amount;
        const char* prefix;
        bool transfer;
        bool kw;
    };
    const auto trip = Trip(Zl(300), Zl(45, 50), Zl(100));
    const Case cases[] = {
        {TripPayment::TransferAdvance, Zl(300), "", true, false},
        {TripPayment::TransferRefund, Zl(45, 50), "zwrot kosztów ", true, false},
        {TripPayment::SlipReturnOfAdvance, Zl(100), "zwrot zaliczki ", false, false},
        {TripPayment::SlipPayoutOfAdvance, Zl(300), "wypłata zaliczki ", false, true},
        {TripPayment::SlipPayoutOfRefund, Zl(45, 50), "wypłata zwrotu kosztów ", false, true},
    };
    for (const Case& c : cases) {
        opened.reset();
        ASSERT_TRUE(PayTrip(*trip, c.payment)) << c.prefix;
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->transfer, c.transfer) << c.prefix;
        EXPECT_EQ(opened->kw, c.kw) << c.prefix;
        EXPECT_EQ(opened->amount, c.amount) << c.prefix;
        EXPECT_EQ(opened->title, QString::fromUtf8(c.prefix) + PaymentTitle(*trip));
        EXPECT_EQ(opened->payer.Nazwa, trip->Pracodawca.Nazwa);
        EXPECT_EQ(opened->recipient.Nazwa, trip->Pracownik.Nazwa);
        EXPECT_EQ(opened->date, Day(2024, 3, 15));
    }
    answer = false;
    EXPECT_FALSE(PayTrip(*trip, TripPayment::SlipPayoutOfRefund));  // the window was cancelled
}

TEST_F(TripPaymentsTest, ZeroAmountsRefuseWithTheirMessages)
{
    struct Case {
        Money advance, toPay, toReturn;
        TripPayment payment;
        const char* message;
    };
    const Case cases[] = {
        // Settled even: advance 500 zł, costs 500 zł.
        {Zl(500), Zl(0), Zl(0), TripPayment::TransferRefund, "Nie ma zwrotu kosztów w tej delegacji!"},
        {Zl(500), Zl(0), Zl(0), TripPayment::SlipPayoutOfRefund, "Nie ma zwrotu kosztów do wypłaty w tej delegacji!"},
        {Zl(500), Zl(0), Zl(0), TripPayment::SlipReturnOfAdvance, "Nie ma zaliczki do zwrotu w tej delegacji!"},
        {Zl(0), Zl(10), Zl(0), TripPayment::TransferAdvance, "Nie ma zaliczki do wypłaty w tej delegacji!"},
        {Zl(0), Zl(10), Zl(0), TripPayment::SlipPayoutOfAdvance, "Nie ma zaliczki do wypłaty w tej delegacji!"},
        // Less than half a grosz is nothing to pay.
        {Zl(0), Money::FromUnits(49), Zl(0), TripPayment::TransferRefund, "Nie ma zwrotu kosztów w tej delegacji!"},
    };
    for (const Case& c : cases) {
        const auto trip = Trip(c.advance, c.toPay, c.toReturn);
        opened.reset();
        try {
            PayTrip(*trip, c.payment);
            ADD_FAILURE() << c.message;
        } catch (const ZunError& e) {
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.message))) << e.Text().toStdString();
        }
        EXPECT_FALSE(opened.has_value()) << c.message;
    }
    const auto grosz = Trip(Zl(0), Money::FromUnits(50), Zl(0));
    EXPECT_EQ(TripPaymentOf(*grosz, TripPayment::TransferRefund).amount, Zl(0, 1));
}

TEST_F(TripPaymentsTest, PayingTheSameAmountAgainAsksFirst)
{
    const auto trip = Trip(Zl(0), Zl(120), Zl(0));
    const TripPaymentData data = TripPaymentOf(*trip, TripPayment::SlipPayoutOfRefund);
    ASSERT_NE(AddJournalEntryByValue(8, &trip->Pracodawca, &trip->Pracownik, data.title, "KW/1/2024", data.amount,
                                     Day(2024, 3, 14)),
              nullptr);
    Script().No();
    EXPECT_FALSE(PayTrip(*trip, TripPayment::SlipPayoutOfRefund));
    EXPECT_FALSE(opened.has_value());
    EXPECT_TRUE(Script().Texts().last().contains("Czy na pewno chcesz zapłacić jeszcze raz?"));
    Script().Yes();
    EXPECT_TRUE(PayTrip(*trip, TripPayment::SlipPayoutOfRefund));
    EXPECT_TRUE(opened.has_value());
    // The refund by transfer after the KW asks as well, naming the slip.
    Script().No();
    EXPECT_FALSE(PayTrip(*trip, TripPayment::TransferRefund));
    EXPECT_TRUE(Script().LastText().contains("KW KW/1/2024 z 14-03-2024, \"" + data.title + "\" na kwotę 120,00 zł."))
        << Script().LastText().toStdString();
    // Another amount of the same trip does not ask.
    const auto other = Trip(Zl(0), Zl(121), Zl(0));
    opened.reset();
    EXPECT_TRUE(PayTrip(*other, TripPayment::TransferRefund));
    EXPECT_TRUE(opened.has_value());
}

TEST_F(TripPaymentsTest, WithoutItsWindowAnOperationIsNotOffered)
{
    SetTripPaymentWindows({}, [](const TDane&, const TDane&, const QString&, Money, double, bool) { return true; });
    EXPECT_FALSE(CanPayTrip(TripPayment::TransferRefund));
    EXPECT_TRUE(CanPayTrip(TripPayment::SlipPayoutOfRefund));
    const auto trip = Trip(Zl(0), Zl(120), Zl(0));
    EXPECT_FALSE(PayTrip(*trip, TripPayment::TransferRefund));
}
