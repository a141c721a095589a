#include "payments/ui/JournalModel.h"

#include "payments/TDziennikItem.h"
#include "payments/ui/KindIcons.h"

void JournalModel::SetListing(JournalListing listing, bool shorten)
{
    beginResetModel();
    listing_ = std::move(listing);
    shorten_ = shorten;
    endResetModel();
}

const TDziennikItem* JournalModel::EntryAt(int row) const
{
    return row >= 0 && row < listing_.entries.size() ? listing_.entries[row] : nullptr;
}

int JournalModel::RowOf(const TDziennikItem* entry) const
{
    return entry ? int(listing_.entries.indexOf(entry)) : -1;
}

int JournalModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(listing_.entries.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : JournalColumnCount; }

QVariant JournalModel::data(const QModelIndex& index, int role) const
{
    const TDziennikItem* entry = EntryAt(index.row());
    if (!entry)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        // The grid shows the kind's picture apart, so its cell shows only the name.
        if (index.column() == ColRodzaj)
            return entry->KindName();
        const bool shorten = role == Qt::DisplayRole && shorten_;
        return JournalRowCells(*entry, index.row() + 1, shorten).value(index.column());
    }
    case Qt::DecorationRole:
        return index.column() == ColRodzaj ? QVariant(KindIcon(entry->Kind())) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (IsRightAlignedColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return JournalHeader().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
