#include "storage/SmallCopyPruning.h"

#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

bool IsSmallCopyOf(const QString& fileName, const QString& baseName)
{
    static const QRegularExpression pattern("^Kopia [0-9]+ (.+)$");
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() && match.captured(1).compare(baseName, Qt::CaseInsensitive) == 0;
}

bool DeleteOldCopy(const QString& path, int& count, qint64& bytes)
{
    const qint64 size = QFileInfo(path).size();
    if (!QFile::remove(path)) {
        Warn("Nie udało się usunąć pliku!\r\n" + path);
        return false;
    }
    ++count;
    bytes += size;
    return true;
}

void ReportDeletedCopies(int count, qint64 bytes)
{
    if (count > 0)
        Warn("*Usunąłem stare, niepotrzebne kopie zapasowe.\r\nLiczba usuniętych plików: " + QString::number(count) +
             "\r\nZaoszczędziłem ogółem: " + SizeText(bytes));
}

int PruneOldSmallCopies(const QString& baseFile, const QString& keep, int ageDays)
{
    const QFileInfo base(baseFile);
    const QString kept = QFileInfo(keep).absoluteFilePath();
    int count = 0;
    qint64 bytes = 0;
    for (const QFileInfo& copy : base.absoluteDir().entryInfoList({"Kopia *"}, QDir::Files)) {
        if (!IsSmallCopyOf(copy.fileName(), base.fileName()) || copy.absoluteFilePath() == kept)
            continue;
        if (TodayNumber() - int(std::floor(FileTimeOf(copy.absoluteFilePath()))) < ageDays)
            continue;
        DeleteOldCopy(copy.absoluteFilePath(), count, bytes);
    }
    ReportDeletedCopies(count, bytes);
    return count;
}
