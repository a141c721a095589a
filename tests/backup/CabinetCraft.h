#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Cabinets as other tools (or an attacker) make them: built by our writer, then changed byte by
// byte where the format keeps names, sizes, attributes and data.
namespace craft {
QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);
// Builds a cabinet of files (name -> content) in folder; returns its bytes.
QByteArray Build(const QString& folder, const QList<std::pair<QString, QByteArray>>& files);
// Replaces the stored name placeholder (same length in bytes) by raw bytes and clears the UTF-8
// flag, as a Windows tool writing Windows-1250 names does.
QByteArray RenameRaw(QByteArray cab, const QByteArray& placeholder, const QByteArray& raw);
// Sets the stored size of the file with that name.
QByteArray SetSize(QByteArray cab, const QByteArray& name, quint32 size);
// Flips a byte of the compressed data (its block checksum no longer matches).
QByteArray CorruptData(QByteArray cab);
}  // namespace craft
