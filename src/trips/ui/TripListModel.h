#pragma once
#include "trips/TripList.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TDelegacja;
class TDelegacjaZagraniczna;

// The rows of the trip list: one trip per row, domestic or foreign, with its nine mark-up cells and
// the country ("PL" or the foreign trip's countries), or one empty row when there is no trip. The
// headings are the mark-up headings of the list and "kraj"; the printed rows keep the nine columns.
class TripListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(const QList<TripListRow>& rows);
    void SetTrips(const QList<const TDelegacja*>& trips);  // domestic ones only
    const TDelegacja* TripAt(int row) const { return InRange(row) ? rows_[row].domestic : nullptr; }
    const TDelegacjaZagraniczna* ForeignTripAt(int row) const { return InRange(row) ? rows_[row].foreign : nullptr; }
    int RowOf(const TDelegacja* trip) const;
    int RowOf(const TDelegacjaZagraniczna* trip) const;
    int TripCount() const { return int(rows_.size()); }
    // The row texts of the printed list, headings first.
    QStringList PrintRows() const;
    const QStringList& Cells(int row) const { return cells_[row]; }  // the ten cells of the screen
    static QStringList Headings();                                     // the ten headings

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool InRange(int row) const { return row >= 0 && row < rows_.size(); }
    QList<TripListRow> rows_;
    QList<QStringList> cells_;
};
