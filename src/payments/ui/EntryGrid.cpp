#include "payments/ui/EntryGrid.h"

#include <QHeaderView>
#include <QTableView>

void SetUpEntryGrid(QTableView& grid, int lines, const QList<int>& columnWidths)
{
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setAlternatingRowColors(true);
    grid.setWordWrap(lines > 1);
    grid.setIconSize(QSize(16, 16));
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setDefaultSectionSize(lines * grid.fontMetrics().lineSpacing() + 8);
    auto* header = grid.horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < columnWidths.size(); ++c)
        header->resizeSection(c, columnWidths[c]);
    header->setMinimumSectionSize(28);
    header->setStretchLastSection(true);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
}
