#pragma once
#include <QList>

// The widths of a grid's columns sharing the room of its view: each column as wide as its content
// when all fit; otherwise the widest are narrowed to one common width (their texts end in "…"), so
// that every column shows. No column is narrowed below floor, nor widened.
QList<int> SharedColumnWidths(const QList<int>& natural, int room, int floor);
