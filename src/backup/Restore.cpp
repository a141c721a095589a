#include "backup/Restore.h"

#include "backup/BackupSettings.h"
#include "backup/LargeCopy.h"
#include "platform/Cabinet.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileErrors.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/ShellFolders.h"
#include "platform/RootFolder.h"
#include "storage/BaseFilesFrozen.h"
#include "storage/BaseKinds.h"
#include "storage/ReplaceFromCabinet.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"

#include <QFileInfo>
#include <optional>

namespace {
std::function<bool(const QString&)> g_restoreWindow;
std::function<void()> g_endProgram;

QString TimeText(const QDateTime& time)
{
    return time.isValid() ? FormatDateEx("d mmmmm yyyy, h:nn", DateTimeValue(time.date(), time.time())) : QString();
}

// Step 2 of the restore for one line, up to the replacement: the questions. The file and where it
// goes; nothing when the user declined, or when the line cannot be restored (the reason in error).
std::optional<CabinetFileTarget> ChosenTarget(const Cabinet& cabinet, const RestoreLine& line, QString& error)
{
    if (cabinet.Find(line.name) < 0)
        RaiseUserError("Nie znalazłem pliku w archiwum!" + line.name);
    if (!Warn("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie utracona!" + line.markup))
        return std::nullopt;
    if (line.target.isEmpty()) {
        error = "Plik " + line.name + " z archiwum " + cabinet.Path() +
                " nie jest plikiem programu albo ma niedozwoloną nazwę (z folderem, \"..\" albo dyskiem).";
        return std::nullopt;
    }
    QString target = line.target;
    const QString targetName = QFileInfo(target).fileName();
    if (targetName != line.name &&
        !Warn("Czy zamienić nazwę?\r\n" + line.name + "\r\n" + targetName))
        target = QFileInfo(target).absolutePath() + "/" + line.name;
    CheckWritable(target);
    return CabinetFileTarget{line.name, target};
}

// A missing cabinet is "Plik nie istnieje!"; a folder or a pipe is named for what it is, at once
// (a pipe is never opened: nobody may be writing to it).
void RequireCabinetFile(const QString& cabinetPath)
{
    if (!QFileInfo::exists(cabinetPath))
        RaiseUserError("Plik nie istnieje!\r\n" + cabinetPath);
    const QString obstacle = ReadObstacle(cabinetPath);
    if (!obstacle.isEmpty())
        RaiseUserError(ReadErrorText(cabinetPath, obstacle));
}

Cabinet LoadOrRaise(const QString& cabinetPath)
{
    RequireCabinetFile(cabinetPath);
    Cabinet cabinet;
    QString error;
    if (!cabinet.Load(cabinetPath, &error))
        RaiseUserError(error);
    return cabinet;
}
}  // namespace

QList<RestoreLine> RestoreLines(const Cabinet& cabinet)
{
    QList<RestoreLine> lines;
    for (const CabinetEntry& entry : cabinet.Files()) {
        RestoreLine line;
        line.name = entry.name;
        line.target = entry.safeName ? CurrentPathOfFile(entry.name) : QString();
        line.title = TitleOfFile(entry.name);
        line.size = entry.size;
        line.link = line.name + "|" + line.target;
        // The base's name and its file; the link (name and target) stays inside the anchor.
        const QString where = line.target.isEmpty()
                                  ? QString("nie jest plikiem programu, nie można go odtworzyć")
                                  : QString("odtwórz jako: <a href=\"%1\">%2</a>")
                                        .arg(EscapeMarkup(line.link), EscapeMarkup(line.target));
        line.markup = QString("<b>%1</b> (plik %2) %3 - %4<br>%5")
                          .arg(EscapeMarkup(line.title), EscapeMarkup(line.name), TimeText(entry.time),
                               SizeWords(entry.size, false), where);
        lines.append(line);
    }
    return lines;
}

qint64 ExtractFromCabinet(const QString& cabinetPath, const QString& name, const QString& target, QString* error)
{
    Cabinet cabinet;
    if (!cabinet.Load(cabinetPath, error))
        return -1;
    const int index = cabinet.Find(name);
    if (index < 0) {
        if (error)
            *error = "Nie znalazłem pliku " + name + "\r\nw archiwum \r\n" + cabinetPath;
        return -1;
    }
    if (!ReplaceFromCabinet(cabinet, {{cabinet.Files()[index].name, target}}, error))
        return -1;
    return cabinet.Files()[index].size;
}

int RestoreChosenFiles(const QString& cabinetPath, const QList<RestoreLine>& chosen)
{
    const Cabinet cabinet = LoadOrRaise(cabinetPath);
    QList<CabinetFileTarget> files;
    QString error;
    for (int k = 0; k < chosen.size() && error.isEmpty(); ++k) {
        if (const std::optional<CabinetFileTarget> file = ChosenTarget(cabinet, chosen[k], error))
            files.append(*file);
    }
    // All the chosen files or none: each is unpacked and checked before any is replaced.
    if (error.isEmpty() && !files.isEmpty())
        ReplaceFromCabinet(cabinet, files, &error);
    if (!error.isEmpty())
        Warn("Nie udało się odtworzyć pliku!\r\n" + error + "\r\nŻaden plik nie został zmieniony.");
    else {
        for (const CabinetFileTarget& file : files) {
            ProgramLog("Odtworzono plik " + file.target + " z kopii " + cabinet.Path());
            Warn("*Plik odtworzono pomyślnie.");
        }
    }
    const int count = error.isEmpty() ? int(files.size()) : 0;
    if (count == 0) {
        Warn("Nie udało się odtworzyć żadnych plików!");
        return 0;
    }
    Warn("!Liczba odtworzonych plików: " + QString::number(count) +
         "\r\nAby odtworzone pliki zostały zachowane, program musi teraz zakończyć pracę.");
    EndProgramAfterRestore();
    return count;
}

int RestoreCheckedFiles(const QString& cabinetPath, const QList<RestoreLine>& checked)
{
    if (checked.isEmpty())
        RaiseUserError("Wybierz jakieś pliki do odtworzenia!");
    Warn("Jeśli aktualnie są uruchomione jakieś inne programy korzystające z tych danych, zamknij je teraz - inaczej odtwarzanie danych się nie powiedzie.");
    return RestoreChosenFiles(cabinetPath, checked);
}

void SetRestoreWindow(std::function<bool(const QString&)> window) { g_restoreWindow = std::move(window); }

bool RestoreFromCabinet(const QString& cabinetPath)
{
    RequireCabinetFile(cabinetPath);
    return g_restoreWindow ? g_restoreWindow(cabinetPath) : false;
}

void RestoreFromBackupList(const QString& cabinetPath, bool makeCopyFirst)
{
    RequireCabinetFile(cabinetPath);
    if (!Warn("Czy spróbować odtworzyć dane z kopii zapasowej?\r\n" + cabinetPath))
        return;
    if (makeCopyFirst ||
        Warn("Wykonać kopię zapasową aktualnie istniejących danych na wypadek, gdyby coś poszło nie tak?"))
        MakeLargeCopy(QString(), false, false, false, true);
    if (RestoreFromCabinet(cabinetPath) && Warn("Aby zachować integralność danych, zamknę teraz program."))
        EndProgramAfterRestore();
}

bool RestoreOneFile(const QString& cabinetPath, const QString& name, const QString& target)
{
    RequireCabinetFile(cabinetPath);
    if (name.isEmpty())
        RaiseUserError("Nie podano nazwy pliku!");
    if (target.isEmpty())
        RaiseUserError("Nie podano lokalizacji docelowej!");
    if (QFileInfo::exists(target) &&
        !Warn("Plik docelowy już istnieje. Czy chcesz utracić całą jego zawartość??\r\n" + target))
        return false;
    const Cabinet cabinet = LoadOrRaise(cabinetPath);
    if (cabinet.Find(name) < 0)
        RaiseUserError("Nie znalazłem pliku " + name + "\r\nw archiwum \r\n" + cabinetPath);
    QString error;
    const qint64 size = ExtractFromCabinet(cabinetPath, name, target, &error);
    if (size < 0) {
        Warn("Nie udało się odtworzyć pliku!\r\n" + error);
        return false;
    }
    Warn("*Plik wypakowano pomyślnie, rozmiar: " + SizeWords(size, true));
    return true;
}

QString ExtractBaseForMerge(const QString& cabinetPath, const QString& baseFileName)
{
    const QString target = Dialogs().SaveFileName(FileDialogRequest{
        "Gdzie wypakować ten plik?", DesktopFolder(), DesktopFolder() + baseFileName, baseFileName + " (" + baseFileName + ")"});
    if (target.isEmpty())
        return {};
    return RestoreOneFile(cabinetPath, baseFileName, target) ? target : QString();
}

void SetProgramEndAfterRestore(std::function<void()> end) { g_endProgram = std::move(end); }

void EndProgramAfterRestore()
{
    FreezeBaseFiles();
    ProgramLog("Po odtworzeniu plików program kończy pracę");
    if (g_endProgram)
        g_endProgram();
}

QString BackupListLine(const QString& path)
{
    const QFileInfo info(path);
    return QString("%1<br><b>%2, %3</b><z>%4</z> <a href=\"%5\">Odtwórz z tej kopii</a>")
        .arg(EscapeMarkup(path), LongDateTime(FileTimeOf(path)), SizeWords(info.size(), false), EscapeMarkup(path),
             EscapeMarkup(path));
}
