#include "trips/ui/TripListModel.h"

#include "text/MarkupHtml.h"
#include "trips/TripList.h"

namespace {
const QString kRightAligned = QStringLiteral("<p align=\"alRight\">");
}

void TripListModel::SetTrips(const QList<const TDelegacja*>& trips)
{
    beginResetModel();
    trips_ = trips;
    cells_.clear();
    cells_.reserve(trips.size() + 1);
    for (int k = 0; k < trips.size(); ++k)
        cells_.append(TripListCells(*trips[k], k + 1));
    if (cells_.isEmpty())
        cells_.append(QStringList(kTripListColumns, QString()));
    endResetModel();
}

QStringList TripListModel::PrintRows() const
{
    QStringList rows{TripListHeadings().join('|')};
    for (const QStringList& cells : cells_)
        rows.append(cells.join('|'));
    return rows;
}

int TripListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cells_.size()); }

int TripListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTripListColumns; }

QVariant TripListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= cells_.size())
        return {};
    if (role == Qt::DisplayRole) {
        // On screen the cell's alignment comes from the alignment role; the printed rows keep the tag.
        QString cell = cells_[index.row()][index.column()];
        if (cell.startsWith(kRightAligned))
            cell.remove(0, kRightAligned.size());
        return cell;
    }
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // Numbers and money to the right, places centred, the rest to the left.
        if (c == 0 || (c >= 4 && c <= 7))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int((c == 3 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant TripListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kTripListColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return MarkupPlainText(TripListHeadings()[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
