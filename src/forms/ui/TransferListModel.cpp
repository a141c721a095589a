#include "forms/ui/TransferListModel.h"

#include "payments/ui/KindIcons.h"
#include "payments/TDziennikItem.h"
#include "text/MarkupHtml.h"

void TransferListModel::SetListing(TransferListing listing, double today)
{
    beginResetModel();
    listing_ = std::move(listing);
    today_ = today;
    endResetModel();
}

const TransferRow* TransferListModel::RowAt(int row) const
{
    return row >= 0 && row < listing_.rows.size() ? &listing_.rows[row] : nullptr;
}

int TransferListModel::RowOf(const TDziennikItem* entry) const
{
    for (int r = 0; entry && r < listing_.rows.size(); ++r)
        if (listing_.rows[r].entry == entry)
            return r;
    return -1;
}

int TransferListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(listing_.rows.size());
}

int TransferListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TransferColumnCount;
}

QVariant TransferListModel::data(const QModelIndex& index, int role) const
{
    const TransferRow* row = RowAt(index.row());
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The kind's picture is the cell's decoration.
        return index.column() == TcIcon ? QVariant() : QVariant(TransferRowCells(listing_, index.row(), today_)
                                                                   .value(index.column()));
    case Qt::ToolTipRole:
        return index.column() == TcTitle ? QVariant(row->Shown().Title()) : QVariant();
    case Qt::DecorationRole:
        return index.column() == TcIcon ? QVariant(KindIcon(row->Shown().Kind())) : QVariant();
    default:
        return {};
    }
}

QVariant TransferListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return MarkupPlainText(TransferListHeader().value(section)).replace('\n', ' ');
    return QAbstractTableModel::headerData(section, orientation, role);
}
