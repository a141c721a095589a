#pragma once
#include "payments/TransferList.h"

#include <QAbstractTableModel>

// The rows of the transfers window's grid, their mark-up cells made when they are shown, so that a
// full journal opens at once.
class TransferListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetListing(TransferListing listing, double today);
    const TransferListing& Listing() const { return listing_; }
    const TransferRow* RowAt(int row) const;
    int RowOf(const TDziennikItem* entry) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TransferListing listing_;
    double today_ = 0;
};
