#pragma once
#include <QColor>

// The program's colours as the reports draw them: the launcher's blue and amber first, then colours
// that stay apart from them on screen and on a black-and-white printout (the lines also differ in
// their markers).
QColor ReportColour(int series);
inline const QColor kReportMarkedColour{0xc0, 0x00, 0x00};  // rows past a deadline
inline const QColor kReportGridColour{0xe8, 0xee, 0xf5};    // the launcher's light bar
