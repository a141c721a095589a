#pragma once
#include "TestRoot.h"

#include "payments/TDziennikItem.h"
#include "persons/TDane.h"
#include "platform/Clock.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

double Day(int year, int month, int day);
inline Money Zl(qint64 zloty, qint64 grosze = 0) { return Money::FromGrosze(zloty * 100 + grosze); }

TDane SampleIssuer();     // a firm of the users base
TDane SampleRecipient();  // a person of the contractors base
// An entry of the given kind with the sample persons, a title, a number, an amount and a date.
std::shared_ptr<TDziennikItem> SampleEntry(int kind, Money amount = Zl(100), double date = 0,
                                           const QString& title = "za fakturę 1/2024");

// Tests that use the journal bases: each starts with empty journal, plan and cash report files
// (registered, nothing opened yet) and ends with every base closed.
class JournalTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Reads a base file anew, as the next start of the program would.
    static std::unique_ptr<class tZunList> Reread(int kind);
};
