// Tax payments: the 225-byte block, the printed texts of the wizard, the quick payments, the tax
// micro-account and the structured title, and their command-line contracts.
#include "RunCli.h"

#include "payments/TaxPayment.h"
#include "persons/NumberChecks.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Gives the program's day number for a calendar date, so expected deadlines compare as the same
// double values that the code under test returns.
double Day(int y, int m, int d) { return DayNumber(QDate(y, m, d)); }

// A fixed office whose name is 36 characters long, which is the length byte the block test
// expects; its street, postal code and city are joined in the block as one address text.
TDane Office()
{
    TDane d;
    d.Nazwa = QString::fromUtf8("Pierwszy Urząd Skarbowy w Bydgoszczy");
    d.Adres = QString::fromUtf8("ul. Wojska Polskiego 65");
    d.Kod = "85-825";
    d.Miasto = "Bydgoszcz";
    return d;
}

// Going by the offsets asserted below, the type letter sits at byte 0. Each field is a length byte
// followed by its text: identifier at 1, symbol at 16, obligation at 23, period at 45, office name
// at 53 and address at 104. The 26-digit account sits at 156, and bytes 182 to 224 stay zero.
TEST(TaxPaymentBlockTest, FieldsAtTheirOffsetsCutToTheirWidths)
{
    // The 17-digit identifier is cut to 14 and the 30-character obligation to 21, and each length
    // byte records the kept count, not the given one.
    const QByteArray b = BuildTaxBlock('N', "52602502741234567", "VAT7", QString(30, 'X'), "24M02", Office(),
                                       "49101000712222526025027400");
    ASSERT_EQ(b.size(), 225);
    EXPECT_EQ(b[0], 'N');
    EXPECT_EQ(int(b[1]), 14);
    EXPECT_EQ(b.mid(2, 14), "52602502741234");
    EXPECT_EQ(int(b[16]), 4);
    EXPECT_EQ(b.mid(17, 4), "VAT7");
    EXPECT_EQ(int(b[23]), 21);
    EXPECT_EQ(int(b[45]), 5);
    EXPECT_EQ(b.mid(46, 5), "24M02");
    // Read as unsigned so that a length byte above 127 would still compare as a positive count.
    EXPECT_EQ(int(uchar(b[53])), 36);
    EXPECT_EQ(b.mid(54, 36), ToCp1250(Office().Nazwa));
    EXPECT_EQ(FromCp1250(b.mid(105, uchar(b[104]))), QString::fromUtf8("ul. Wojska Polskiego 65, 85-825 Bydgoszcz"));
    EXPECT_EQ(b.mid(156, 26), "49101000712222526025027400");
    EXPECT_EQ(b.mid(182), QByteArray(225 - 182, '\0'));

    // Decoding recovers the cut texts, and re-encoding the decoded fields yields the identical 225
    // bytes, so the layout round-trips.
    const TaxPaymentBlock d = DecodeTaxBlock(b);
    EXPECT_EQ(d.typeLetter, 'N');
    EXPECT_EQ(d.identifier, "52602502741234");
    EXPECT_EQ(d.obligation, QString(21, 'X'));
    EXPECT_EQ(d.officeName, Office().Nazwa);
    EXPECT_EQ(EncodeTaxBlock(d), b);
}

// Ten bytes of 0xff make every length byte claim 255, past both the field width and the data, so
// decoding has to clamp each field. The identifier stays within 14 characters, and the account,
// whose offset lies beyond the tenth byte, comes back empty.
TEST(TaxPaymentBlockTest, DamagedBlockNeverReadsPastItsFields)
{
    QByteArray b(10, '\xff');  // too short, lengths beyond the widths
    const TaxPaymentBlock d = DecodeTaxBlock(b);
    EXPECT_LE(d.identifier.size(), 14);
    EXPECT_TRUE(d.account.isEmpty());
}

TEST(TaxPrintedTextsTest, PeriodSymbolObligationAndIdentifier)
{
    // The period keeps the last two digits of a four-digit year and the code before the colon of a
    // period line, so 2002 with the January line gives 02M01; a year that is not four digits gives
    // an empty text.
    EXPECT_EQ(PrintedTaxPeriod("2002", "M01: 1. miesiąc roku - styczeń"), "02M01");
    EXPECT_EQ(PrintedTaxPeriod("2002", QString::fromUtf8("R: cały rok")), "02R");
    EXPECT_EQ(PrintedTaxPeriod("2002", "D0101: pierwsza dekada stycznia"), "02D0101");
    EXPECT_EQ(PrintedTaxPeriod("02", "M01"), "") << "a 4-digit year is required";
    EXPECT_EQ(PrintedTaxPeriod("20a2", "M01"), "");

    // Symbols keep the part before the colon and drop dashes and blanks; the printed obligation is
    // cut to its first 19 characters.
    EXPECT_EQ(PrintedTaxSymbol("VAT7: miesięczna deklaracja VAT"), "VAT7");
    EXPECT_EQ(PrintedTaxSymbol("PIT-8B"), "PIT8B");
    EXPECT_EQ(PrintedTaxSymbol("VAT-7 K"), "VAT7K");
    EXPECT_EQ(PrintedTaxObligation("DEC/123/2024/ABCDEFGHIJ: opis"), "DEC/123/2024/ABCDEF");

    // Identifiers of types N and P keep only their digits, while types 2 and 1 are upper-cased and
    // keep their letters, losing only separators.
    EXPECT_EQ(PrintedTaxIdentifier('N', "526-025-02-74"), "5260250274");
    EXPECT_EQ(PrintedTaxIdentifier('P', "440514 01359"), "44051401359");
    EXPECT_EQ(PrintedTaxIdentifier('2', "abc 123456"), "ABC123456") << "passport keeps its letters";
    EXPECT_EQ(PrintedTaxIdentifier('1', "AXB-123456"), "AXB123456") << "identity card keeps its letters";

    // Changing the last NIP digit from 4 to 5 breaks its check digit, and a type 2 identifier of
    // four characters is refused.
    EXPECT_TRUE(IsValidTaxIdentifier('N', "526-025-02-74"));
    EXPECT_FALSE(IsValidTaxIdentifier('N', "526-025-02-75"));
    EXPECT_TRUE(IsValidTaxIdentifier('2', "ABC123456"));
    EXPECT_FALSE(IsValidTaxIdentifier('2', "AB12"));
}

TEST(TaxPrintedTextsTest, PeriodLinesNameTheMonths)
{
    const QStringList lines = TaxPeriodLines();
    EXPECT_EQ(lines.first(), QString::fromUtf8("R: cały rok"));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("M01: 1. miesiąc roku - styczeń")));
    EXPECT_TRUE(lines.contains("K04: 4. kwartał roku"));
    // One yearly line, four quarters, twelve months and two further lines, nineteen in all.
    EXPECT_EQ(lines.size(), 1 + 4 + 12 + 2);
}

// VAT-7 for last month falls due on the 25th of the current month, while PIT-4, PIT-5 and RYCZAŁT
// fall due on the 20th of the month after their period. A due day on a Sunday (25 August 2024) or
// on Easter Sunday and Monday (20 and 21 April 2025) moves to the next working day. This month's
// line on 31 December 2024 crosses into January 2025.
TEST(QuickTaxPaymentTest, DeadlinesFromToday)
{
    struct Case {
        const char* line;
        double today;
        double deadline;
        const char* symbol;
        const char* suffix;
    };
    const Case cases[] = {
        {"VAT-7 za ostatni miesiąc", Day(2002, 11, 10), Day(2002, 11, 25), "VAT7", "-222-2"},
        {"PIT-4 za ten miesiąc", Day(2002, 10, 3), Day(2002, 11, 20), "PIT4", "-222-3"},
        // 25 August 2024 is a Sunday
        {"VAT-7 za ostatni miesiąc", Day(2024, 8, 2), Day(2024, 8, 26), "VAT7", "-222-2"},
        // 20 April 2025 is Easter Sunday, 21 April Easter Monday
        {"PIT-5 za ostatni miesiąc", Day(2025, 4, 1), Day(2025, 4, 22), "PIT5", "-222-3"},
        {"RYCZAŁT za ten miesiąc", Day(2024, 12, 31), Day(2025, 1, 20), "PPE", "-222-3"},
    };
    for (const Case& c : cases) {
        const TSzybkaPlatnoscPodatki p = QuickTaxPayment(QString::fromUtf8(c.line), c.today);
        EXPECT_TRUE(p.valid) << c.line;
        EXPECT_EQ(p.deadline, c.deadline) << c.line;
        EXPECT_EQ(p.symbol, c.symbol);
        EXPECT_EQ(p.suffix, c.suffix);
    }
    // A line of just "-" yields no payment, and eleven lines are offered in all.
    EXPECT_FALSE(QuickTaxPayment("-", Day(2024, 3, 15)).valid);
    EXPECT_EQ(QuickTaxPaymentLines().size(), 11);
}

TEST(TaxMicroAccountTest, PublishedConstruction)
{
    // LK 1010 0071 222Y and the identifier: Y = 2 and NIP + "00", Y = 1 and PESEL + "0"; the check
    // digits are those of an ordinary Polish account (ISO 13616, worked out separately).
    struct Case {
        const char* id;
        const char* account;
    };
    const Case cases[] = {
        {"526-025-02-74", "49101000712222526025027400"},
        {"1234563218", "88101000712222123456321800"},
        {"44051401359", "27101000712221440514013590"},
    };
    // Each expected account must also pass IsValidIban with the PL prefix, so its check digits are
    // verified apart from the literal expected text.
    for (const Case& c : cases) {
        const QString a = TaxMicroAccount(c.id);
        EXPECT_EQ(a, c.account) << c.id;
        EXPECT_TRUE(IsValidIban("PL" + a)) << c.id;
    }
    // An identifier whose own check digit is wrong, or an empty one, gives no account at all
    // rather than one built from bad digits.
    EXPECT_TRUE(TaxMicroAccount("1234563219").isEmpty()) << "wrong NIP check digit";
    EXPECT_TRUE(TaxMicroAccount("44051401358").isEmpty()) << "wrong PESEL check digit";
    EXPECT_TRUE(TaxMicroAccount("").isEmpty());
}

TEST(TaxTransferTitleTest, StructuredTitle)
{
    // The title joins /TI/ with the type letter and printed identifier, /OKR/ with the period and
    // /SFP/ with the symbol. /TXT/ is added only for a non-empty obligation, whose text is cut
    // here to 20 characters.
    EXPECT_EQ(TaxTransferTitle('N', "526-025-02-74", "24M02", "VAT7", ""), "/TI/N5260250274/OKR/24M02/SFP/VAT7");
    EXPECT_EQ(TaxTransferTitle('2', "abc 123456", "24R", "PIT37", "DECYZJA 12/2024 Z DNIA 1 MARCA"),
              "/TI/2ABC123456/OKR/24R/SFP/PIT37/TXT/DECYZJA 12/2024 Z DN");
}

TEST(TaxCliTest, TaxAccountAndPaymentBlock)
{
    QString out, err;
    // Exit 0 prints the account with a newline, exit 1 refuses an identifier with a bad check
    // digit and prints nothing, and exit 2 answers a missing argument.
    ASSERT_EQ(RunCli({"tax-account", "526-025-02-74"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "49101000712222526025027400\n");
    ASSERT_EQ(RunCli({"tax-account", "44051401359"}, &out, &err), 0);
    EXPECT_EQ(out, "27101000712221440514013590\n");
    EXPECT_EQ(RunCli({"tax-account", "1234563219"}, &out, &err), 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(RunCli({"tax-account"}, &out, &err), 2);

    // The CLI applies the printed-text rules to its options: VAT-7 becomes VAT7, year 2024 with
    // "M02: luty" becomes 24M02, and the dashed NIP loses its dashes, so the block equals one
    // built directly.
    ASSERT_EQ(RunCli({"payment-block", "tax", "--type", "N", "--id", "526-025-02-74", "--symbol", "VAT-7",
                      "--year", "2024", "--period", "M02: luty", "--office", "US", "--office-street", "Polna 1",
                      "--office-code", "00-001", "--office-city", "Warszawa", "--account", "-222-2"},
                     &out, &err),
              0)
        << err.toStdString();
    TDane office;
    office.Nazwa = "US";
    office.Adres = "Polna 1";
    office.Kod = "00-001";
    office.Miasto = "Warszawa";
    const QByteArray expected = BuildTaxBlock('N', "5260250274", "VAT7", "", "24M02", office, "-222-2");
    EXPECT_EQ(out, QString::fromLatin1(expected.toHex()) + "\n");
    // 225 bytes as hex are 450 characters, plus the newline.
    EXPECT_EQ(out.size(), 451);

    // A two-digit year or a missing --symbol is refused with exit 1, while an unknown type letter
    // or block kind is a usage error with exit 2.
    EXPECT_EQ(RunCli({"payment-block", "tax", "--id", "5260250274", "--symbol", "VAT7", "--year", "24", "--period",
                      "M02"},
                     &out, &err),
              1)
        << "two-digit year refused";
    EXPECT_EQ(RunCli({"payment-block", "tax", "--id", "5260250274", "--year", "2024", "--period", "M02"}, &out, &err),
              1);
    EXPECT_EQ(RunCli({"payment-block", "tax", "--type", "X", "--id", "1"}, &out, &err), 2);
    EXPECT_EQ(RunCli({"payment-block", "bogus"}, &out, &err), 2);
}
}  // namespace

#include "payments/TaxHistory.h"

// Each history name keeps its own list, newest first. Re-adding VAT7 moves it to the front instead
// of duplicating it, and a blank entry is ignored. After kTaxHistoryLimit plus five additions only
// the newest kTaxHistoryLimit remain, headed by the last one added, and the lists are stored in
// the file at TaxHistoryPath.
TEST(TaxHistoryTest, NewestFirstOnceAndLimited)
{
    EXPECT_TRUE(TaxHistory("Podatki").isEmpty());
    AddToTaxHistory("Podatki", "VAT7");
    AddToTaxHistory("Podatki", "PIT4");
    AddToTaxHistory("Podatki", "VAT7");
    AddToTaxHistory("Podatki", " ");
    EXPECT_EQ(TaxHistory("Podatki"), (QStringList{"VAT7", "PIT4"}));
    EXPECT_TRUE(TaxHistory(QString::fromUtf8("Tytuły płatności")).isEmpty());
    for (int i = 0; i < kTaxHistoryLimit + 5; ++i)
        AddToTaxHistory(QString::fromUtf8("Tytuły płatności"), QString("DEC %1").arg(i));
    const QStringList titles = TaxHistory(QString::fromUtf8("Tytuły płatności"));
    EXPECT_EQ(titles.size(), kTaxHistoryLimit);
    EXPECT_EQ(titles.first(), QString("DEC %1").arg(kTaxHistoryLimit + 4));
    EXPECT_TRUE(QFileInfo::exists(TaxHistoryPath()));
}
