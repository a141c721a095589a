#include "platform/PrivateProfile.h"

#include "platform/Cp1250.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/WriterLock.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {
constexpr int kReadBuffer = 201;  // characters, the terminating zero included

// The file's lines; false when the file is there but cannot be read (a missing one has none).
bool ReadLines(const QString& file, QStringList& lines, QString* error)
{
    lines.clear();
    QByteArray bytes;
    QString reason;
    if (!ReadRegularFile(file, kProfileFileLimit, bytes, reason)) {
        if (error)
            *error = reason;
        return !QFileInfo(file).exists() && !QFileInfo(file).isSymLink();
    }
    QString text = FromCp1250(bytes);
    text.remove('\r');
    lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

bool IsSection(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith('[') || !t.contains(']'))
        return false;
    if (name)
        *name = t.mid(1, t.indexOf(']') - 1).trimmed();
    return true;
}

bool KeyOf(const QString& line, QString& key, QString& value)
{
    const int eq = line.indexOf('=');
    if (eq <= 0 || line.trimmed().startsWith(';'))
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

QString EntryName(const QString& section, const QString& key) { return (section + '\n' + key).toCaseFolded(); }
}  // namespace

bool ProfileFile::Read(const QString& file, QString* error)
{
    values_.clear();
    QStringList lines;
    if (!ReadLines(file, lines, error))
        return false;
    QString section, k, v;
    bool inSection = false;  // keys before the first section belong to none
    for (const QString& line : lines) {
        if (IsSection(line, &section))
            inSection = true;
        else if (inSection && KeyOf(line, k, v)) {
            const QString name = EntryName(section, k);
            if (!values_.contains(name))
                values_.insert(name, v);
        }
    }
    return true;
}

std::optional<QString> ProfileFile::Value(const QString& section, const QString& key) const
{
    const auto found = values_.constFind(EntryName(section, key));
    if (found == values_.cend())
        return std::nullopt;
    QString v = *found;
    if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
        v = v.mid(1, v.size() - 2);
    return v.left(kReadBuffer - 1);
}

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& defaultText)
{
    ProfileFile profile;
    profile.Read(file);
    return profile.Value(section, key).value_or(defaultText.left(kReadBuffer - 1));
}

bool WriteProfileString(const QString& file, const QString& section, const QString& key, const QString& text)
{
    // Other programs write this file too: read, changed and written under the folder's lock, so
    // that no write of theirs is lost in between.
    std::vector<std::unique_ptr<WriterLock>> locks;
    try {
        locks = LockFolders({QFileInfo(file).absolutePath()});
    } catch (const ZunError&) {
        return false;
    }
    QStringList lines;
    if (!ReadLines(file, lines, nullptr))
        return false;  // what the file holds would be lost
    const QString entry = key + '=' + text;
    int sectionLine = -1, lastInSection = -1;
    QString name, k, v;
    bool written = false;
    for (int i = 0; i < lines.size() && !written; ++i) {
        if (IsSection(lines[i], &name)) {
            if (sectionLine >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionLine = lastInSection = i;
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
        if (KeyOf(lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            written = true;
        }
    }
    if (!written) {
        if (sectionLine < 0) {
            lines << '[' + section + ']' << entry;
        } else {
            lines.insert(lastInSection + 1, entry);
        }
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(ToCp1250(lines.join("\r\n") + "\r\n"));
    return out.commit();
}
