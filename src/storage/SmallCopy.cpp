#include "storage/SmallCopy.h"
#include "storage/SmallCopyPruning.h"

#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "storage/FileIdentity.h"
#include "storage/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
bool SettingIsTrue(const QString& name, bool defaultValue)
{
    const QString text = ReadSetting(kBackupSection, name, defaultValue ? "TAK" : "NIE").trimmed().toLower();
    return text == "tak" || text == "1" || text == "yes" || text == "ok" || text == "true" || text == "prawda";
}

}  // namespace

SmallCopySettings ReadSmallCopySettings()
{
    SmallCopySettings s;
    s.make = SettingIsTrue(kMakeSmallCopies, true);
    s.pruneAutomatically = SettingIsTrue(kPruneSmallCopies, false);
    s.pruneAfterDays = ReadSettingInt(kBackupSection, kSmallCopyAgeDays, 21);
    return s;
}

void WriteSmallCopySettings(const SmallCopySettings& s)
{
    WriteSetting(kBackupSection, kMakeSmallCopies, s.make ? "TAK" : "NIE");
    WriteSetting(kBackupSection, kPruneSmallCopies, s.pruneAutomatically ? "TAK" : "NIE");
    WriteSettingInt(kBackupSection, kSmallCopyAgeDays, s.pruneAfterDays);
}

QString SmallCopyName(const QString& baseFile, const QDate& day)
{
    const QFileInfo base(baseFile);
    return base.absolutePath() + "/" + QString("Kopia %1%2 ").arg(day.year() % 100).arg(day.month() * 7 + day.day() / 7) +
           base.fileName();
}

namespace {
// A link shares permissions with the base until the base is replaced: a read-only base (whose
// attribute the save may offer to clear) and a symbolic link get a real copy.
bool MayLink(const QString& baseFile)
{
    const QFileInfo info(baseFile);
    return !info.isSymLink() && info.permissions().testFlag(QFile::WriteOwner);
}

// Small copies known to hold exactly the bytes of their base file: each with how the copy and the
// base were when that was last so.
struct KnownCopy {
    FileIdentity copy;
    FileIdentity base;
};
QHash<QString, KnownCopy>& KnownCopies()
{
    static QHash<QString, KnownCopy> copies;
    return copies;
}

// MakeSmallCopy; with linkedCopy, the copy is made as a hard link when possible and its name
// returned there (left empty for a real copy). The new copy takes the old one's place in one
// rename, so that a crash at any moment leaves the old copy or the new one, never none.
bool MakeCopy(const QString& baseFile, bool prune, QString* linkedCopy)
{
    try {
        const SmallCopySettings settings = ReadSmallCopySettings();
        if (!settings.make || !QFileInfo(baseFile).isFile())
            return false;
        const QString copy = SmallCopyName(baseFile, Today());
        KnownCopies().remove(copy);  // it will hold the base as it is before this save
        bool linked = false;
        if (!ReplaceWithCopy(copy, baseFile, linkedCopy && MayLink(baseFile), &linked))
            return false;
        if (linked)
            *linkedCopy = copy;
        if (prune && settings.pruneAutomatically)
            PruneOldSmallCopies(baseFile, copy, settings.pruneAfterDays);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

// Whether or not replace asks for the old copy to go first, the new one takes its place in one step.
bool MakeSmallCopy(const QString& baseFile, bool /*replace*/, bool prune) { return MakeCopy(baseFile, prune, nullptr); }

SmallCopyBeforeReplace::SmallCopyBeforeReplace(const QString& baseFile, bool prune) : baseFile_(baseFile)
{
    MakeCopy(baseFile, prune, &linkedCopy_);
}

SmallCopyBeforeReplace::~SmallCopyBeforeReplace()
{
    if (linkedCopy_.isEmpty())
        return;
    // The base stays as it was: the copy becomes a file of its own, again in one rename.
    ReplaceWithCopy(linkedCopy_, baseFile_, false);
}

void SmallCopyBeforeReplace::BaseReplaced()
{
    if (linkedCopy_.isEmpty())
        return;
    TouchFile(linkedCopy_);
    linkedCopy_.clear();
}

SmallCopyOfUnchanged::SmallCopyOfUnchanged(const QString& baseFile, bool prune) : baseFile_(baseFile)
{
    try {
        const SmallCopySettings settings = ReadSmallCopySettings();
        if (!settings.make || !QFileInfo(baseFile).isFile())
            return;
        const QString copy = SmallCopyName(baseFile, Today());
        const auto known = KnownCopies().constFind(copy);
        const bool current = known != KnownCopies().constEnd() && known->copy == IdentityOf(copy) &&
                             known->base == IdentityOf(baseFile);
        if (current ? !TouchFile(copy) : !ReplaceWithCopy(copy, baseFile, false)) {
            KnownCopies().remove(copy);
            return;
        }
        KnownCopies().insert(copy, {IdentityOf(copy), IdentityOf(baseFile)});
        copy_ = copy;
        if (prune && settings.pruneAutomatically)
            PruneOldSmallCopies(baseFile, copy, settings.pruneAfterDays);
    } catch (const std::exception&) {
    }
}

void SmallCopyOfUnchanged::BaseTouched()
{
    const auto known = KnownCopies().find(copy_);
    if (!copy_.isEmpty() && known != KnownCopies().end())
        known->base = IdentityOf(baseFile_);
}
