#include "text/DateEntry.h"

#include <gtest/gtest.h>

TEST(DateEntry, TypedDayMonthYearIsTakenAsTyped)
{
    struct Case {
        const char* text;
        QDate date;
    };
    const Case cases[] = {
        {"15-03-2024", QDate(2024, 3, 15)}, {"7-11-2024", QDate(2024, 11, 7)}, {"07.11.2024", QDate(2024, 11, 7)},
        {"7/11/2024", QDate(2024, 11, 7)},  {" 1 2 2024 ", QDate(2024, 2, 1)}, {"29-02-24", QDate(2024, 2, 29)},
        {"2024-03-15", QDate(2024, 3, 15)}, {"31-12-1900", QDate(1900, 12, 31)},
    };
    for (const Case& c : cases) {
        const TypedDate typed = ParseTypedDate(c.text);
        EXPECT_EQ(typed.state, TypedDate::State::Valid) << c.text;
        EXPECT_EQ(typed.date, c.date) << c.text;
    }
    EXPECT_EQ(ParseTypedDate("").state, TypedDate::State::Empty);
    EXPECT_EQ(ParseTypedDate("   ").state, TypedDate::State::Empty);
}

TEST(DateEntry, WhatIsNotADateIsNeverAnotherDate)
{
    for (const char* text : {"31-02-2024", "29-02-2023", "0-1-2024", "1-13-2024", "15-03", "15032024", "1-1-1899",
                             "15-03-2024x", "jutro", "15--03-2024", "2024-02-30", "1-1-124"})
        EXPECT_EQ(ParseTypedDate(text).state, TypedDate::State::Invalid) << text;
}

TEST(DateEntry, FieldTextIsDayMonthYear)
{
    EXPECT_EQ(DateFieldText(QDate(2024, 11, 7)), "7-11-2024");
    EXPECT_EQ(DateFieldText(QDate(2024, 3, 15)), "15-03-2024");
    EXPECT_EQ(DateFieldText(QDate()), "");
}
