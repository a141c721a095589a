// Social-insurance payments: the block, the window's arithmetic and checks, printing and recording.
#include "persons/NumberChecks.h"
#include "PrintingJournalFixture.h"

#include "ScriptedDialogs.h"
#include "forms/PrintDispatcher.h"
#include "forms/ZusPayment.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferExport.h"
#include "platform/Errors.h"
#include "platform/RootFolder.h"
#include "printing/PrintJob.h"
#include "storage/ZunList.h"

#include <QFile>

namespace {
constexpr const char* kValidPesel = "44051401359";
constexpr const char* kValidRegon = "123456785";
constexpr const char* kPayerNrs = "27 6000 0002 0260 0052 6000 1246";  // ends in the payer's NIP 5260001246

class ZusPaymentTest : public PrintingJournalTest {
protected:
    static ZusPaymentForm Form()
    {
        ZusPaymentForm f = NewZusPaymentForm();
        TDane payer = SampleIssuer();
        payer.Regon = kValidRegon;
        payer.Konto = "61 1090 1014 0000 0712 1981 2874";
        SetZusPayer(f, &payer);
        f.base = Zl(1000);
        RecalculateZus(f);
        f.year = 2002;
        f.month = 9;
        return f;
    }
    static QString Refusal(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const ZunError& e) {
            return e.Text();
        }
        return {};
    }
};
}  // namespace

TEST(ZusPaymentBlockTest, EncodesEveryFieldAtItsOffsetAndReadsItBack)
{
    ZusPaymentBlock b;
    b.amounts = {"365,90", "", "24,50"};
    b.words = {"trz*sze*pie*zł*dzi*zer*gr", "", "dwa*czt*zł*pie*zer*gr"};
    b.idType = 'P';
    b.identifier = kValidPesel;
    b.paymentType = 'S';
    b.declaration = "01";
    b.period = "200209";
    const QByteArray bytes = b.Encode();
    ASSERT_EQ(bytes.size(), 225);
    EXPECT_EQ(bytes.mid(0, 7), QByteArray("\x06" "365,90"));
    EXPECT_EQ(bytes.at(13), '\0');  // nothing for account 52
    EXPECT_EQ(bytes.mid(26, 6), QByteArray("\x05" "24,50"));
    EXPECT_EQ(quint8(bytes.at(39)), 25);
    EXPECT_EQ(bytes.at(147), 'P');
    EXPECT_EQ(bytes.mid(148, 12), QByteArray("\x0b") + kValidPesel);
    EXPECT_EQ(bytes.at(163), 'S');
    EXPECT_EQ(bytes.mid(164, 3), QByteArray("\x02" "01"));
    EXPECT_EQ(bytes.mid(167, 7), QByteArray("\x06" "200209"));
    EXPECT_EQ(bytes.mid(174), QByteArray(225 - 174, '\0'));
    const ZusPaymentBlock back = ZusPaymentBlock::Decode(bytes);
    EXPECT_EQ(back.amounts, b.amounts);
    EXPECT_EQ(back.words, b.words);
    EXPECT_EQ(back.idType, QChar('P'));
    EXPECT_EQ(back.identifier, b.identifier);
    EXPECT_EQ(back.period, "200209");
    EXPECT_EQ(back.Total(), Zl(390, 40));
}

TEST(ZusPaymentBlockTest, DamagedOrShortBlocksReadWithoutOverrunning)
{
    QByteArray bytes(225, '\0');
    bytes[0] = char(200);  // a length beyond the field
    bytes[167] = char(60);
    const ZusPaymentBlock b = ZusPaymentBlock::Decode(bytes);
    EXPECT_LE(b.amounts[0].size(), 12);
    EXPECT_LE(b.period.size(), 6);
    EXPECT_EQ(b.idType, QChar(' '));  // a zero byte reads as a blank
    const ZusPaymentBlock empty = ZusPaymentBlock::Decode(QByteArray(10, '\x05'));
    EXPECT_TRUE(empty.period.isEmpty());
}

TEST(ZusPaymentBlockTest, AmountsAreReadInEveryStoredForm)
{
    const struct {
        const char* text;
        qint64 grosze;
    } cases[] = {{"223,11", 22311}, {"223.11", 22311}, {"223,11 zł", 22311}, {"1 234,56 zł", 123456},
                 {" 5,00", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ReadZusAmount(QString::fromUtf8(c.text)).has_value());
        EXPECT_EQ(*ReadZusAmount(QString::fromUtf8(c.text)), Money::FromGrosze(c.grosze));
    }
    EXPECT_FALSE(ReadZusAmount("").has_value());
    EXPECT_FALSE(ReadZusAmount("abc").has_value());
    EXPECT_EQ(ZusAmountText(Money::FromUnits(2231149)), "223,11");
}

TEST_F(ZusPaymentTest, BaseAndPercentagesGiveTheAmountsRoundedToGrosze)
{
    ZusPaymentForm f = Form();
    EXPECT_EQ(f.amounts[0], Zl(365, 90));
    EXPECT_EQ(f.amounts[1], Zl(77, 50));
    EXPECT_EQ(f.amounts[2], Zl(24, 50));
    EXPECT_EQ(ZusAmountTotalText(f), QString::fromUtf8("<p align=\"alRight\">razem: <b>467,90 zł</b>"));
    EXPECT_EQ(ZusPercentTotalText(f), "<p align=\"alCenter\">razem 46,79%");
    for (const auto& [percent, text] : {std::pair{36.59, "36,59"}, {7.75, "7,75"}, {0.0, "0,00"}, {19.5, "19,50"}})
        EXPECT_EQ(ZusPercentText(percent), text);
    // A base whose products have fractions of a grosz: the amounts are whole grosze, so the journal's
    // sum and the form's figures agree.
    f.base = Money::FromUnits(12345678);  // 1234,5678 zł
    RecalculateZus(f);
    for (const Money m : f.amounts)
        EXPECT_EQ(m.Units() % Money::kUnitsPerGrosz, 0);
    EXPECT_EQ(f.amounts[0], Zl(451, 73));  // 451,7271 rounds up
    f.checked[2] = false;
    RecalculateZus(f);
    EXPECT_EQ(f.amounts[2], Money());
}

TEST_F(ZusPaymentTest, TypedAmountSetsTheBaseAndTheOthersFollow)
{
    ZusPaymentForm f = Form();
    f.checked[0] = false;
    TypeZusAmount(f, 0, Zl(400));
    EXPECT_TRUE(f.checked[0]);
    EXPECT_EQ(f.amounts[0], Zl(400));
    EXPECT_NEAR(f.base.ToDouble(), 400 / 0.3659, 0.0001);
    EXPECT_EQ(f.amounts[1], Zl(84, 72));  // 1093,19... × 7.75 %
    EXPECT_EQ(f.amounts[2], Zl(26, 78));
    // Without automatic recalculation nothing but the typed amount changes.
    f.autoRecalc = false;
    TypeZusAmount(f, 1, Zl(10));
    EXPECT_EQ(f.amounts[0], Zl(400));
    EXPECT_EQ(f.amounts[1], Zl(10));
    EXPECT_EQ(f.amounts[2], Zl(26, 78));
}

TEST_F(ZusPaymentTest, ChecksStopWithTheirMessages)
{
    const struct {
        const char* what;
        std::function<void(ZusPaymentForm&)> change;
        const char* message;
    } cases[] = {
        {"no payer", [](ZusPaymentForm& f) { SetZusPayer(f, nullptr); }, "Musisz wybrać użytkownika"},
        {"bad NIP", [](ZusPaymentForm& f) { f.payer.NIP = "123"; }, "Musisz podać NIP płatnika!"},
        {"bad REGON", [](ZusPaymentForm& f) { f.payer.Regon = "123456789"; },
         "Musisz podać identyfikator uzupełniający!"},
        {"no identifier", [](ZusPaymentForm& f) { f.idType = '1'; }, "Musisz podać identyfikator uzupełniający!"},
        {"nothing checked", [](ZusPaymentForm& f) { f.checked = {false, false, false}; },
         "Wybierz przynajmniej jeden z rodzajów składek ZUS!"},
        {"checked with zero", [](ZusPaymentForm& f) { f.amounts[1] = Money(); },
         "Wpisz kwotę składek na poszczególne konta!"},
        {"below a grosz", [](ZusPaymentForm& f) { f.amounts[1] = Money::FromUnits(40); },
         "Wpisz kwotę składek na poszczególne konta!"},
        {"negative", [](ZusPaymentForm& f) { f.amounts[2] = -Zl(5); },
         "Kwota składek na konto 53 musi być większa od zera!"},
        {"too long", [](ZusPaymentForm& f) { f.amounts[0] = Zl(1000000000); },
         "Kwota składek na konto 51 nie mieści się w 12 kratkach formularza!"},
        {"cash words too long",
         [](ZusPaymentForm& f) {
             f.cash = true;
             f.amounts[0] = Zl(123456);
         },
         "Kwota słownie na konto 51 nie mieści się"},
        {"month", [](ZusPaymentForm& f) { f.month = 13; }, "Podaj okres"},
        {"declaration", [](ZusPaymentForm& f) { f.declaration = 100; }, "Numer deklaracji"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZusPaymentForm f = Form();
        c.change(f);
        EXPECT_TRUE(Refusal([&] { CheckZusPayment(f); }).contains(QString::fromUtf8(c.message)));
    }
    ZusPaymentForm f = Form();
    f.amounts[0] = Zl(999999999, 99);  // the largest amount the boxes hold
    EXPECT_TRUE(Refusal([&] { CheckZusPayment(f); }).isEmpty());
}

TEST_F(ZusPaymentTest, PayerWithoutRegonButWithPeselIsPreselectedPesel)
{
    ZusPaymentForm f = Form();
    TDane payer = SampleIssuer();
    payer.PEsel = kValidPesel;
    SetZusPayer(f, &payer);
    EXPECT_EQ(f.idType, QChar('P'));
    EXPECT_TRUE(ZusIdentifierAccepted(f));
    payer.PEsel = "44051401358";
    SetZusPayer(f, &payer);
    EXPECT_FALSE(ZusIdentifierAccepted(f));
    payer.PEsel.clear();
    payer.Paszport = "ab 123456";
    SetZusPayer(f, &payer);
    EXPECT_EQ(f.idType, QChar('2'));
    EXPECT_EQ(f.Identifier(), "ab 123456");
}

TEST_F(ZusPaymentTest, BlockHoldsOnlyTheAccountsThatEnterIt)
{
    ZusPaymentForm f = Form();
    f.checked[1] = false;
    f.amounts[1] = Zl(77, 50);  // typed with automatic recalculation off: not paid, not counted
    const ZusPaymentBlock b = BuildZusBlock(f);
    EXPECT_EQ(b.amounts[0], "365,90");
    EXPECT_TRUE(b.amounts[1].isEmpty());
    EXPECT_TRUE(b.words[1].isEmpty());
    EXPECT_EQ(b.amounts[2], "24,50");
    EXPECT_EQ(b.words[2], QString::fromUtf8("dwa*czt*zł*pie*zer*gr"));
    EXPECT_EQ(b.period, "200209");
    EXPECT_EQ(b.declaration, "01");
    EXPECT_EQ(b.idType, QChar('R'));
    EXPECT_EQ(b.identifier, kValidRegon);
    EXPECT_EQ(ZusEntryTitle(f), "200209 01");
    EXPECT_EQ(ZusTotal(f), Zl(390, 40));
}

TEST_F(ZusPaymentTest, PrintedPaymentIsRecordedOnceWithTheSumOfTheBlock)
{
    ZusPaymentForm f = Form();
    f.checked[1] = false;
    RecalculateZus(f);
    AnswerPrint();
    ASSERT_TRUE(CompleteZusPayment(f));
    ASSERT_EQ(JournalBase().Count(), 1);
    auto* e = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(e->Kind(), 25);
    EXPECT_EQ(e->Title(), "200209 01");
    EXPECT_EQ(e->Number(), "200209 01");
    EXPECT_EQ(e->Amount(), Zl(390, 40));
    EXPECT_EQ(e->Recipient.id, "ZUS");
    EXPECT_EQ(e->Issuer.Nazwa, SampleIssuer().Nazwa);
    EXPECT_TRUE(e->PrintAmount());
    EXPECT_FALSE(e->PrintDate());
    EXPECT_EQ(ZusPaymentBlock::Decode(e->PaymentBlock).Total(), e->Amount());
    EXPECT_EQ(printer_->PageCount(), 2);  // accounts 51 and 53, a page each
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 1);
}

TEST_F(ZusPaymentTest, PreviewRecordsNothing)
{
    AnswerPreview();
    EXPECT_TRUE(CompleteZusPayment(Form()));
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(ZusPaymentTest, StoredPaymentPrintsAgainFromItsBlock)
{
    AnswerPrint();
    ASSERT_TRUE(CompleteZusPayment(Form()));
    auto* e = JournalBase().GetAs<TDziennikItem>(0);
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(*e));
    EXPECT_EQ(printer_->PageCount(), 3);
    EXPECT_EQ(JournalBase().Count(), 1);  // the journal's own entry stays where it is
}

TEST_F(ZusPaymentTest, ContributionAccountMustBeZusAndThePayers)
{
    const TDane payer = SampleIssuer();
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount(kPayerNrs, payer); }).isEmpty());
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount("27 6000 0002 0260 0052 6000 1247", payer); }).contains("26 cyfr"));
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount("61 1090 1014 0000 0712 1981 2874", payer); }).contains("60000002"));
    // Digits 11-13 must be 026: 60 6000 0002 0270 ... has right check digits for "027".
    const QString bban = "600000020270005260001246";
    const QString wrongFixed = QString("%1").arg(98 - IbanRemainder("PL00" + bban), 2, 10, QChar('0')) + bban;
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount(wrongFixed, payer); }).contains("od 11. do 13. muszą być 026"));
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount("PL74600000020260005260250995", payer); }).contains("26 cyfr"));
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount("86600000020260001234567890", payer); }).contains("NIP"));
    TDane withoutNip = payer;
    withoutNip.NIP.clear();
    EXPECT_TRUE(Refusal([&] { CheckZusNrsAccount("86600000020260001234567890", withoutNip); }).isEmpty());
}

TEST_F(ZusPaymentTest, OneTransferToTheContributionAccountPrintsOnTheTransferForm)
{
    ZusPaymentForm f = Form();
    AnswerPrint();
    ASSERT_TRUE(CompleteZusNrsTransfer(f, {kPayerNrs, 26, {}, false}));
    ASSERT_EQ(JournalBase().Count(), 1);
    auto* e = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(e->Kind(), 26);
    EXPECT_EQ(e->Amount(), Zl(467, 90));
    EXPECT_EQ(e->Recipient.Nazwa, QString::fromUtf8("Zakład Ubezpieczeń Społecznych"));
    EXPECT_EQ(e->Recipient.Konto, "27600000020260005260001246");
    EXPECT_EQ(e->Title(), QString::fromUtf8("Składki ZUS za 09/2002"));
}

TEST_F(ZusPaymentTest, OneTransferToTheContributionAccountGoesToElixirOAsAnOrdinaryTransfer)
{
    ZusPaymentForm f = Form();
    const QString path = RootFolder() + "/zus.xir";
    Script().Answer(path);
    ASSERT_TRUE(CompleteZusNrsTransfer(f, {kPayerNrs, 26, "składki 09/2002", true}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(file.readAll()).trimmed();
    EXPECT_TRUE(line.startsWith("110,")) << line.toStdString();
    EXPECT_TRUE(line.contains(",46790,")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"27600000020260005260001246\"")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("\"51\"")) << line.toStdString();
    EXPECT_EQ(JournalBase().Count(), 1);
}

TEST_F(ZusPaymentTest, PlannedPaymentPrintedAgainMovesToTheJournalAsTheSameEntry)
{
    auto planned = std::make_shared<TDziennikItem>();
    planned->SetKind(13);
    planned->Issuer = SampleIssuer();
    planned->PaymentBlock = BuildZusBlock(Form()).Encode();
    planned->SetAmount(Zl(467, 90));
    TDziennikItem* entry = planned.get();
    PlanBase().Add(std::move(planned));
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(*entry));
    EXPECT_EQ(PlanBase().Count(), 0);
    ASSERT_EQ(JournalBase().Count(), 1);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0), entry);  // one object, held once
    EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 0);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 1);
}
