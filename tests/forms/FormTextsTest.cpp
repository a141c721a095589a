// What the payment forms write: amounts, titles and account numbers by the print options.
#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "forms/TransferChecks.h"
#include "persons/TDane.h"
#include "platform/Errors.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSettingsStore.h"
#include "forms/PaymentPrintOptions.h"

#include <gtest/gtest.h>

TEST(FormTextsTest, AmountInFiguresByKindFromOneRoundedValue)
{
    struct Case {
        int kind;
        qint64 units;
        const char* expected;
    };
    const Case cases[] = {
        {26, 500, "0,05"},             // five grosze: 0 złote, grosze 05
        {1, 500, "=0,05="},
        {4, 500, "=0,05="},
        {27, 129960, "13,00"},         // 12,9960 zł is 13,00 zł, never "12,100"
        {28, 123456789, "12345,68"},   // no grouping, the decimal comma
        {6, 120500, "PLN =12,05="},
        {7, 120500, "zł = 12,05 ="},
        {31, 120500, "PLN 12,05"},
        {10, 12345000, "1 234,50 zł"},
        {26, 100000000000LL, "10000000,00"},  // beyond a million: still whole grosze
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiguresForKind(c.kind, Money::FromUnits(c.units)), QString::fromUtf8(c.expected)) << c.kind;
}

TEST(FormTextsTest, AmountInWordsByKind)
{
    EXPECT_EQ(WordsForKind(26, Money::FromUnits(1234500)), "jed*dwa*trz*zł*czt*pie*gr");
    EXPECT_EQ(WordsForKind(26, Money::FromUnits(129960)), "jed*trz*zł*zer*zer*gr");
    EXPECT_EQ(WordsForKind(7, Money::FromUnits(1234500)), "sto dwadzieścia trzy 45/100");
    // Without grosze in words: the digit form with the grosze as a fraction.
    EXPECT_EQ(DepositWords(Money::FromUnits(1234500), true), "jed*dwa*trz*zł*45/100");
    EXPECT_EQ(DepositWords(Money::FromUnits(70000), false), "sie*zł*zer*zer*gr");
}

TEST(FormTextsTest, TitleSplitsIntoTwoLinesOfFifty)
{
    const QString fifty(50, 'a');
    const QString words = "Faktura VAT numer 123/2024 za usługi transportowe w marcu oraz kwietniu";  // 71
    struct Case {
        QString title, first, second;
    };
    const Case cases[] = {
        {fifty, fifty, ""},
        {fifty + "b", fifty, "b"},                                  // no blank: cut hard
        {words, words.left(words.left(51).lastIndexOf(' ')), words.mid(words.left(51).lastIndexOf(' ') + 1)},
        {"ab " + QString(60, 'c'), "ab " + QString(47, 'c'), QString(13, 'c')},  // the rest would not fit
        {QString(120, 'x'), QString(50, 'x'), QString(50, 'x')},    // beyond 100 the rest is not printed
    };
    for (const Case& c : cases) {
        const TitleLines lines = SplitFormTitle(c.title);
        EXPECT_EQ(lines.first, c.first) << c.title.toStdString();
        EXPECT_EQ(lines.second, c.second) << c.title.toStdString();
        EXPECT_LE(lines.first.size(), 50);
    }
}

TEST(FormTextsTest, AccountsByThePrintOptions)
{
    PrintSettings o = DefaultPrintSettings();
    const QString typed[] = {"27114020040000300201355387", "27 1140 2004 0000 3002 0135 5387",
                             "PL27 1140-2004-0000-3002-0135-5387"};
    for (const QString& account : typed)
        EXPECT_EQ(LayoutFormAccount(account, o).text, "27 1140 2004 0000 3002 0135 5387") << account.toStdString();
    o.ibanGroupsOf4 = false;
    o.ibanContinuous = true;
    EXPECT_EQ(LayoutFormAccount(typed[1], o).text, "27114020040000300201355387");
    o.ibanContinuous = false;
    EXPECT_EQ(LayoutFormAccount(typed[1], o).text, "27 11402004 0000 3002 0135 5387");
    o.accountOldSplit = true;
    const FormAccount split = LayoutFormAccount(typed[1], o);
    EXPECT_TRUE(split.oldSplit);
    EXPECT_EQ(split.checkDigits, "27");
    EXPECT_EQ(split.sortCode, "11402004");
    EXPECT_EQ(split.accountPart, "0000300201355387");
    // The older form (sort number, a dash, the account) is written as typed.
    o.accountOldSplit = false;
    const FormAccount older = LayoutFormAccount("10901014-123456", o);
    EXPECT_TRUE(older.olderForm);
    EXPECT_EQ(older.text, "10901014-123456");
}

TEST(FormTextsTest, ConfirmationAccountAndAddressLine)
{
    EXPECT_EQ(ConfirmationAccountText(QString::fromUtf8("10901014-12—34  56")),
              QString::fromUtf8("10901014– 12–34 56"));
    TDane d;
    EXPECT_EQ(FormAddressLine(d), "");
    d.Miasto = "Łódź";
    EXPECT_EQ(FormAddressLine(d), QString::fromUtf8(",  Łódź"));
    d.Adres = "Piotrkowska 1";
    d.Kod = "90-001";
    EXPECT_EQ(FormAddressLine(d), QString::fromUtf8("Piotrkowska 1, 90-001 Łódź"));
}

TEST(FormTextsTest, TransfersAreCheckedBeforeAnythingIsPrinted)
{
    EXPECT_TRUE(IsUsableAccount("27 1140 2004 0000 3002 0135 5387"));
    EXPECT_TRUE(IsUsableAccount("10901014-123456"));
    EXPECT_FALSE(IsUsableAccount("27 1140 2004 0000 3002 0135 5388"));  // wrong check digits
    EXPECT_FALSE(IsUsableAccount("12345"));
    EXPECT_THROW(CheckRecipientAccount(""), ZunError);
    EXPECT_THROW(CheckRecipientAccount("27 1140 2004 0000 3002 0135 5388"), ZunError);
    EXPECT_NO_THROW(CheckFormTitle(QString(100, 'a')));
    try {
        CheckFormTitle(QString(101, 'a'));
        FAIL() << "a title of 101 characters fits no form";
    } catch (const ZunError& e) {
        EXPECT_TRUE(e.Text().startsWith(QString::fromUtf8("%Treść pola TYTUŁEM została obcięta do 100 znaków")));
    }
}

TEST(FormTextsTest, AmountsThatFormsCannotWriteAreRefusedNeverCut)
{
    struct Case {
        qint64 units;
        bool printAmount;
        bool refused;
    };
    const Case cases[] = {
        {9999999999900, true, false},    // 999999999,99: twelve characters, the boxes full
        {10000000000000, true, true},    // 1000000000,00 needs thirteen
        {10000000000000, false, false},  // not printed, nothing to cut
        {-100, true, true},              // -0,01
        {-100, false, true},             // negative even when the amount is not printed
        {-49, true, false},              // rounds to 0,00
        {0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        PaymentPrintData p;
        p.amount = Money::FromUnits(c.units);
        p.printAmount = c.printAmount;
        if (c.refused)
            EXPECT_THROW(CheckFormAmount(p), ZunError);
        else
            EXPECT_NO_THROW(CheckFormAmount(p));
    }
}

TEST(FormTextsTest, IdentifiersKeepTheirLettersUnlessTheyAreNumbers)
{
    struct Case {
        QChar type;
        QString identifier, printed;
    };
    const Case cases[] = {
        {'N', "123-456-32-18", "1234563218"},
        {'R', "REGON 123456785", "123456785"},
        {'P', "440514 01359", "44051401359"},
        {'1', "abc 123456", "ABC123456"},
        {'2', "za-1234567", "ZA1234567"},
        {'n', "123 456 32 18", "1234563218"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormIdentifier(c.type, c.identifier), c.printed) << c.identifier.toStdString();
}

TEST(PaymentOptionsTest, OptionsWindowRoundTripThroughTheStore)
{
    CreateRoleFonts();
    ForgetPrintSettingsLoaded();
    LoadPrintSettings();
    PaymentOptionsValues v = ReadPaymentOptions();
    ASSERT_EQ(v.switches.size(), PaymentOptionSwitches().size());
    ASSERT_EQ(v.offsetsXmm.size(), SectionOffsetFields().size());
    for (double mm : v.offsetsXmm)
        EXPECT_EQ(mm, 0.0);
    v.switches.fill(true);
    v.offsetsXmm[0] = 1.5;       // O2 upper section
    v.offsetsYmm[0] = -2.34;     // one decimal is kept
    v.offsetsXmm[8] = 200;       // continuous paper: at most 150 mm
    v.offsetsYmm[4] = 3.0;       // O4 lower-left... the fifth field is "lewy górny"
    v.fillSize = 99;
    ApplyPaymentOptions(v);
    EXPECT_EQ(CornerOffset("PrzesunieciePN.PG"), QPoint(15, -23));
    EXPECT_EQ(CurrentPrintSettings().continuousOffsetX, 1500);
    EXPECT_EQ(CurrentPrintSettings().Font(FontRole::CzerwoneDruki).color, QColor(Qt::black));
    EXPECT_EQ(CurrentPrintSettings().Font(FontRole::CzerwoneDrukiOpis).color, QColor(Qt::red));

    // Read anew, as at the next start.
    CreateRoleFonts();
    ForgetPrintSettingsLoaded();
    LoadPrintSettings();
    const PaymentOptionsValues back = ReadPaymentOptions();
    EXPECT_EQ(back.switches, v.switches);
    EXPECT_DOUBLE_EQ(back.offsetsXmm[0], 1.5);
    EXPECT_DOUBLE_EQ(back.offsetsYmm[0], -2.3);
    EXPECT_DOUBLE_EQ(back.offsetsXmm[8], 150.0);
    EXPECT_DOUBLE_EQ(back.offsetsYmm[4], 3.0);
    EXPECT_EQ(back.fillSize, kFillSizeMax);
    EXPECT_EQ(CornerOffset("Przesuniecie.LG"), QPoint(0, 30));
}

TEST(PaymentOptionsTest, CommandLineOptionAssignments)
{
    CreateRoleFonts();
    QString error;
    EXPECT_TRUE(SetPaymentPrintOption("drukujx=on", error));
    EXPECT_TRUE(CurrentPrintSettings().printX);
    EXPECT_TRUE(SetPaymentPrintOption("IBANdzielonyCo4=off", error));
    EXPECT_FALSE(CurrentPrintSettings().ibanGroupsOf4);
    EXPECT_FALSE(SetPaymentPrintOption("Nieznana=on", error));
    EXPECT_EQ(error, "Nieznana opcja wydruku: Nieznana");
    EXPECT_FALSE(SetPaymentPrintOption("DrukujX", error));
}
