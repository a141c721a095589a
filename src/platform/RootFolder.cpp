#include "platform/RootFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_root;

constexpr const char* kDataFolderName = "dane";

QString Sub(const QString& name) { return RootFolder() + "/" + name + "/"; }
}  // namespace

QString DefaultRootFolder()
{
    // Deliberately not the install folder: that one may be read-only.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base.isEmpty() ? QDir::homePath() + "/.local/share" : base).filePath("vendrola");
}

bool InitRootFolder(QStringList& args)
{
    QString chosen;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--root" && i + 1 < args.size()) {
            chosen = args[i + 1];
            args.remove(i, 2);
            break;
        }
        if (args[i].startsWith("--root=")) {
            chosen = args[i].mid(7);
            args.removeAt(i);
            break;
        }
    }
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable(kRootEnvironmentVariable);
    if (chosen.isEmpty())
        chosen = DefaultRootFolder();
    g_root = QDir(chosen).absolutePath();
    return EnsureRootFolders();
}

QString RootOfBaseFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QDir folder = file.absoluteDir();
    if (folder.dirName() != kDataFolderName)
        return {};
    return QFileInfo(folder.absolutePath()).absolutePath();
}

QString TakeBaseFileArgument(QStringList& args)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--root") {
            ++i;  // the folder after it is the option's
            continue;
        }
        if (!QFileInfo(args[i]).isFile())
            continue;
        const QString path = args.takeAt(i);
        const QString root = RootOfBaseFile(path);
        if (root.isEmpty())
            return QFileInfo(path).absoluteFilePath();
        args.prepend("--root=" + root);
        return {};
    }
    return {};
}

void SetRootFolder(const QString& path)
{
    g_root = QDir(path).absolutePath();
    EnsureRootFolders();
}

QString RootFolder()
{
    if (g_root.isEmpty()) {
        const QString env = qEnvironmentVariable(kRootEnvironmentVariable);
        g_root = QDir(env.isEmpty() ? DefaultRootFolder() : env).absolutePath();
    }
    return g_root;
}

bool EnsureRootFolders()
{
    bool ok = true;
    for (const QString& f : {ProgramFolderPath(), DefaultDataFolder(), DesktopFolder(), DocumentsFolder(),
                             StartMenuFolder(), RegistryFolder()})
        ok = QDir().mkpath(f) && ok;
    return ok;
}

QString ProgramFolderPath() { return Sub("program"); }
QString DefaultDataFolder() { return Sub(kDataFolderName); }
QString DesktopFolder() { return Sub("Pulpit"); }
QString DocumentsFolder() { return Sub("Dokumenty"); }
QString StartMenuFolder() { return Sub("Menu Start"); }
QString RegistryFolder() { return Sub("rejestr"); }
QString SharedIniPath() { return RootFolder() + "/zun.ini"; }

QString PathForStore(const QString& path)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return path;
    const QString root = QDir::cleanPath(RootFolder()) + "/";
    const QString clean = QDir::cleanPath(path) + (path.endsWith('/') ? "/" : "");
    return clean.startsWith(root) ? clean.mid(root.size()) : path;
}

QString PathFromStore(const QString& stored)
{
    if (stored.isEmpty() || !QDir::isRelativePath(stored))
        return stored;
    return RootFolder() + "/" + stored;
}

QString ProgramFilePath()
{
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return path.isEmpty() ? ProgramFolderPath() + kProgramName : path;
}

QString ProgramFileName() { return kProgramName; }
