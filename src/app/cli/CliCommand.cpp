#include "CliCommand.h"

#include "CliFiles.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RootFolder.h"
#include "platform/WriterLock.h"
#include "storage/ZunList.h"

#include <QDate>
#include <QRegularExpression>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
QList<const CliCommand*>& Commands()
{
    static QList<const CliCommand*> commands;
    return commands;
}
}  // namespace

CliCommand::CliCommand(QString n, QString u, QString s, Handler h)
    : name(std::move(n)), usage(std::move(u)), summary(std::move(s)), run(std::move(h))
{
    Commands() << this;
}

const QList<const CliCommand*>& CliCommands() { return Commands(); }

void Out(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, bytes.size(), stdout);
}

void OutLine(const QString& text) { Out(text + "\n"); }

void ErrLine(const QString& text)
{
    // The markers that choose a dialog's icon mean nothing here, and lines end as on this system.
    const QByteArray bytes = (WithoutMarkers(text).replace("\r\n", "\n") + "\n").toUtf8();
    fwrite(bytes.constData(), 1, bytes.size(), stderr);
}

QString TakeOption(QStringList& args, const QString& name, const QString& fallback)
{
    const int i = int(args.indexOf(name));
    if (i < 0 || i + 1 >= args.size())
        return fallback;
    const QString value = args[i + 1];
    args.remove(i, 2);
    return value;
}

bool TakeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

std::optional<double> DayOfCliDate(const QString& text)
{
    static const QRegularExpression pattern("^(\\d{4})-(\\d{2})-(\\d{2})$");
    const auto match = pattern.match(text);
    const QDate date = match.hasMatch()
                           ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                           : QDate();
    if (!date.isValid())
        return std::nullopt;
    return DayNumber(date);
}

int UsageError(const CliCommand& command)
{
    ErrLine("Użycie: vendrola-cli " + command.usage);
    return 2;
}

std::unique_ptr<tZunList> ReadBaseFile(const QString& path)
{
    RegisterBaseReaders();
    auto list = std::make_unique<tZunList>();
    QString damage;
    switch (ParseBaseFile(*list, path, damage)) {
    case BaseFileRead::Unreadable:
        return nullptr;
    case BaseFileRead::Damaged:
        ErrLine(damage);
        return nullptr;
    case BaseFileRead::Whole:
        break;
    }
    return list;
}

void LockFolderForThisRun(const QString& folder) { LockFoldersForThisRun({folder}); }

void LockFoldersForThisRun(const QStringList& folders)
{
    static std::vector<std::unique_ptr<WriterLock>> held;
    QStringList wanted;
    for (const QString& folder : folders)
        if (!HoldsWriterLock(folder))
            wanted << folder;
    for (auto& lock : LockFolders(wanted))
        held.push_back(std::move(lock));
}

void LockBasesForThisRun()
{
    QStringList folders{DefaultDataFolder()};
    for (tZunList* base : OpenBases())
        if (!base->FileName.isEmpty())
            folders << FolderOfFile(base->FileName);
    LockFoldersForThisRun(folders);
}
