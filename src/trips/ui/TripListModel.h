#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TDelegacja;

// The rows of the trip list: one trip per row with its nine mark-up cells, or one empty row when
// there is no trip. The headings are the mark-up headings of the list.
class TripListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTrips(const QList<const TDelegacja*>& trips);
    const TDelegacja* TripAt(int row) const { return row >= 0 && row < trips_.size() ? trips_[row] : nullptr; }
    int RowOf(const TDelegacja* trip) const { return int(trips_.indexOf(trip)); }
    int TripCount() const { return int(trips_.size()); }
    // The row texts of the printed list, headings first.
    QStringList PrintRows() const;
    const QStringList& Cells(int row) const { return cells_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<const TDelegacja*> trips_;
    QList<QStringList> cells_;
};
