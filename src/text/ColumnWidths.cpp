#include "text/ColumnWidths.h"

#include <algorithm>
#include <numeric>

QList<int> SharedColumnWidths(const QList<int>& natural, int room, int floor)
{
    if (std::accumulate(natural.begin(), natural.end(), 0) <= room)
        return natural;
    // The common width: the narrow columns keep theirs, the rest share what is left.
    QList<int> ascending = natural;
    std::sort(ascending.begin(), ascending.end());
    int left = room;
    int cap = 0;
    for (int i = 0; i < ascending.size(); ++i) {
        const int sharing = int(ascending.size()) - i;
        if (ascending[i] * sharing > left) {
            cap = left / sharing;
            break;
        }
        left -= ascending[i];
    }
    cap = std::max(cap, floor);
    QList<int> widths;
    for (int width : natural)
        widths << std::min(width, cap);
    return widths;
}
