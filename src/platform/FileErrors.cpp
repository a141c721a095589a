#include "platform/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

QString SystemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return "plik lub folder nie istnieje";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EISDIR: return "to jest folder, a nie plik";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case ENOSPC: return "brak miejsca na dysku";
#ifdef EDQUOT
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
#endif
    case EROFS: return "dysk jest tylko do odczytu";
    case EIO: return "błąd odczytu lub zapisu na dysku";
    case ENAMETOOLONG: return "za długa nazwa pliku";
    case EMFILE:
    case ENFILE: return "otwartych jest za dużo plików";
    case ENOMEM: return "za mało pamięci";
    case EEXIST: return "plik już istnieje";
    case EBUSY:
    case ETXTBSY: return "plik jest zajęty";
    case ELOOP: return "za dużo dowiązań symbolicznych w ścieżce";
    case EFBIG: return "plik jest za duży";
    case EXDEV: return "plik leży na innym dysku";
    case EINVAL: return "nieprawidłowa nazwa pliku lub operacja";
    default: return QString("błąd systemu numer %1").arg(errorNumber);
    }
}

QString ReadObstacle(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? "dowiązanie prowadzi do pliku, którego nie ma" : "plik nie istnieje";
    if (info.isDir())
        return "to jest folder, a nie plik";
    if (!info.isFile())
        return "to nie jest zwykły plik (urządzenie, potok lub gniazdo)";
    if (!info.isReadable())
        return "brak uprawnień do odczytu";
    return {};
}

QString WriteObstacle(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return "to jest folder, a nie plik";
    if (info.exists() && !info.isFile())
        return "to nie jest zwykły plik (urządzenie, potok lub gniazdo)";
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return "folder " + QDir::toNativeSeparators(info.absolutePath()) + " nie istnieje";
    if (!folder.isDir())
        return QDir::toNativeSeparators(info.absolutePath()) + " nie jest folderem";
    if (!folder.isWritable())
        return "brak uprawnień do zapisu w folderze " + QDir::toNativeSeparators(info.absolutePath());
    return {};
}

QString WriteFailure(const QString& path)
{
    const int code = errno;
    const QString obstacle = WriteObstacle(path);
    return !obstacle.isEmpty() ? obstacle : code != 0 ? SystemErrorText(code) : QString("błąd zapisu na dysku");
}

QString ReadErrorText(const QString& path, const QString& reason)
{
    return "Nie mogę odczytać pliku " + path + ": " + reason + ".";
}

QString WriteErrorText(const QString& path, const QString& reason)
{
    return "Nie mogę zapisać pliku " + path + ": " + reason + ".";
}

QString CabinetFaultText(CabinetFault fault)
{
    switch (fault) {
    case CabinetFault::NotCabinet: return "to nie jest archiwum CAB (zestaw danych ani kopia zapasowa)";
    case CabinetFault::Checksum: return "archiwum jest uszkodzone (niezgodna suma kontrolna danych)";
    case CabinetFault::Damaged: return "archiwum jest uszkodzone lub niekompletne";
    case CabinetFault::Unsupported: return "archiwum używa kompresji, której program nie obsługuje";
    }
    return {};
}
