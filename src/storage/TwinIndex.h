#pragma once
#include <QHash>
#include <QString>
#include <vector>

class ZunPersistent;

// Finds equal records (HasTwin's equality) without comparing every pair: records are grouped by a
// case-folded key that equal records always share, and only the few records of one group are
// compared. Records that are not generic records have no twins, as with HasTwin.
class TwinIndex {
public:
    void Add(const ZunPersistent* item);
    void Remove(const ZunPersistent* item);
    // Whether a record of the index other than item itself is equal to it.
    bool HasTwin(const ZunPersistent* item) const;

    // The grouping key; empty for records that cannot have twins.
    static QString KeyOf(const ZunPersistent* item);

private:
    QHash<QString, std::vector<const ZunPersistent*>> groups_;
};
