#include "trips/ui/TripListModel.h"

#include "text/MarkupHtml.h"

namespace {
const QString kRightAligned = QStringLiteral("<p align=\"alRight\">");
}

void TripListModel::SetRows(const QList<TripListRow>& rows)
{
    beginResetModel();
    rows_ = rows;
    cells_.clear();
    cells_.reserve(rows.size() + 1);
    for (int k = 0; k < rows.size(); ++k) {
        const TripListRow& row = rows[k];
        QStringList cells = row.domestic ? TripListCells(*row.domestic, k + 1) : ForeignTripListCells(*row.foreign, k + 1);
        cells.append(TripCountryCell(row.foreign));
        cells_.append(std::move(cells));
    }
    if (cells_.isEmpty())
        cells_.append(QStringList(kTripListColumns + 1, QString()));
    endResetModel();
}

void TripListModel::SetTrips(const QList<const TDelegacja*>& trips)
{
    QList<TripListRow> rows;
    rows.reserve(trips.size());
    for (const TDelegacja* trip : trips)
        rows.append({trip, nullptr});
    SetRows(rows);
}

int TripListModel::RowOf(const TDelegacja* trip) const
{
    for (int row = 0; trip && row < rows_.size(); ++row)
        if (rows_[row].domestic == trip)
            return row;
    return -1;
}

int TripListModel::RowOf(const TDelegacjaZagraniczna* trip) const
{
    for (int row = 0; trip && row < rows_.size(); ++row)
        if (rows_[row].foreign == trip)
            return row;
    return -1;
}

QStringList TripListModel::Headings() { return TripListHeadings() << QString(kTripCountryHeading); }

QStringList TripListModel::PrintRows() const
{
    QStringList rows{TripListHeadings().join('|')};
    for (const QStringList& cells : cells_)
        rows.append(cells.mid(0, kTripListColumns).join('|'));
    return rows;
}

int TripListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cells_.size()); }

int TripListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTripListColumns + 1; }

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
        // Numbers and money to the right, places and countries centred, the rest to the left.
        if (c == 0 || (c >= 4 && c <= 7))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int((c == 3 || c == kTripListColumns ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant TripListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > kTripListColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return MarkupPlainText(Headings()[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
