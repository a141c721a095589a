/*
 * Builds a Qt Charts QChart from a ReportChart: a bold title, a category axis below and a value
 * axis at the left. It then adds either one bar series with a set per report series, or one line
 * series per report series, tracking the lowest and highest value as points go in. The value axis
 * range is widened to whole multiples of a step from NiceAxisStep. Axes and series added to the
 * chart are owned by it, and the caller takes the chart.
 */
#include "reports/ui/ReportChartView.h"

#include "reports/Report.h"
#include "reports/ReportChartPainter.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

QChart* MakeReportQChart(const ReportChart& chart)
{
    auto* result = new QChart;
    // What the bars leave out goes on a line of its own, so that a narrow chart does not cut it off.
    QString title = chart.categories.isEmpty() ? chart.title + "<br>brak danych w tym okresie" : chart.title;
    title.replace(" (", "<br>(");
    result->setTitle(title);
    QFont titleFont = result->titleFont();
    titleFont.setBold(true);
    result->setTitleFont(titleFont);
    result->legend()->setAlignment(Qt::AlignBottom);
    result->setAnimationOptions(QChart::NoAnimation);
    auto* categories = new QBarCategoryAxis;
    categories->append(chart.categories);
    categories->setLabelsAngle(chart.categories.size() > 8 ? -90 : 0);  // upright names overlap less
    categories->setTruncateLabels(false);  // turned names are read whole
    auto* values = new QValueAxis;
    values->setLabelFormat("%.0f");
    result->addAxis(categories, Qt::AlignBottom);
    result->addAxis(values, Qt::AlignLeft);
    // Both start at 0, so the axis always includes zero even when every value is positive or every
    // value is negative.
    double top = 0, bottom = 0;
    if (chart.shape == ReportChart::Shape::Bars) {
        auto* bars = new QBarSeries;
        for (const ChartSeries& series : chart.series) {
            auto* set = new QBarSet(series.name);
            set->setColor(series.colour);
            // The bar border is the series colour darkened by factor 160 with QColor::darker.
            set->setBorderColor(series.colour.darker(160));
            for (double v : series.values) {
                set->append(v);
                top = std::max(top, v);
                bottom = std::min(bottom, v);
            }
            bars->append(set);
        }
        result->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    } else {
        for (const ChartSeries& series : chart.series) {
            auto* line = new QLineSeries;
            line->setName(series.name);
            QPen pen(series.colour, 2.5);
            line->setPen(pen);
            // Point markers show only up to 60 categories.
            line->setPointsVisible(chart.categories.size() <= 60);
            // Points at the middle of each category, as the category axis places its labels.
            for (int c = 0; c < series.values.size(); ++c) {
                // x is the category index, so point c sits above category label c.
                line->append(c, series.values[c]);
                top = std::max(top, series.values[c]);
                bottom = std::min(bottom, series.values[c]);
            }
            result->addSeries(line);
            line->attachAxis(categories);
            line->attachAxis(values);
        }
    }
    // The span given is at least 1, so a chart of all zeros still gets a step. Example: with
    // values 0 to 1234 and a step of 250, the axis runs from 0 to 1250.
    const double step = NiceAxisStep(std::max(top - bottom, 1.0), 5);
    values->setRange(std::floor(bottom / step) * step, std::ceil(top / step) * step);
    // Ticks are the number of steps plus one, so each tick falls on a multiple of step. lround
    // absorbs floating error in the division; in the example above, 5 steps give 6 ticks.
    values->setTickCount(int(std::lround((values->max() - values->min()) / step)) + 1);
    return result;
}
