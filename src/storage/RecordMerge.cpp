#include "storage/RecordMerge.h"

#include <QHashFunctions>
#include <algorithm>

namespace {
// Above this many cells the middle of two sequences is taken as one change (a merge after another
// program's save changes a few records, not thousands in thousands).
constexpr qint64 kLcsCellLimit = 4'000'000;

std::vector<size_t> Hashes(const RecordSequence& records)
{
    std::vector<size_t> hashes;
    hashes.reserve(records.size());
    for (QByteArrayView r : records)
        hashes.push_back(qHash(r));
    return hashes;
}

struct Compared {
    const RecordSequence& a;
    const RecordSequence& b;
    std::vector<size_t> ha = Hashes(a);
    std::vector<size_t> hb = Hashes(b);
    bool Same(int i, int j) const { return ha[size_t(i)] == hb[size_t(j)] && a[size_t(i)] == b[size_t(j)]; }
};

// Matched pairs (i, j) of the longest common run of a[a1, a2) and b[b1, b2), in order.
std::vector<std::pair<int, int>> LongestCommon(const Compared& c, int a1, int a2, int b1, int b2)
{
    const int n = a2 - a1, m = b2 - b1;
    std::vector<int> table(size_t(n + 1) * size_t(m + 1), 0);
    auto at = [&](int i, int j) -> int& { return table[size_t(i) * size_t(m + 1) + size_t(j)]; };
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = c.Same(a1 + i, b1 + j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0, j = 0; i < n && j < m;) {
        if (c.Same(a1 + i, b1 + j)) {
            pairs.emplace_back(a1 + i, b1 + j);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}
}  // namespace

std::vector<RecordHunk> DiffRecords(const RecordSequence& a, const RecordSequence& b)
{
    const Compared c{a, b};
    const int na = int(a.size()), nb = int(b.size());
    int prefix = 0;
    while (prefix < na && prefix < nb && c.Same(prefix, prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < na - prefix && suffix < nb - prefix && c.Same(na - 1 - suffix, nb - 1 - suffix))
        ++suffix;
    const int a1 = prefix, a2 = na - suffix, b1 = prefix, b2 = nb - suffix;
    std::vector<RecordHunk> hunks;
    if (a1 == a2 && b1 == b2)
        return hunks;
    if (a1 == a2 || b1 == b2 || qint64(a2 - a1) * qint64(b2 - b1) > kLcsCellLimit)
        return {RecordHunk{a1, a2, b1, b2}};
    int i = a1, j = b1;
    auto changeUpTo = [&](int ai, int bj) {
        if (ai > i || bj > j)
            hunks.push_back({i, ai, j, bj});
        i = ai + 1;
        j = bj + 1;
    };
    for (const auto& [ai, bj] : LongestCommon(c, a1, a2, b1, b2))
        changeUpTo(ai, bj);
    if (a2 > i || b2 > j)
        hunks.push_back({i, a2, j, b2});
    return hunks;
}

namespace {
struct Side {
    std::vector<RecordHunk> hunks;
    size_t next = 0;
    int at = 0;  // the index in this side's sequence of the base record the merge has reached
    // Of the run being merged: whether this side changed it, and its last hunk there.
    bool changed = false;
    int lastTo = 0;
    int lastBaseTo = 0;
    bool Left() const { return next < hunks.size(); }
    const RecordHunk& Next() const { return hunks[next]; }
    void Take(int& runTo)
    {
        const RecordHunk& h = hunks[next++];
        runTo = std::max(runTo, h.baseTo);
        changed = true;
        lastTo = h.to;
        lastBaseTo = h.baseTo;
    }
    // This side's records for the base run [from, to): up to its last hunk there, and the
    // unchanged base records after it.
    std::pair<int, int> Range(int from, int to) const
    {
        return {at, changed ? lastTo + (to - lastBaseTo) : at + (to - from)};
    }
};

bool Joins(const RecordHunk& h, int from, int to)
{
    if (h.baseFrom == h.baseTo)
        return from < h.baseFrom && h.baseFrom < to;  // an insertion inside the run
    return h.baseFrom < to && from < h.baseTo;
}

// Takes every hunk of either side that overlaps [from, to), widening the run, until none does.
void WidenRun(Side& a, Side& b, int from, int& to)
{
    for (bool grew = true; grew;) {
        grew = false;
        for (Side* side : {&a, &b})
            while (side->Left() && Joins(side->Next(), from, to)) {
                side->Take(to);
                grew = true;
            }
    }
}

bool SameRecords(const RecordSequence& a, std::pair<int, int> ra, const RecordSequence& b, std::pair<int, int> rb)
{
    return ra.second - ra.first == rb.second - rb.first &&
           std::equal(a.begin() + ra.first, a.begin() + ra.second, b.begin() + rb.first);
}

// Which side's next run starts first. At one place an insertion goes before a replacement, and of
// two insertions the other program's goes first.
bool OursFirst(const Side& o, const Side& t)
{
    if (!t.Left() || !o.Left())
        return !t.Left();
    const RecordHunk& a = o.Next();
    const RecordHunk& b = t.Next();
    if (a.baseFrom != b.baseFrom)
        return a.baseFrom < b.baseFrom;
    return a.baseFrom == a.baseTo && b.baseFrom != b.baseTo;
}
}  // namespace

std::optional<std::vector<MergedRecord>> MergeRecords(const RecordSequence& base, const RecordSequence& ours,
                                                      const RecordSequence& theirs, const ConflictResolver& resolve)
{
    Side o{DiffRecords(base, ours)};
    Side t{DiffRecords(base, theirs)};
    std::vector<MergedRecord> merged;
    merged.reserve(std::max(ours.size(), theirs.size()));
    int reached = 0;  // base records before this one are merged
    auto keepUnchanged = [&](int upTo) {
        for (; reached < upTo; ++reached) {
            merged.push_back({true, o.at++});
            ++t.at;
        }
    };
    auto emit = [&](bool fromOurs, std::pair<int, int> range) {
        for (int k = range.first; k < range.second; ++k)
            merged.push_back({fromOurs, k});
    };
    while (o.Left() || t.Left()) {
        Side& first = OursFirst(o, t) ? o : t;
        const int from = first.Next().baseFrom;
        keepUnchanged(from);
        o.changed = t.changed = false;
        int to = from;
        first.Take(to);
        WidenRun(o, t, from, to);
        const auto oursRun = o.Range(from, to);
        const auto theirsRun = t.Range(from, to);
        bool takeOurs = o.changed;
        if (o.changed && t.changed && !SameRecords(ours, oursRun, theirs, theirsRun)) {
            const std::optional<bool> keep =
                resolve(RecordConflict{from, to, oursRun.first, oursRun.second, theirsRun.first, theirsRun.second});
            if (!keep)
                return std::nullopt;
            takeOurs = *keep;
        }
        emit(takeOurs, takeOurs ? oursRun : theirsRun);
        o.at = oursRun.second;
        t.at = theirsRun.second;
        reached = to;
    }
    keepUnchanged(int(base.size()));
    return merged;
}
