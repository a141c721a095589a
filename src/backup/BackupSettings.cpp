#include "backup/BackupSettings.h"

#include "platform/RootFolder.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"

#include <QFileInfo>
#include <optional>

namespace {
bool ReadFlag(const char* name, bool defaultValue)
{
    return BackupFlagIsTrue(ReadSetting(kBackupSection, name, defaultValue ? "TAK" : "NIE"));
}

void WriteFlag(const char* name, bool value) { WriteSetting(kBackupSection, name, value ? "TAK" : "NIE"); }

QString WithSlash(QString folder) { return folder.endsWith('/') ? folder : folder + "/"; }
}  // namespace

bool BackupFlagIsTrue(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == "tak" || t == "1" || t == "yes" || t == "ok" || t == "true" || t == "prawda";
}

BackupSettings ReadBackupSettings()
{
    BackupSettings s;
    s.makeLarge = ReadFlag(kMakeLargeCopies, true);
    const bool automatic = ReadFlag(kPruneLargeAutomatically, false);
    const bool ask = ReadFlag(kPruneLargeAsk, true);
    // The window keeps the modes exclusive; automatic wins over asking should both be stored.
    s.largePruning = automatic ? LargeCopyPruning::Automatically : ask ? LargeCopyPruning::Ask : LargeCopyPruning::Never;
    s.largeIntervalDays = ReadSettingInt(kBackupSection, kLargeCopyIntervalDays, 14);
    s.largeAgeDays = ReadSettingInt(kBackupSection, kLargeCopyAgeDays, 21);
    s.folder = ReadSetting(kBackupSection, kBackupFolderValue, QString());
    s.small = ReadSmallCopySettings();
    return s;
}

void WriteBackupSettings(const BackupSettings& s)
{
    WriteFlag(kMakeLargeCopies, s.makeLarge);
    WriteFlag(kPruneLargeAutomatically, s.largePruning == LargeCopyPruning::Automatically);
    WriteFlag(kPruneLargeAsk, s.largePruning == LargeCopyPruning::Ask);
    WriteSettingInt(kBackupSection, kLargeCopyIntervalDays, s.largeIntervalDays);
    WriteSettingInt(kBackupSection, kLargeCopyAgeDays, s.largeAgeDays);
    WriteSetting(kBackupSection, kBackupFolderValue, s.folder);
    WriteSmallCopySettings(s.small);
}

namespace {
std::optional<BackupSettings>& Memory()
{
    static std::optional<BackupSettings> settings;
    return settings;
}
}  // namespace

BackupSettings& CurrentBackupSettings()
{
    if (!Memory())
        Memory() = ReadBackupSettings();
    return *Memory();
}

void LoadBackupSettings() { Memory() = ReadBackupSettings(); }
void StoreBackupSettings() { WriteBackupSettings(CurrentBackupSettings()); }

QString BackupFolder()
{
    const QString stored = CurrentBackupSettings().folder;
    QString folder;
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        folder = stored;
    else if (QFileInfo(DocumentsFolder()).isDir())
        folder = DocumentsFolder();
    else
        folder = ProgramFolder();
    folder = WithSlash(folder);
    WriteSetting("ZUN", kBackupFolderValue, folder);
    return folder;
}
