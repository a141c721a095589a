// Completing a tax payment: the page checks, the form printed, the entry recorded with the user's
// choices and the tax block, nothing recorded in preview; the micro-account on an ordinary form.
#include "PrintingJournalFixture.h"

#include "ScriptedDialogs.h"
#include "forms/TaxPaymentOrder.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "payments/TransferExport.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "storage/ZunList.h"

#include <functional>

namespace {
class CompleteTaxPaymentTest : public PrintingJournalTest {
protected:
    static TaxPaymentOrder Order(int kind = 40)
    {
        TaxPaymentOrder o;
        o.kind = kind;
        o.payer = SampleIssuer();
        o.payer.Konto = "61 1090 1014 0000 0712 1981 2874";
        o.recipient.Nazwa = "Urząd Skarbowy Warszawa-Mokotów";
        o.recipient.Adres = "Postępu 16";
        o.recipient.Kod = "02-676";
        o.recipient.Miasto = "Warszawa";
        o.recipient.Konto = "10101010-6666-";
        o.account = "-222-2";
        o.typeLetter = 'N';
        o.identifier = "526-025-02-74";
        o.symbolLine = "VAT7: miesięczna deklaracja VAT";
        o.obligationLine = "";
        o.year = "2024";
        o.periodLine = "M02: 2. miesiąc roku - luty";
        o.amount = Zl(1002, 96);
        o.date = Day(2024, 3, 25);
        return o;
    }
    static QString Refusal(const TaxPaymentOrder& o)
    {
        try {
            CompleteTaxPayment(o);
        } catch (const ZunError& e) {
            return e.Text();
        }
        return {};
    }
};
}  // namespace

TEST_F(CompleteTaxPaymentTest, PrintedPaymentIsRecordedWithTheUsersChoices)
{
    for (const bool cash : {false, true}) {
        TaxPaymentOrder o = Order();
        o.cash = cash;
        o.printAmount = !cash;
        o.printDate = cash;
        AnswerPrint();
        const TaxPaymentResult r = CompleteTaxPayment(o);
        ASSERT_TRUE(r.printed);
        ASSERT_NE(r.entry, nullptr);
        EXPECT_EQ(r.entry->Kind(), 40);
        EXPECT_EQ(r.entry->Title(), "VAT7 24M02 ");
        EXPECT_EQ(r.entry->Cash(), cash);
        EXPECT_EQ(r.entry->PrintAmount(), !cash);
        EXPECT_EQ(r.entry->PrintDate(), cash);
        EXPECT_FALSE(r.entry->Elixir());
        EXPECT_EQ(r.entry->Amount(), Zl(1002, 96));
        EXPECT_EQ(r.entry->Recipient.Nazwa, o.recipient.Nazwa);
        const TaxPaymentBlock b = DecodeTaxBlock(r.entry->PaymentBlock);
        EXPECT_EQ(b.identifier, "5260250274");
        EXPECT_EQ(b.period, "24M02");
        EXPECT_EQ(b.account, "-222-2");
        EXPECT_EQ(b.officeAddress, QString::fromUtf8("Postępu 16, 02-676 Warszawa"));
    }
    EXPECT_EQ(JournalBase().Count(), 2);
}

TEST_F(CompleteTaxPaymentTest, PreviewRecordsNothing)
{
    AnswerPreview();
    const TaxPaymentResult r = CompleteTaxPayment(Order(37));
    EXPECT_TRUE(r.previewed);
    EXPECT_EQ(r.entry, nullptr);
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(CompleteTaxPaymentTest, PageChecksStopBeforeAnythingPrints)
{
    struct Case {
        const char* what;
        std::function<void(TaxPaymentOrder&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"no payer", [](TaxPaymentOrder& o) { o.payer.Nazwa.clear(); }, "Musisz podać nazwę dłużnika!"},
        {"bad NIP", [](TaxPaymentOrder& o) { o.identifier = "526-025-02-75"; }, "Wpisz prawidłowy identyfikator!"},
        {"short passport", [](TaxPaymentOrder& o) { o.typeLetter = '2'; o.identifier = "AB1"; },
         "Wpisz prawidłowy identyfikator!"},
        {"no recipient", [](TaxPaymentOrder& o) { o.recipient = TDane(); o.account.clear(); },
         "Musisz wybrać odbiorcę przelewu!!"},
        {"payer's account mistyped", [](TaxPaymentOrder& o) { o.payer.Konto = "62 1090 1014 0000 0712 1981 2874"; },
         "Numer konta płatnika nie jest prawidłowy!"},
        {"account on the transfer mistyped", [](TaxPaymentOrder& o) { o.account = "97061532183988468520586036"; },
         "Numer konta na przelewie nie jest prawidłowy!"},
        {"office's sort number mistyped", [](TaxPaymentOrder& o) { o.recipient.Konto = "10101011-6666-"; },
         "Numer konta na przelewie nie jest prawidłowy!"},
        {"micro-account of a mistyped recipient", [](TaxPaymentOrder& o) { o.kind = 26; o.account = "62109010140000071219812874"; },
         "Numer konta na przelewie nie jest prawidłowy!"},
        {"no symbol", [](TaxPaymentOrder& o) { o.symbolLine = "--"; }, "Wpisz identyfikator formularza!"},
        {"no period", [](TaxPaymentOrder& o) { o.periodLine = ": nic"; }, "Wpisz identyfikator okresu!"},
        {"two-digit year", [](TaxPaymentOrder& o) { o.year = "24"; }, "Wpisz rok!"},
        {"no year", [](TaxPaymentOrder& o) { o.year.clear(); }, "Wpisz rok!"},
        {"zero amount", [](TaxPaymentOrder& o) { o.amount = Money(); }, "większa od zera"},
        {"amount wider than the boxes", [](TaxPaymentOrder& o) { o.amount = Money::FromZlote(1000000000); },
         "nie mieści się"},
    };
    for (const Case& c : cases) {
        TaxPaymentOrder o = Order();
        c.change(o);
        EXPECT_TRUE(Refusal(o).contains(QString::fromUtf8(c.message))) << c.what << ": " << Refusal(o).toStdString();
    }
    EXPECT_EQ(JournalBase().Count(), 0);
}

// A mistyped NIP is told, and its prefix chooses no office.
TEST_F(CompleteTaxPaymentTest, PayerNipLineWarnsOfAnInvalidNip)
{
    struct Case {
        const char* nip;
        bool invalid;
        const char* line;
    };
    const Case cases[] = {
        {"12", false, "Podaj NIP!..."},
        {"123-456-32-19", true, "BŁĘDNY NIP"},
        {"1234563218", false, "Nie rozpoznałem urzędu skarbowego."},
    };
    for (const Case& c : cases) {
        const TaxPayerNipCheck check = CheckTaxPayerNip(c.nip);
        EXPECT_EQ(check.invalid, c.invalid) << c.nip;
        EXPECT_EQ(check.line, QString::fromUtf8(c.line)) << c.nip;
        EXPECT_EQ(check.office, nullptr) << c.nip;
    }
}

TEST_F(CompleteTaxPaymentTest, MicroAccountOnAnOrdinaryFormExportsAsATaxTransfer)
{
    TaxPaymentOrder o = Order(26);
    o.microAccount = true;
    o.obligationLine = "W TYM ODS.3,00 zł";
    AnswerPrint();
    const TaxPaymentResult r = CompleteTaxPayment(o);
    ASSERT_NE(r.entry, nullptr);
    EXPECT_EQ(r.entry->Kind(), 26);
    EXPECT_EQ(r.entry->Recipient.Konto, "49101000712222526025027400");
    EXPECT_EQ(r.entry->Title(), QString::fromUtf8("/TI/N5260250274/OKR/24M02/SFP/VAT7/TXT/W TYM ODS.3,00 zł"));
    EXPECT_EQ(DecodeTaxBlock(r.entry->PaymentBlock).account, "49101000712222526025027400");
    const QString line = ElixirOLine(*r.entry);
    EXPECT_TRUE(line.contains("\"/TI/N5260250274/OKR/24M02/SFP/VAT7|/TXT/W_TYM_ODS.3,00_zl||\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"49101000712222526025027400\"")) << line.toStdString();

    o.typeLetter = '2';
    o.identifier = "ABC123456";
    EXPECT_TRUE(Refusal(o).contains("Mikrorachunek"));
}
