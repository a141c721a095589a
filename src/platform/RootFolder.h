#pragma once
#include <QString>
#include <QStringList>

// Everything the program reads or writes lives under one root folder: the registry and shared
// settings stores, the program folder (logs, help, fonts), the data folder with the base files and
// the Desktop / Documents / Start Menu folders. The default is a per-user folder; the environment
// variable VENDROLA_ROOT or the command-line option "--root DIR" moves it elsewhere.

inline constexpr const char* kRootEnvironmentVariable = "VENDROLA_ROOT";
inline constexpr const char* kProgramName = "vendrola";

// Picks the root from "--root DIR" (removed from args), then VENDROLA_ROOT, then the default,
// and creates its folders. Returns false when the root cannot be created.
bool InitRootFolder(QStringList& args);
void SetRootFolder(const QString& path);  // also creates the folders

// A base file given to the program (a double click on it in a file manager) means the root whose
// data folder holds it: the folder above "dane". TakeBaseFileArgument takes the first argument that
// names an existing file out of args and, when the file lies in a folder named "dane", puts
// "--root=<the folder above>" first in args for InitRootFolder; otherwise (a file elsewhere) it
// returns the file's path, which the program tells the user it does not open. RootOfBaseFile is
// the rule alone: the root, or an empty text.
QString RootOfBaseFile(const QString& path);
QString TakeBaseFileArgument(QStringList& args);
QString RootFolder();                     // absolute, without a trailing separator
QString DefaultRootFolder();
bool EnsureRootFolders();

// Folders inside the root; each ends with "/".
QString ProgramFolderPath();   // logs, help file, fonts: stands in for the program's own folder
QString DefaultDataFolder();   // base files unless the user moves them
QString DesktopFolder();
QString DocumentsFolder();
QString StartMenuFolder();
QString RegistryFolder();
QString SharedIniPath();       // the family's shared settings file "zun.ini"

// Paths kept in the settings stores (registry, zun.ini): a path inside the root is stored relative
// to it ("dane/Kontrahenci.dat"), so that a copy of the root folder works on its own files and never
// on the original's; paths elsewhere are stored as they are. PathFromStore takes a relative stored
// path inside the current root.
QString PathForStore(const QString& path);
QString PathFromStore(const QString& stored);

// The running program file: its full path and its name (the program's "file name").
QString ProgramFilePath();
QString ProgramFileName();
