#pragma once
#include <QString>

// Scratch work of a process (a new large copy unpacked to be compared with its files, and the like)
// lives in the root folder's "tymczasowe/<process id>/": on the root's own file system, where it
// can be found, and never in the system's temporary folder. A process killed in the middle leaves
// its folder behind; the next start of the program or of vendrola-cli removes it.

inline constexpr const char* kScratchFolderName = "tymczasowe";

// "<root>/tymczasowe/", ending with "/".
QString ScratchRootFolder();

// A fresh folder inside this process's scratch folder, removed with everything in it when the
// object goes (and the process's folder with it when nothing else of the process is left there).
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    bool IsValid() const { return !path_.isEmpty(); }
    QString Path() const { return path_; }
    QString FilePath(const QString& name) const;

private:
    QString path_;
};

// Run at every start of the program and of vendrola-cli: removes what processes that have ended
// left behind: their scratch folders, and their temporaries (Temporaries.h) in the registry folder,
// the data folder, the program folder and the documents folder (the default places of the files
// replaced by rename). Returns how many were removed.
int RemoveLeftoversOfEndedProcesses();
