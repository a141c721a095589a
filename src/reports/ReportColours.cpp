/*
 * Gives each series index a fixed colour, repeating the six colours from index 6 on, so index 6
 * gets the first colour again.
 */
#include "reports/ReportColours.h"

#include <array>

QColor ReportColour(int series)
{
    static const std::array<QColor, 6> colours{QColor(0x1f, 0x5f, 0x99), QColor(0xe0, 0xa0, 0x20),
                                               QColor(0x3a, 0x8a, 0x4a), QColor(0xc0, 0x00, 0x00),
                                               QColor(0x6b, 0x4c, 0x9a), QColor(0x0b, 0x3d, 0x91)};
    return colours[size_t(series) % colours.size()];
}
