#pragma once
#include "payments/JournalListing.h"

#include <QAbstractTableModel>

class TDziennikItem;

// The rows of the journal window's grid: one per listed entry, the cells made when they are shown,
// so that a journal of tens of thousands of entries opens at once.
class JournalModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetListing(JournalListing listing, bool shorten);
    const JournalListing& Listing() const { return listing_; }
    const TDziennikItem* EntryAt(int row) const;
    int RowOf(const TDziennikItem* entry) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    JournalListing listing_;
    bool shorten_ = true;
};
