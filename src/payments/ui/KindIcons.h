#pragma once
#include <QIcon>
#include <QString>

// The small pictures of the document kinds, from the program's resources.

// The picture of a kind (an empty icon for a kind without one).
QIcon KindIcon(int kind);
// Maps a picture of the mark-up ("res://TDI_ZUS") to the resource Qt loads; other sources unchanged.
QString KindImageSource(const QString& source);
// Mark-up as Qt rich text, the kinds' pictures included.
QString JournalRichText(const QString& markup);
