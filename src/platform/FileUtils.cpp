#include "platform/FileUtils.h"

#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/Plural.h"
#include "platform/RootFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
QString g_programLog;

QString Decimal(double value, int decimals)
{
    // The program's texts are Polish: a decimal comma whatever the machine's locale.
    return QString::number(value, 'f', decimals).replace('.', ',');
}

struct Unit {
    qint64 divisor;
    const char* shortName;
    const char* longName;
};
// A fraction takes the genitive singular: "1,5 kilobajta", "3,0 megabajta".
constexpr Unit kUnits[] = {{1024, "kB", "kilobajta"},
                           {1048576, "MB", "megabajta"},
                           {1073741824, "GB", "gigabajta"}};

QString Scaled(qint64 bytes, int decimals, bool longForm)
{
    if (bytes < 1024)
        return longForm ? CountText(bytes, "bajt", "bajty", "bajtów") : QString("%1 B").arg(bytes);
    const Unit* unit = &kUnits[2];
    if (bytes < 1048576)
        unit = &kUnits[0];
    else if (bytes < 1073741824)
        unit = &kUnits[1];
    return Decimal(double(bytes) / unit->divisor, decimals) + ' ' + (longForm ? unit->longName : unit->shortName);
}
}  // namespace

double FileTimeOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? DateTimeValue(modified) : 0;
}

qint64 FreeDiskSpace(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

qint64 FileSizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

QString SizeText(qint64 bytes) { return Scaled(bytes, 1, false); }

QString SizeWords(qint64 bytes, bool longForm)
{
    return longForm ? Scaled(bytes, 1, true) : SizeText(bytes);
}

bool AppendLine(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line = ToCp1250(text) + "\r\n";
    return file.write(line) == line.size();
}

QString InProgramFolder(const QString& path)
{
    return path.contains('/') ? path : ProgramFolderPath() + path;
}

void AppendLog(const QString& path, const QString& text)
{
    AppendLine(InProgramFolder(path), Now().toString("dd-MM-yyyy hh:mm:ss") + " - " + text);
}

QString ProgramLogPath() { return ProgramFolderPath() + ProgramFileName() + ".log"; }

void ProgramLog(const QString& text)
{
    const QString line = Now().toString("dd-MM-yyyy hh:mm:ss") + " - " + text;
    AppendLine(ProgramLogPath(), line);
    g_programLog += line + "\r\n";
}

QString ProgramLogText() { return g_programLog; }

namespace {
QString PathOf(const QString& file)
{
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
}  // namespace

bool SameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && PathOf(a) == PathOf(b);
}
