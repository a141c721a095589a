#pragma once
#include <QHash>
#include <QString>
#include <optional>

// Windows-style INI files ("[section]" and "key=value" lines) in Windows-1250, as the family of
// programs shares them. Sections and keys are matched without regard to letter case (the first
// "key=" of a section counts); a missing or unreadable file reads as empty. Writes keep every other
// line and replace the file atomically; a file that is there but cannot be read is never replaced.
QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& defaultText);
bool WriteProfileString(const QString& file, const QString& section, const QString& key, const QString& text);

// The largest INI file read. The family's settings file holds a few hundred lines and the rates
// file some fifty keys; 4 MB is a thousand times that and still read in a blink.
inline constexpr qint64 kProfileFileLimit = qint64(4) << 20;

// An INI file read once, for callers that look up many keys: each look-up is then a hash probe, not
// another pass over the file.
class ProfileFile {
public:
    // A missing file reads as empty; false with the reason (in Polish, naming the file) in error
    // when the file is there but cannot be read: a folder, a pipe, a device, too large, no permission.
    bool Read(const QString& file, QString* error = nullptr);
    // The value as ReadProfileString gives it; nullopt when the key is absent.
    std::optional<QString> Value(const QString& section, const QString& key) const;

private:
    QHash<QString, QString> values_;  // case-folded "section\nkey" -> value
};
