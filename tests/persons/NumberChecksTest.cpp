#include "PersonsFixture.h"
#include "persons/NumberChecks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <functional>

namespace {
struct CheckCase {
    const char* text;
    bool valid;
};

void ExpectChecks(const std::function<bool(const QString&)>& check, std::initializer_list<CheckCase> cases)
{
    for (const CheckCase& c : cases)
        EXPECT_EQ(check(QString::fromUtf8(c.text)), c.valid) << c.text;
}
}  // namespace

TEST(NumberChecks, Nip)
{
    ExpectChecks(IsValidNip, {
        {"123-456-32-18", true},
        {"525-000-77-38", true},        // a bank's public number
        {"PL 526-025-02-74", true},     // letters and blanks are dropped
        {"5260250274999", true},        // digits beyond ten are ignored
        {"123-456-32-19", false},
        {"1000000160", false},          // weighted sum leaves 10: never issued
        {"123456321", false},           // too few digits
        {"", false},
    });
    EXPECT_EQ(NipCheckText("1234563218"), "NIP OK");
    EXPECT_EQ(NipCheckText("1234563217"), "Błędny NIP!");
}

TEST(NumberChecks, Regon)
{
    ExpectChecks(IsValidRegon, {
        {"123456785", true},
        {"000331501", true},
        {"123456784", false},
        {"12345678", false},
        {"12345678512347", true},       // long number: both check digits hold
        {"12345678512348", false},      // its own check digit is wrong
        {"12345678412347", false},      // the first nine digits are wrong
        {"0003315010001-7", true},
        {"1234567851234", true},        // thirteen digits: only the nine-digit rule
    });
}

TEST(NumberChecks, Pesel)
{
    ExpectChecks(IsValidPesel, {
        {"44051401359", true},
        {"02070803628", true},
        {"44051401358", false},         // checksum
        {"4405140135", false},          // too few digits
        {"44131401350", false},         // month 13
        {"44023101353", false},         // 31 February
        {"02222901356", false},         // 29 February 2002
        {"04222901350", true},          // 29 February 2004
        {"00222901352", true},          // 29 February 2000
        {"44022901350", true},          // 29 February 1944
        {"00810101355", true},          // 1 January 1800
        {"23482901353", true},          // 29 August 2123
    });
}

TEST(NumberChecks, BankNumber)
{
    ExpectChecks(IsValidBankNumber, {
        {"10101010", true},
        {"1090 1014", true},
        {"11402004", true},
        {"12401444", true},
        {"10101011", false},
        {"1010101", false},
    });
}

namespace {
// ISO 13616 for "PL" + 26 digits, written apart from the program's check: the 30 characters
// rearranged (digits 3-26, then P=25, L=21, then the two check digits) taken modulo 97 in chunks
// of up to seven digits, so no number grows past 64 bits.
bool PolishIbanByChunks(const std::string& digits)
{
    const std::string rearranged = digits.substr(2) + "2521" + digits.substr(0, 2);
    long long remainder = 0;
    for (size_t at = 0; at < rearranged.size(); at += 7) {
        const std::string chunk = rearranged.substr(at, 7);
        long long scale = 1;
        for (size_t i = 0; i < chunk.size(); ++i)
            scale *= 10;
        remainder = (remainder * scale + std::stoll(chunk)) % 97;
    }
    return remainder == 1;
}
}  // namespace

TEST(NumberChecks, IbanOfTwentySixDigitsAgreesWithAnIndependentModulo97)
{
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> digit(0, 9);
    int valid = 0;
    for (int n = 0; n < 2000; ++n) {
        std::string digits(26, '0');
        for (char& c : digits)
            c = char('0' + digit(random));
        // Every other number gets its right check digits, so both answers are tried often.
        if (n % 2 == 0) {
            for (int check = 0; check < 100 && !PolishIbanByChunks(digits); ++check) {
                digits[0] = char('0' + check / 10);
                digits[1] = char('0' + check % 10);
            }
        }
        const QString text = QString::fromStdString(digits);
        const bool expected = PolishIbanByChunks(digits);
        valid += expected;
        EXPECT_EQ(IsValidIban(text), expected) << digits;
        EXPECT_EQ(IsValidIban("PL" + text), expected) << digits;
        EXPECT_EQ(IsValidAccountNumber(text), expected) << digits;
    }
    EXPECT_GT(valid, 990);
    EXPECT_LT(valid, 1100);
}

TEST(NumberChecks, ContributionAccountOfZus)
{
    struct Case {
        const char* account;
        NrsFault fault;
    };
    const Case cases[] = {
        {"50600000020260005260250995", NrsFault::None},
        {"PL50 6000 0002 0260 0052 6025 0995", NrsFault::None},
        {"PL74600000020260005260250995", NrsFault::CheckDigits},  // right check digits are 50
        {"5060000002026000526025099", NrsFault::CheckDigits},     // 25 digits
        {"61109010140000071219812874", NrsFault::SortNumber},     // a valid bank account
        {"27600000020270005260001246", NrsFault::CheckDigits},
        {"DE89370400440532013000", NrsFault::CheckDigits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NrsFaultOf(c.account), c.fault) << c.account;
    // Digits 11-13 other than "026", with check digits made right for them.
    const QString bban = "600000020270005260001246";
    const int check = 98 - IbanRemainder("PL00" + bban);
    const QString wrongFixedPart = QString("%1").arg(check, 2, 10, QChar('0')) + bban;
    ASSERT_TRUE(IsValidIban(wrongFixedPart));
    EXPECT_EQ(NrsFaultOf(wrongFixedPart), NrsFault::FixedPart);
    EXPECT_FALSE(IsValidNrs(wrongFixedPart));
}

TEST(NumberChecks, AccountNumberForPayments)
{
    ExpectChecks(IsValidAccountNumber, {
        {"61 1090 1014 0000 0712 1981 2874", true},
        {"62 1090 1014 0000 0712 1981 2874", false},
        {"GB82WEST12345698765432", true},
        {"GB83WEST12345698765432", false},
        {"10901014-123456", true},   // the older form: sort number, dash, account
        {"10901015-123456", false},  // its sort number fails
        {"10901014", false},
        {"1090101412345", false},    // neither form
        {"", false},
    });
}

TEST(NumberChecks, Iban)
{
    ExpectChecks(IsValidIban, {
        {"PL61109010140000071219812874", true},
        {"PL61 1090 1014 0000 0712 1981 2874", true},
        {"PL 61 1090 1014 0000 0712 1981 2874", true},  // blanks are dropped before the move
        {"61-1090-1014-0000-0712-1981-2874", true},     // 26 digits: checked as "PL" + the digits
        {"97061532183988468520586036", false},          // not read as country "97", check digits "06"
        {"PL97061532183988468520586036", false},
        {"61109010140000071219812874", true},
        {"pl61109010140000071219812874", true},
        {"27114020040000300201355387", true},
        {"62109010140000071219812874", false},
        {"GB82WEST12345698765432", true},
        {"", false},
    });
}
