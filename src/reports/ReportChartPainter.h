#pragma once
#include <QRectF>

class QFont;
class QPainter;
struct ReportChart;

// Draws a report's chart on any painter (a printer page, a PDF, an image): title, value axis with
// round steps, bars side by side per category or lines with markers, category labels (turned when
// they would not fit side by side) and the legend. Sizes follow the font, so the chart reads the
// same at every resolution; colours are the series' own, with dark outlines for grey printers.
void DrawReportChart(QPainter& painter, const QRectF& area, const ReportChart& chart, const QFont& font);

// A round step of the value axis for values up to top, about steps of them: 1, 2 or 5 times a power of ten.
double NiceAxisStep(double top, int steps);
// An axis value as "12 500" (thin groups of thousands, no decimals).
QString AxisValueText(double value);
