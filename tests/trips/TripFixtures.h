#pragma once
#include "platform/Dialogs.h"
#include "trips/TDelegacja.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Trips for the tests: a settled trip with every kind of field filled, and small variations.
std::unique_ptr<TDelegacja> SampleTrip();
TDane SampleEmployer();
TDane SampleEmployee();

// Day-count values of dates and moments.
double Day(int year, int month, int day);
double Moment(int year, int month, int day, int hour, int minute);
inline Money Zl(qint64 zloty, qint64 grosze = 0) { return Money::FromGrosze(zloty * 100 + grosze); }

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Tests that use the program's trip base: each starts with an empty base file in the test's data
// folder and ends with every base closed and no current trip.
class TripBaseTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// What poppler reads back from a PDF file: its text (with the page layout), and its page size line.
QString PdfLayoutText(const QString& path);
QString PdfPageSize(const QString& path);

class tZunItem;
class tZunList;

// Tests of making trips: besides the trip base, empty users, contractors, journal, plan and cash
// report bases, with one employer (a firm in Kraków) among the users and one employee (a driver)
// among the contractors.
class NewTripTest : public TripBaseTest {
protected:
    void SetUp() override;
    static tZunItem* AddPerson(tZunList* base, const TDane& data, const QString& position = {});
    // A base file read anew, as the next start of the program would.
    static std::unique_ptr<tZunList> Reread(int kind);
    // A domestic trip of the employer and the employee, issued that day and not printed.
    TDelegacja* AddDomesticTrip(double issued);
    tZunItem* employer_ = nullptr;
    tZunItem* employee_ = nullptr;
};

// The printer-choice answer that saves the job into a PDF file.
PrinterChoice SaveAsPdf(const QString& path);
