#include "payments/SlipBooks.h"

#include "payments/CashSlips.h"
#include "payments/Journal.h"
#include "payments/JournalArchive.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/FileUtils.h"
#include "storage/BaseKinds.h"
#include "storage/SafeFiles.h"
#include "platform/WriterLock.h"
#include "storage/ZunList.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <unistd.h>

namespace {
constexpr const char* kMarkerPrefix = ".zapis-kasowy.";

QString BasesFolder()
{
    const tZunList* journal = FindOpenBase(kJournalBaseKind);
    return !journal || journal->FileName.isEmpty() ? QString() : FolderOfFile(journal->FileName);
}

QString KeyOf(const TDziennikItem& entry)
{
    return QString("%1|%2|%3").arg(entry.Kind()).arg(entry.Number()).arg(entry.DocDate(), 0, 'f', 6);
}

QSet<QString> SlipKeys(tZunList& base)
{
    QSet<QString> keys;
    for (int k = 0; k < base.Count(); ++k)
        if (const auto* entry = base.ViewAs<TDziennikItem>(k); entry && IsCashSlipKind(entry->Kind()))
            keys.insert(KeyOf(*entry));
    return keys;
}

// The slips of from that to lacks, as records from shares with it.
std::vector<tZunList::Item> Missing(tZunList& from, const QSet<QString>& present)
{
    std::vector<tZunList::Item> missing;
    for (int k = 0; k < from.Count(); ++k)
        if (const auto* entry = from.ViewAs<TDziennikItem>(k);
            entry && IsCashSlipKind(entry->Kind()) && !present.contains(KeyOf(*entry)))
            missing.push_back(from.Share(k));
    return missing;
}

QString NumberOf(const tZunList::Item& item) { return static_cast<const TDziennikItem*>(item.get())->Number(); }
}  // namespace

bool IsCashSlipKind(int kind) { return kind == 7 || kind == 8; }

int HighestRecordedSlipCounter(bool kw, int year)
{
    const int kind = SlipKind(kw);
    int highest = 0;
    // A slip of an archived year lies in that year's archive (and in the cash report).
    std::unique_ptr<tZunList> archive;
    if (JournalArchiveYears().contains(year))
        archive = ReadJournalArchive(year);
    // Bases not opened hold nothing this program recorded.
    for (tZunList* base : {FindOpenBase(kJournalBaseKind), FindOpenBase(kCashReportBaseKind), archive.get()})
        for (int k = 0; base && k < base->Count(); ++k) {
            const auto* entry = base->ViewAs<TDziennikItem>(k);
            if (entry && entry->Kind() == kind && DateOfValue(entry->DocDate()).year() == year)
                highest = std::max(highest, DecodeSlipBlock(entry->SlipBlock).counter);
        }
    return highest;
}

int MendSlipBooks()
{
    tZunList& journal = JournalBase();
    tZunList& cash = CashReportBase();
    QSet<QString> inJournal = SlipKeys(journal);
    inJournal.unite(SlipKeys(PlanBase()));  // a slip waiting in the plan is not lost either
    for (int year : JournalArchiveYears())  // nor one moved to an archive of its year
        inJournal.unite(SlipKeys(*ReadJournalArchive(year)));
    const auto toJournal = Missing(cash, inJournal);
    const auto toCash = Missing(journal, SlipKeys(cash));
    for (const auto& item : toJournal) {
        journal.Insert(0, item);
        ProgramLog("Dokument kasowy " + NumberOf(item) + " był tylko w raporcie kasowym; dopisałem go do dziennika.");
    }
    for (const auto& item : toCash) {
        cash.Add(item);
        ProgramLog("Dokument kasowy " + NumberOf(item) + " był tylko w dzienniku; dopisałem go do raportu kasowego.");
    }
    const int mended = int(toJournal.size() + toCash.size());
    if (mended > 0 && !(cash.Save() && journal.Save()))
        RaiseUserError("Nie udało się zapisać dziennika i raportu kasowego po uzupełnieniu dokumentów kasowych.");
    return mended;
}

void MendSlipBooksAfterInterruption()
{
    const QString folder = BasesFolder();
    if (folder.isEmpty())
        return;
    const QStringList markers = QDir(folder).entryList({QString(kMarkerPrefix) + '*'}, QDir::Files | QDir::Hidden);
    QStringList ended;
    for (const QString& marker : markers)
        if (!ProcessRuns(marker.mid(int(strlen(kMarkerPrefix))).toLongLong()))
            ended << marker;
    if (ended.isEmpty())
        return;
    WriterLock lock(folder);
    MendSlipBooks();
    for (const QString& marker : ended)
        QFile::remove(folder + '/' + marker);
}

SlipRecording::SlipRecording()
{
    const QString folder = BasesFolder();
    if (folder.isEmpty())
        return;
    marker_ = folder + '/' + kMarkerPrefix + QString::number(getpid());
    QFile file(marker_);
    if (!file.open(QIODevice::WriteOnly))
        marker_.clear();  // without the marker only the mending at the next start is lost
}

SlipRecording::~SlipRecording()
{
    if (!marker_.isEmpty())
        QFile::remove(marker_);
}
