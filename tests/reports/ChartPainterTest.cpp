// The chart drawn for paper: round axis steps, grouped axis numbers, and bars and lines that land
// where their values say, in their series' colours.
#include "TestRoot.h"

#include "reports/Report.h"
#include "reports/ReportChartPainter.h"
#include "reports/ReportColours.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage Drawn(const ReportChart& chart)
{
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    DrawReportChart(painter, QRectF(0, 0, 800, 400), chart, font);
    return image;
}

// The highest row of the column at x holding the colour, or -1.
int TopOf(const QImage& image, int x, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == colour)
            return y;
    return -1;
}

int CountOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}
}  // namespace

TEST(ChartPainter, AxisStepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case {
        double top;
        int steps;
        double step;
    };
    for (const Case& c : {Case{100, 5, 20}, Case{101, 5, 50}, Case{1, 5, 0.2}, Case{7, 5, 2}, Case{3000000, 5, 1000000},
                          Case{2500, 5, 500}, Case{2501, 5, 1000}, Case{0, 5, 1}, Case{-5, 5, 1}, Case{10, 0, 1}})
        EXPECT_DOUBLE_EQ(NiceAxisStep(c.top, c.steps), c.step) << c.top << "/" << c.steps;
}

TEST(ChartPainter, AxisNumbersGroupThousandsWithoutDecimals)
{
    const QString gap(QChar(0xa0));
    struct Case {
        double value;
        QString text;
    };
    for (const Case& c : {Case{0, "0"}, Case{0.4, "0"}, Case{999, "999"}, Case{1000, "1" + gap + "000"},
                          Case{1234567, "1" + gap + "234" + gap + "567"}, Case{-1000, "-1" + gap + "000"},
                          Case{999.6, "1" + gap + "000"}})
        EXPECT_EQ(AxisValueText(c.value), c.text) << c.value;
}

TEST(ChartPainter, BarsRiseToTheirValuesInTheirColours)
{
    ReportChart chart;
    chart.title = "Koszty delegacji razem, zł";
    chart.categories = {"2024-01", "2024-02", "2024-03", "2024-04"};
    chart.series = {{"Razem", ReportColour(0), {100, 400, 200, 0}}};
    const QImage image = Drawn(chart);
    // The plot's four slots lie about where the image's quarters do: look down the middle of each.
    QList<int> tops;
    for (int slot = 0; slot < 4; ++slot)
        tops << TopOf(image, 100 + 200 * slot, ReportColour(0));
    EXPECT_GT(tops[0], 0);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_LT(tops[2], tops[0]);
    EXPECT_EQ(tops[3], -1) << "a value of 0 has no bar";
    // 400 zł reach twice as high above the zero line as 200 zł.
    const int zero = [&] {
        int y = tops[0];
        while (y < image.height() && image.pixelColor(100, y) != Qt::white && image.pixelColor(100, y) != Qt::black)
            ++y;
        return y;
    }();
    EXPECT_NEAR(double(zero - tops[1]) / double(zero - tops[2]), 2.0, 0.05);
    EXPECT_GT(CountOf(image, ReportColour(0)), 2000);
}

TEST(ChartPainter, LinesOfEverySeriesAndAnEmptyChartSaysSo)
{
    ReportChart chart;
    chart.shape = ReportChart::Shape::Lines;
    chart.categories = {"2022", "2023", "2024"};
    chart.series = {{"Przelewy", ReportColour(0), {10, 30, 20}}, {"KP", ReportColour(1), {5, 5, 5}}};
    const QImage lines = Drawn(chart);
    EXPECT_GT(CountOf(lines, ReportColour(0)), 200);
    EXPECT_GT(CountOf(lines, ReportColour(1)), 200);

    ReportChart empty;
    empty.title = "Płatności";
    const QImage nothing = Drawn(empty);
    EXPECT_EQ(CountOf(nothing, ReportColour(0)), 0);
    EXPECT_LT(CountOf(nothing, Qt::white), 800 * 400);  // the title, the axis and the note are drawn
}
