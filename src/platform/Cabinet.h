#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// CAB archives (MSZIP) holding files flat, by name only: data sets and large backups.
//
// Reading: the list of files with their sizes and times. A name without the UTF-8 flag is taken as
// Windows-1250, as the family's Windows programs store it. Only a regular file is read as a
// cabinet: a folder, a pipe or a device is refused at once (a pipe nobody writes to is never waited
// on). Every error is in Polish and names the file.
//
// Extracting believes a declared size only within limits: a name that could leave the target
// folder (a folder part, "..", an absolute path, a drive letter) is listed but never extracted;
// nothing larger than kCabinetExtractLimit is extracted, nothing from a cabinet that declares more
// than kCabinetRatioLimit times its own size, nothing larger than the free space of the target's
// disk. The file is unpacked a block at a time into a temporary file in the target's folder
// (Temporaries.h, so that a killed process's temporaries are found and removed), checked (the
// cabinet's block checksums, its size), and only then renamed over the target: a failure or a kill
// at any moment leaves the old file or the new one.

inline constexpr qint64 kCabinetExtractLimit = qint64(512) * 1024 * 1024;
// How many times its own size a cabinet may declare in files. MSZIP compresses each 32 kB block on
// its own, so even 32 kB of zeros cost a block of some 56 bytes: no cabinet holds more than about
// 585 times its size (deflate alone tops out near 1032:1). Base files are records of texts, numbers
// and dates, and compress far less: the bases of the large sample office about 6:1. A cabinet
// declaring more than 100:1 is no set of base files but a damaged or made-up one, whose declared
// sizes would fill the disk (or, once read as a base, the memory).
inline constexpr qint64 kCabinetRatioLimit = 100;
// ... over the cabinet's headers: a cabinet of a few empty bases is mostly headers and names.
inline constexpr qint64 kCabinetRatioAllowance = 64 * 1024;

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
    qint64 Size() const { return size_; }  // of the cabinet file itself
    const QList<CabinetEntry>& Files() const { return files_; }
    // The index of the file of that name (letter case ignored), -1 when the cabinet lacks it.
    int Find(const QString& name) const;
    // Why the named file may not be extracted as targetPath, judged before anything is written (the
    // name, the limits on its declared size, the free space); empty when nothing stands in the way.
    QString ExtractObstacle(const QString& name, const QString& targetPath) const;
    // Extracts the named file into a new temporary file beside targetPath (its folder must exist)
    // and checks it; returns the temporary's path, which the caller renames or removes, or empty
    // with the reason in error (nothing is then left behind).
    QString ExtractToTemporary(const QString& name, const QString& targetPath, QString* error = nullptr) const;
    // Extracts the named file as targetPath, replacing it by rename.
    bool ExtractTo(const QString& name, const QString& targetPath, QString* error = nullptr) const;
    // Extracts the named file into the folder under its own name.
    bool ExtractInto(const QString& name, const QString& folder, QString* error = nullptr) const;

private:
    QString path_;
    qint64 size_ = 0;
    qint64 declared_ = 0;  // the sizes of all its files
    QList<CabinetEntry> files_;
};

// Progress while building: bytes done and bytes in all.
using CabinetProgress = std::function<void(qint64 done, qint64 total)>;

// Builds the cabinet from the files (each stored under its name without folder, MSZIP). The
// cabinet is written to a temporary file beside it (Temporaries.h) and renamed into place only when
// complete, so an older cabinet of that name survives any failure or kill. Two files of one name: the first is kept.
bool BuildCabinet(const QString& cabinetPath, const QStringList& files, const CabinetProgress& progress = {},
                  QString* error = nullptr);
