#include "shell/AboutInfo.h"

#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "platform/ShellFolders.h"
#include "shell/RunningPrograms.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>
#include <unistd.h>

namespace {
AboutInfoLine Opening(const QString& label, const QString& path)
{
    return {label + "<br><b><a href=\"" + QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + "\">" +
                EscapeMarkup(path) + "</a>",
            path};
}
}  // namespace

QList<AboutInfoLine> AboutInformation()
{
    return {
        {"środowisko pracy:<br><b>" + EscapeMarkup(QSysInfo::prettyProductName()), {}},
        {"Dzisiejsza data:<br><b>" + LongDateWithWeekday(TodayNumber()), {}},
        Opening("Program zainstalowany w:", ProgramFolder()),
        Opening("Ustawienia w pliku:", SharedIniPath()),
    };
}

QStringList ApplicationNamesOf(const QList<RunningProgram>& programs, qint64 owner)
{
    QStringList names;
    for (const RunningProgram& p : programs) {
        if (p.owner != owner || p.path.isEmpty() || p.path.endsWith(" (deleted)") || p.path.startsWith("/memfd:"))
            continue;
        const QFileInfo file(p.path);
        if (file.isFile() && file.isExecutable() && !names.contains(p.path))
            names << p.path;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList RunningApplicationNames() { return ApplicationNamesOf(RunningPrograms(), qint64(::getuid())); }
