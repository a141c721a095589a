#pragma once
#include <QStyledItemDelegate>

// Paints list entries that hold the program's mark-up; a chosen entry shows in the platform's
// selection colours.
class MarkupItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
