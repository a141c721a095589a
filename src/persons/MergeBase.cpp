#include "persons/MergeBase.h"

#include "persons/DatabaseTabs.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/ShellFolders.h"
#include "storage/BaseKinds.h"
#include "storage/TwinIndex.h"
#include "storage/ZunList.h"
#include "text/MarkupEscape.h"
#include "text/NumberWords.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString FileNameOfBase(tZunList& base, const DatabaseTab& tab)
{
    const QString name = QFileInfo(base.FileName).fileName();
    return name.isEmpty() ? DefaultFileNameOfKind(tab.kind) : name;
}
}  // namespace

bool IsBackupCabinet(const QString& file)
{
    return file.endsWith(".cab", Qt::CaseInsensitive) || file.endsWith(".zun", Qt::CaseInsensitive);
}

namespace {
CabinetBaseExtractor& Extractor()
{
    static CabinetBaseExtractor extractor;
    return extractor;
}
}  // namespace

void SetCabinetBaseExtractor(CabinetBaseExtractor extractor) { Extractor() = std::move(extractor); }
bool CanMergeFromCabinets() { return bool(Extractor()); }

MergeOutcome MergeBaseFile(tZunList& base, const DatabaseTab& tab, const QString& file, bool ask)
{
    if (SameFile(file, base.FileName))
        RaiseUserError("Nie możesz zassać już wczytanej bazy " + tab.word + "!");
    if (IsBackupCabinet(file) && CanMergeFromCabinets()) {
        const QString extracted = Extractor()(file, FileNameOfBase(base, tab));
        return extracted.isEmpty() ? MergeOutcome() : MergeBaseFile(base, tab, extracted, ask);
    }
    if (IsBackupCabinet(file))
        RaiseUserError("Ten plik jest kopią zapasową:\r\n" + file +
                       "\r\nScalanie z kopią zapasową będzie możliwe, gdy program zyska obsługę kopii zapasowych. "
                       "Na razie wybierz zwykły plik bazy " + FileNameOfBase(base, tab) + ".");

    tZunList other;
    QString error;
    if (!QFileInfo(file).isFile() || !other.ParseFile(file, &error))
        RaiseUserError("Nie udało się odczytać pliku:\r\n" + file + "\r\n" +
                       (error.isEmpty() ? QString("Nie ma takiego pliku.") : error) +
                       " Nic nie zostało dodane.");

    std::vector<tZunList::Item> records;
    int skipped = 0;
    const ZunPersistent* first = nullptr;
    for (int k = 0; k < other.Count(); ++k) {
        ZunPersistent* item = other.Get(k);
        if (item && !first)
            first = item;
        if (item && item->ClassName() == tab.recordClass)
            records.push_back(other.Share(k));
        else
            ++skipped;
    }
    if (!first)
        RaiseUserError("Plik jest pusty!\r\n" + file);
    if (first->ClassName() != tab.recordClass)
        RaiseUserError(tab.foreignText);

    MergeOutcome outcome;
    outcome.before = base.Count();
    outcome.skipped = skipped;
    if (ask && !Warn("</b>Lista " + tab.listWord + " zawiera aktualnie <b>" + QString::number(outcome.before) +
                     "</b> " + PluralNoun(outcome.before, "pozycję", "pozycje", "pozycji") + ".\r\n" +
                     QString("Czy dodać do nich <b>%1</b> z pliku %2?").arg(records.size()).arg(EscapeMarkup(file))))
        return outcome;

    // Records already in the base, and those of the file added before, count as duplicates.
    TwinIndex index;
    for (int k = 0; k < base.Count(); ++k)
        index.Add(base.View(k));
    std::vector<tZunList::Item> added;
    for (tZunList::Item& record : records) {
        if (index.HasTwin(record.get())) {
            ++outcome.duplicates;
            continue;
        }
        index.Add(record.get());
        added.push_back(std::move(record));
    }
    base.RequireRoomFor(int(added.size()));
    for (tZunList::Item& record : added)
        base.Add(std::move(record));

    outcome.merged = true;
    outcome.after = base.Count();
    outcome.message = "Baza " + tab.listWord + " zawierała " + ItemCountObjectText(outcome.before) +
                      QString(", teraz zawiera ich %1. Pominiętych duplikatów: %2.").arg(outcome.after).arg(outcome.duplicates);
    if (outcome.skipped > 0)
        outcome.message += QString(" Pominiętych rekordów innego rodzaju i pustych miejsc: %1.").arg(outcome.skipped);
    return outcome;
}

bool MergeChosenFile(const DatabaseTab& tab)
{
    tZunList* base = BaseOfTab(tab);
    if (!base || tab.foreignText.isEmpty())
        return false;
    const QString own = FileNameOfBase(*base, tab);
    // Backup cabinets are offered once the program can read them.
    QString filter = "Pliki " + own + " (" + own + "* " + own.toUpper() + "* " + own.toLower() + "*)";
    if (CanMergeFromCabinets())
        filter += ";;Kopie zapasowe (*.cab *.zun *.CAB *.ZUN)";
    const QString file = Dialogs().OpenFileName({"Import z pliku", ProgramFolder(), own, filter + ";;Wszystkie pliki (*)"});
    if (file.isEmpty())
        return false;
    const MergeOutcome outcome = MergeBaseFile(*base, tab, file, true);
    if (!outcome.merged)
        return false;
    SaveAllBases();
    Warn(outcome.message);
    return true;
}
