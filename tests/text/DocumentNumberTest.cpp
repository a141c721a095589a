#include "TextTestHelpers.h"

#include "text/DocumentNumber.h"

#include <gtest/gtest.h>

namespace {
struct NumberCase {
    const char* prefix;
    const char* counter;
    const char* suffix;
    const char* expected;
};

class DocumentNumberTest : public testing::TestWithParam<NumberCase> {};
}  // namespace

TEST_P(DocumentNumberTest, ComposesPrefixCounterAndSuffixWithTheDate)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(ComposeDocumentNumber(QString::fromUtf8(c.prefix), c.counter, QString::fromUtf8(c.suffix),
                                    Day(2002, 10, 3)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DocumentNumberTest,
    testing::Values(
        // The defaults: the quoted prefix stays as typed, "/" stays "/" (not the date separator "-").
        NumberCase{"\"DEL/\"", "7", "/yyyy", "DEL/7/2002"},
        NumberCase{"", "12", "", "12"},
        NumberCase{"dd.mm.yy/", "5", "", "03.10.02/5"},
        NumberCase{"", "5", "/m/yyyy", "5/10/2002"},
        // Letters that would be times, names or "am/pm" stay letters, quoted or not.
        NumberCase{"cChHtTnNsSaApP/", "1", "", "cChHtTnNsSaApP/1"},
        NumberCase{"SPA/", "1", "/Hotel", "SPA/1/Hotel"},
        NumberCase{"\"KP\" ", "3", "", "KP 3"},
        // Polish letters and the characters the old composition used as stand-ins pass unchanged.
        NumberCase{"ŻÓŁĆ/ŔÁÂĂ/", "9", "", "ŻÓŁĆ/ŔÁÂĂ/9"}));
