/*
 * Draws a ReportChart onto a painter inside a given rectangle, taking every size from the font's
 * line height. DrawReportChart works top-down: title and legend first, then the value range and
 * its round step from NiceAxisStep, then the plot rectangle after room for value and category
 * labels. Grid, axes, category labels and the bars or lines come last. The painter's state is
 * saved at the start and restored on both ways out.
 */
#include "reports/ReportChartPainter.h"

#include "reports/Report.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

// Returns 1 for non-positive input. Otherwise raw is raised to 1, 2, 5 or 10 times its power of
// ten: top 1234 in 5 steps gives raw 246.8, power 100 and step 500.
double NiceAxisStep(double top, int steps)
{
    if (top <= 0 || steps <= 0)
        return 1;
    const double raw = top / steps;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power)
            return factor * power;
    return 10 * power;
}

QString AxisValueText(double value)
{
    // Rounds to a whole number, then puts a no-break space before each group of three digits from
    // the right: -1234567.4 gives "-1 234 567".
    const qint64 whole = qint64(std::llround(value));
    QString digits = QString::number(std::llabs(whole));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'\u00a0');
    return (whole < 0 ? "-" : "") + digits;
}

namespace {
void DrawMarker(QPainter& painter, const QPointF& at, double size, int series)
{
    const QRectF box(at.x() - size / 2, at.y() - size / 2, size, size);
    // Markers cycle through circle, square and triangle by series index, so series can be told
    // apart even without colour.
    switch (series % 3) {
    case 0: painter.drawEllipse(box); break;
    case 1: painter.drawRect(box); break;
    default: {
        QPainterPath triangle;
        triangle.moveTo(box.center().x(), box.top());
        triangle.lineTo(box.bottomRight());
        triangle.lineTo(box.bottomLeft());
        triangle.closeSubpath();
        painter.drawPath(triangle);
    }
    }
}
}  // namespace

void DrawReportChart(QPainter& painter, const QRectF& area, const ReportChart& chart, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    QFont bold = font;
    bold.setBold(true);

    // Title and legend above the plot.
    double top = area.top();
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), top, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, chart.title);
    painter.setFont(font);
    // The legend is right-aligned: series are placed from last to first, each moving legendX left
    // by its text width, a one-line marker slot and a 0.8-line gap.
    double legendX = area.right();
    for (int s = int(chart.series.size()) - 1; s >= 0; --s) {
        const QString name = chart.series[s].name;
        const double width = metrics.horizontalAdvance(name);
        legendX -= width;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legendX, top + line, width, line), Qt::AlignLeft | Qt::AlignVCenter, name);
        legendX -= line * 1.0;
        painter.setPen(QPen(chart.series[s].colour.darker(160), std::max(1.0, line / 12)));
        painter.setBrush(chart.series[s].colour);
        DrawMarker(painter, QPointF(legendX + line * 0.4, top + line * 1.5), line * 0.6, s);
        legendX -= line * 0.8;
    }
    // The plot starts below the title line, the legend line and 0.3 line of space.
    top += 2.3 * line;

    // Both bounds start at 0, so the axis always includes zero and bars grow from the zero line.
    double maximum = 0, minimum = 0;
    for (const ChartSeries& series : chart.series)
        for (double v : series.values) {
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
        }
    // The range is at least 1 so all-zero data still gets a step. The axis ends are rounded
    // outward to multiples of the step: max 1234 and min 0 give step 500 and an axis from 0 to
    // 1500.
    const double step = NiceAxisStep(std::max(maximum - minimum, 1.0), 5);
    const double axisTop = std::ceil(maximum / step) * step;
    const double axisBottom = std::floor(minimum / step) * step;
    double labelWidth = 0;
    // Half a step of tolerance keeps the top value despite rounding error summed in v.
    for (double v = axisBottom; v <= axisTop + step / 2; v += step)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(AxisValueText(v)));

    // Category labels: side by side when they fit, else turned.
    const qsizetype count = chart.categories.size();
    double longest = 0;
    for (const QString& category : chart.categories)
        longest = std::max(longest, metrics.horizontalAdvance(category));
    const double plotLeft = area.left() + labelWidth + line * 0.5;
    const double plotWidth = area.right() - plotLeft - line * 0.5;
    const double slot = count ? plotWidth / double(count) : plotWidth;
    // Labels are turned when the longest would fill more than 95% of a slot; turned labels get at
    // most 35% of the area's height.
    const bool turned = longest > slot * 0.95;
    const double labelSpace = turned ? std::min(longest, area.height() * 0.35) + line * 0.5 : line * 1.3;
    const QRectF plot(plotLeft, top + line * 0.5, plotWidth, area.bottom() - labelSpace - top - line * 0.5);
    const auto yOf = [&](double v) {
        // The lower bound 1e-9 keeps the division defined when the axis ends coincide, as with all
        // values 0.
        return plot.bottom() - (v - axisBottom) / std::max(axisTop - axisBottom, 1e-9) * plot.height();
    };

    // Grid and value axis.
    for (double v = axisBottom; v <= axisTop + step / 2; v += step) {
        const double y = yOf(v);
        painter.setPen(QPen(QColor(0xc8, 0xd2, 0xde), std::max(1.0, line / 16)));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - line / 2, labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                         AxisValueText(v));
    }
    painter.setPen(QPen(Qt::black, std::max(1.0, line / 14)));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // The zero line is drawn separately from the grid, so it stands out when negative values push
    // axisBottom below 0.
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

    // Grid and axes are still drawn for an empty chart, with the message centred in the plot.
    if (count == 0 || chart.series.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter, "brak danych w tym okresie");
        painter.restore();
        return;
    }

    // Categories.
    painter.setPen(Qt::black);
    for (qsizetype c = 0; c < count; ++c) {
        const double centre = plot.left() + slot * (double(c) + 0.5);
        // Turned labels are elided to the label space, the others to the slot width.
        const QString text = metrics.elidedText(chart.categories[c], Qt::ElideRight, turned ? labelSpace - line * 0.3 : slot);
        if (turned) {
            painter.save();
            painter.translate(centre + line * 0.35, plot.bottom() + line * 0.3);
            // The text rectangle ends at the anchor just below the slot centre, so after the turn
            // each label runs down and to the left from its category.
            painter.rotate(-60);
            painter.drawText(QRectF(-labelSpace, -line, labelSpace, line), Qt::AlignRight | Qt::AlignVCenter, text);
            painter.restore();
        } else {
            painter.drawText(QRectF(centre - slot / 2, plot.bottom() + line * 0.15, slot, line), Qt::AlignCenter, text);
        }
    }

    // Values.
    const int seriesCount = int(chart.series.size());
    for (int s = 0; s < seriesCount; ++s) {
        const ChartSeries& series = chart.series[s];
        painter.setPen(QPen(series.colour.darker(chart.shape == ReportChart::Shape::Bars ? 160 : 100),
                            chart.shape == ReportChart::Shape::Bars ? std::max(1.0, line / 16) : std::max(1.5, line / 7)));
        painter.setBrush(series.colour);
        if (chart.shape == ReportChart::Shape::Bars) {
            // The bars of one category share 80% of its slot, leaving 10% on each side; with 3
            // series each bar is slot*0.8/3 wide.
            const double barWidth = slot * 0.8 / seriesCount;
            // Values beyond the category count are ignored, and a shorter series leaves its later
            // slots empty.
            for (qsizetype c = 0; c < count && c < series.values.size(); ++c) {
                const double left = plot.left() + slot * (double(c) + 0.1) + barWidth * s;
                const double y0 = yOf(0), y1 = yOf(series.values[c]);
                // Taking the min and max of y0 and y1 lets negative values draw downward from the
                // zero line.
                painter.drawRect(QRectF(QPointF(left, std::min(y0, y1)), QPointF(left + barWidth, std::max(y0, y1))));
            }
        } else {
            QPolygonF points;
            for (qsizetype c = 0; c < count && c < series.values.size(); ++c)
                points << QPointF(plot.left() + slot * (double(c) + 0.5), yOf(series.values[c]));
            // The brush is cleared for the polyline and set again to fill the markers.
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(points);
            painter.setBrush(series.colour);
            // Above 60 points the line is drawn without markers.
            if (count <= 60)
                for (const QPointF& point : points)
                    DrawMarker(painter, point, line * 0.45, s);
        }
    }
    painter.restore();
}
