#pragma once
#include <QString>
#include <QUrl>

// What an update may touch. The program itself is updated by its package; the update brings data
// files only (reference bases, interest tables, forms), under plain names, of bounded size, from
// HTTPS servers only.
inline constexpr qint64 kUpdateListSizeLimit = 1024 * 1024;        // the list file "a.zun"
inline constexpr qint64 kUpdateFileSizeLimit = 64 * 1024 * 1024;   // one downloaded file

// A name with no folder part, no "..", no leading dot, no control character and no character that
// Windows refuses in names.
bool IsPlainFileName(const QString& name);
// Data files only: ".dat" bases, ".nip" exceptions, ".csv" / ".tsv" / ".txt" tables, ".frm" forms.
bool IsUpdatableExtension(const QString& name);
// The reason the name cannot be updated, or empty when it can.
QString RefusedNameReason(const QString& name);
// A path on the server: relative, of plain segments (no "..", ".", empty, query or fragment).
bool IsPlainServerPath(const QString& path);
// A mirror's host: letters, digits, "-" and "." only, ending in ".pl" exactly.
bool IsAcceptedMirrorHost(const QString& host);
// An https URL with a host.
bool IsHttpsUrl(const QUrl& url);
// Where a file of the list is fetched: the mirror's host when one is given and accepted, otherwise
// the main server's base URL; an empty URL when the path is not plain.
QUrl UpdateFileUrl(const QUrl& serverBase, const QString& mirrorHost, const QString& path);
