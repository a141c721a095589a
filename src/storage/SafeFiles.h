#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Files of the record storage are never written in place: new bytes go to a temporary file in the
// same folder, reach the disk, and the temporary is then renamed over the old file. Whenever the
// program stops (a crash, a kill, a power cut), the old file or the new one is there, whole.
// A temporary is named "<file>.~zapis.<process>.<8 hex digits>"; the temporaries that an
// interrupted save left behind are removed when their base is next opened or saved.

// Steps of a replacement, named for the fault-injection seam.
namespace save_step {
inline constexpr const char* kCopyStaged = "kopia-tymczasowa";   // a copy's temporary is complete
inline constexpr const char* kCopyInPlace = "kopia-na-miejscu";  // ... and has replaced the old copy
inline constexpr const char* kFileStaged = "plik-tymczasowy";    // new bytes complete in the temporary
inline constexpr const char* kFileReplaced = "plik-zamieniony";  // ... and the temporary has replaced the file
}  // namespace save_step

// Tests install a hook that is called at every step (to stop the process there, or to look at the
// folder as a crash at that moment would leave it). Empty: no hook.
using SaveStepHook = std::function<void(const QString& step)>;
void SetSaveStepHook(SaveStepHook hook);

// The name of a new temporary for target, in target's folder.
QString TemporaryNameFor(const QString& target);
// Whether fileName (without folder) is a temporary of the base file baseName (without folder), of
// one of its small copies or of one of its emergency copies.
bool IsTemporaryOfBase(const QString& fileName, const QString& baseName);
// Whether the process with this number still runs (a file named after it may still be in use).
bool ProcessRuns(qint64 pid);
// Removes the temporaries of baseFile's saves whose process has ended; returns how many.
int RemoveStaleTemporaries(const QString& baseFile);

// Reads a whole base file (a regular file only, at most kBaseFileLimit bytes); false with the
// reason, in Polish and naming the file, in error.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error);

// Replaces target (or creates it) by a file holding bytes. Raises ZunError naming the file.
void ReplaceFile(const QString& target, const QByteArray& bytes);
// Replaces target by a copy of source, made as a hard link when link is set and one can be made
// (linked tells which). False when no copy could be put in place; target is then as it was.
bool ReplaceWithCopy(const QString& target, const QString& source, bool link, bool* linked = nullptr);

// A temporary for target that something else fills (a PDF printer, for one): Commit renames it over
// target; when it was never committed, it is removed.
class StagedFile {
public:
    explicit StagedFile(const QString& target);  // raises ZunError when the temporary cannot be made
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    const QString& Path() const { return temporary_; }
    int Descriptor() const { return fd_; }  // open for writing until Finish
    // What was written through the descriptor reaches the disk and the descriptor is closed (a file
    // filled through its name calls it first, so that the name is free for the writer).
    void Finish();
    // Takes the permissions of the file it replaces and renames itself over it. Both raise ZunError
    // naming the target.
    void Commit();

private:
    QString target_;
    QString temporary_;
    int fd_ = -1;
    bool replacing_ = false;
    bool committed_ = false;
};
