#pragma once
#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

// Three-way merge of a base's records, each record compared by its bytes. "base" is the file as
// this program last read or wrote it, "ours" what this program holds now, "theirs" what another
// program saved since. Records that one side changed (added, removed or replaced) and the other
// did not come from the side that changed them; records both sides added at the same place come
// theirs first; a place that both changed differently is a conflict, which the caller resolves.

using RecordSequence = std::vector<QByteArrayView>;

// A run of records of one sequence that differs from the base's [baseFrom, baseTo).
struct RecordHunk {
    int baseFrom = 0;
    int baseTo = 0;
    int from = 0;
    int to = 0;
};
// The places where b differs from a, in order, each as small as the longest common run of records
// allows (inputs too large for that are compared at their ends only).
std::vector<RecordHunk> DiffRecords(const RecordSequence& a, const RecordSequence& b);

struct RecordConflict {
    int baseFrom, baseTo;      // the records of the base both changed
    int oursFrom, oursTo;      // what this program made of them
    int theirsFrom, theirsTo;  // what the other program made of them
};
// true: keep ours, false: keep theirs, nullopt: merge nothing.
using ConflictResolver = std::function<std::optional<bool>(const RecordConflict&)>;

// One record of the merged sequence: the index-th of ours, or of theirs.
struct MergedRecord {
    bool ours = true;
    int index = 0;
    bool operator==(const MergedRecord&) const = default;
};
// nullopt when the resolver gave up on a conflict.
std::optional<std::vector<MergedRecord>> MergeRecords(const RecordSequence& base, const RecordSequence& ours,
                                                      const RecordSequence& theirs, const ConflictResolver& resolve);
