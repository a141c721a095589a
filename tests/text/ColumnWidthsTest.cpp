// Columns sharing a view (the trip list): all of them in view, the widest narrowed alike.
#include "text/ColumnWidths.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {
struct Sharing {
    QList<int> natural;
    int room;
    QList<int> shared;
};
const Sharing kCases[] = {
    {{100, 200, 300}, 600, {100, 200, 300}},          // all fit exactly: none narrowed
    {{100, 200, 300}, 599, {100, 200, 299}},          // one pixel short: the widest gives it
    {{100, 200, 300}, 500, {100, 200, 200}},          // the widest down to the next
    {{100, 200, 300}, 400, {100, 150, 150}},          // the two widest share what is left
    {{100, 900, 60, 900}, 1000, {100, 420, 60, 420}}, // two long texts, two short columns kept
    {{100, 200, 300}, 90, {40, 40, 40}},              // no room: every column at the floor
    {{30, 200, 300}, 90, {30, 40, 40}},               // a column narrower than the floor keeps its width
};
}  // namespace

TEST(ColumnWidths, WidestColumnsGiveWayUntilAllAreInView)
{
    for (const Sharing& c : kCases) {
        SCOPED_TRACE(c.room);
        const QList<int> shared = SharedColumnWidths(c.natural, c.room, 40);
        EXPECT_EQ(shared, c.shared);
        if (c.room >= 40 * c.natural.size())
            EXPECT_LE(std::accumulate(shared.begin(), shared.end(), 0), c.room);
    }
}
