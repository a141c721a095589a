#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// CAB archives (MSZIP) holding files flat, by name only: data sets and large backups.
//
// Reading: the list of files with their sizes and times. A name without the UTF-8 flag is taken as
// Windows-1250, as the family's Windows programs store it. A name that could leave the target
// folder (a folder part, "..", an absolute path, a drive letter) is listed but never extracted, and
// nothing larger than kCabinetExtractLimit is extracted.
//
// Extracting never writes over a file before the new one is complete: the file goes to a temporary
// file in the target's folder, is checked (the cabinet's block checksums, its size) and only then
// renamed over the target, so a failure or a kill at any moment leaves the old file or the new one.

inline constexpr qint64 kCabinetExtractLimit = qint64(512) * 1024 * 1024;

struct CabinetEntry {
    QString name;
    qint64 size = 0;
    QDateTime time;      // as stored (local time of the maker, no time zone)
    bool safeName = true;
};

// Whether a name from a cabinet may become a file name: no folder part, no "..", no absolute
// path, no drive letter, no control characters.
bool IsSafeCabinetName(const QString& name);

class Cabinet {
public:
    // Reads the cabinet's list of files; false with the reason in error.
    bool Load(const QString& path, QString* error = nullptr);
    const QString& Path() const { return path_; }
    const QList<CabinetEntry>& Files() const { return files_; }
    // The index of the file of that name (letter case ignored), -1 when the cabinet lacks it.
    int Find(const QString& name) const;
    // Extracts the named file as targetPath (its folder must exist), replacing it by rename.
    bool ExtractTo(const QString& name, const QString& targetPath, QString* error = nullptr) const;
    // Extracts the named file into the folder under its own name.
    bool ExtractInto(const QString& name, const QString& folder, QString* error = nullptr) const;

private:
    QString path_;
    QList<CabinetEntry> files_;
};

// Progress while building: bytes done and bytes in all.
using CabinetProgress = std::function<void(qint64 done, qint64 total)>;

// Builds the cabinet from the files (each stored under its name without folder, MSZIP). The
// cabinet is written to a temporary file beside it and renamed into place only when complete, so
// an older cabinet of that name survives any failure. Two files of one name: the first is kept.
bool BuildCabinet(const QString& cabinetPath, const QStringList& files, const CabinetProgress& progress = {},
                  QString* error = nullptr);
