#pragma once
#include <QList>

class QTableView;

// The grids of journal entries (the journal window, the transfers window): whole rows chosen one at
// a time, read only, alternating colours, rows of a fixed height of the given number of text lines
// (so a long list is never measured row by row), the columns at the given widths and the last one
// stretched, the context menu left to the window.
void SetUpEntryGrid(QTableView& grid, int lines, const QList<int>& columnWidths);
