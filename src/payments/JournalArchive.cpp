/*
 * Moves the dated entries of finished years out of the journal into one archive base per year,
 * keeps that move whole across a crash, and reminds the user when the journal fills.
 * MoveJournalToArchives first mends any move left by an ended process. It then reads every archive
 * and checks its room, writes a marker file named after this process, saves the archives, removes
 * the entries from the journal, saves the journal and deletes the marker. MendJournalArchives
 * reads the marker of an ended process and, through CompleteYear, finishes each year in it. The
 * archive offer is a function-local static that a dialog module installs.
 */
#include "payments/JournalArchive.h"

#include "payments/Journal.h"
#include "payments/JournalSettings.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/FaultPoint.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Plural.h"
#include "platform/Settings.h"
#include "platform/WriterLock.h"
#include "storage/BaseChange.h"
#include "storage/BaseKinds.h"
#include "storage/CompanionFiles.h"
#include "storage/ExpectedShrink.h"
#include "storage/SafeFiles.h"
#include "storage/ZunList.h"
#include "storage/ZunStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <unistd.h>

namespace {
constexpr const char* kMarkerPrefix = ".archiwum-dziennika.";
constexpr const char* kNoticeSection = "Dziennik Formika";
constexpr const char* kNoticeValue = "Przypomnienie o archiwum";

JournalArchiveOffer& Offer()
{
    static JournalArchiveOffer offer;
    return offer;
}

// The journal's file: where the opened base lies, else where it would be opened.
QString JournalFile()
{
    // An open journal's file name is preferred. Otherwise the remembered path is used, with an
    // empty default.
    if (const tZunList* journal = FindOpenBase(kJournalBaseKind); journal && !journal->FileName.isEmpty())
        return journal->FileName;
    return RememberedBasePath(kJournalBaseKind, QString());
}

int YearOf(const TDziennikItem* entry)
{
    // 0 stands for a missing entry and for an undated one, and the move code skips year 0, so
    // undated entries stay in the journal.
    return !entry || entry->DocDate() == 0 ? 0 : DateOfValue(entry->DocDate()).year();
}

// An entry's identity: the bytes it is stored as.
QByteArray BytesOf(const ZunPersistent* item)
{
    tZunStream stream;
    // Two entries that serialize to the same bytes count as the same entry when a move is
    // completed.
    stream.WriteObject(item);
    return stream.TakeBytes();
}

// What a move is about to do, one line a year: "year;entries the archive held;entries it takes".
struct MovePart {
    int year = 0;
    int before = 0;
    int moved = 0;
};

// The process id in the name lets MendJournalArchives tell the marker of a running process from
// that of one that has ended.
QString MarkerOfThisProcess() { return FolderOfFile(JournalFile()) + '/' + kMarkerPrefix + QString::number(getpid()); }

void WriteMarker(const QList<MovePart>& parts)
{
    QByteArray text;
    for (const MovePart& part : parts)
        text += QByteArray::number(part.year) + ';' + QByteArray::number(part.before) + ';' +
                QByteArray::number(part.moved) + '\n';
    // For example, the years 2019 and 2020 give the two lines "2019;120;400" and "2020;0;350",
    // where the archive of 2020 did not exist before.
    ReplaceFile(MarkerOfThisProcess(), text);  // whole or not there
}

QList<MovePart> ReadMarker(const QString& path)
{
    QFile file(path);
    QList<MovePart> parts;
    // A marker that cannot be opened gives no parts, so the mend only removes it.
    if (!file.open(QIODevice::ReadOnly))
        return parts;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(';');
        // The empty piece after the final newline, and any broken line, fail this count and are
        // skipped.
        if (fields.size() == 3)
            parts.append({fields[0].toInt(), fields[1].toInt(), fields[2].toInt()});
    }
    return parts;
}

std::unique_ptr<tZunList> ArchiveForChange(int year)
{
    const QString file = JournalArchiveFile(year);
    auto archive = std::make_unique<tZunList>();
    archive->FileName = file;
    // A missing file gives an empty list that already carries its file name, so the first save
    // creates the archive. A file that exists but cannot be read stops the move before anything is
    // written.
    if (QFileInfo::exists(file) && !archive->LoadFromFile(file, false))
        RaiseUserError("Nie mogę odczytać archiwum dziennika " + file + "\r\n" + LastStorageError());
    return archive;
}

void SaveArchive(tZunList& archive)
{
    if (!archive.SaveToFile(archive.FileName, true))
        RaiseUserError("Nie udało się zapisać archiwum dziennika " + archive.FileName + "\r\n" + LastStorageError());
}

void SaveJournal(tZunList& journal)
{
    // Its entries went to the archives just saved: a journal far smaller than its file is meant.
    const ExpectedShrink moved(journal.FileName);
    if (!journal.Save())
        RaiseUserError("Nie udało się zapisać dziennika po przeniesieniu wpisów do archiwum.\r\n" + LastStorageError());
}

// The journal's places of the entries of a year, from the newest.
std::vector<int> PlacesOfYear(tZunList& journal, int year)
{
    std::vector<int> places;
    for (int k = 0; k < journal.Count(); ++k)
        if (YearOf(journal.ViewAs<TDziennikItem>(k)) == year)
            places.push_back(k);
    return places;
}

// The entries at places go to the top of the archive, in the journal's order, the archive's own
// after them (appended, not inserted one by one: a year holds thousands of entries).
void PutOnTop(tZunList& archive, tZunList& journal, const std::vector<int>& places)
{
    std::vector<tZunList::Item> own;
    // Taking from the end fills own in reverse, and walking it backwards below restores the
    // archive's order. For example, archive [a, b] and journal places [p, q] give own [b, a], then
    // [p, q], then [p, q, a, b].
    for (int k = archive.Count() - 1; k >= 0; --k)
        own.push_back(archive.Take(k));
    for (int place : places)
        archive.Add(journal.Share(place));
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        archive.Add(std::move(*it));
}

// The journal lets go of the entries at places (any order); from its end, where the old ones lie.
void LetGo(tZunList& journal, std::vector<int> places)
{
    // Deleting from the highest index first keeps the lower indices still to be deleted valid. For
    // example, places {2, 7, 5} are deleted as 7, 5, 2. This also makes it safe to pass places of
    // several years mixed together.
    std::sort(places.rbegin(), places.rend());
    for (int place : places)
        journal.Delete(place);
}

// Completes one year of a move an ended process left: returns the entries settled.
int CompleteYear(tZunList& journal, const MovePart& part)
{
    std::unique_ptr<tZunList> archive = ArchiveForChange(part.year);
    const std::vector<int> places = PlacesOfYear(journal, part.year);
    // The marker recorded before and moved, and an archive holding fewer than their sum never
    // reached its file with this move. For example, before 120 and moved 400 need at least 520
    // entries.
    if (archive->Count() < part.before + part.moved) {
        // The archive was not written: it takes its year's entries now.
        if (places.empty())
            return 0;
        archive->RequireRoomFor(int(places.size()));
        PutOnTop(*archive, journal, places);
        SaveArchive(*archive);
        LetGo(journal, places);
        return int(places.size());
    }
    // The archive was written: the journal lets go of what its top holds, each entry once.
    QHash<QByteArray, int> held;
    // The move put its entries at the archive's top, so only the first moved entries are counted.
    // Each copy counts once, which lets two identical journal entries both go only when the
    // archive holds two copies.
    for (int k = 0; k < part.moved; ++k)
        ++held[BytesOf(archive->View(k))];
    std::vector<int> settled;
    for (int place : places) {
        auto found = held.find(BytesOf(journal.View(place)));
        if (found != held.end() && found.value() > 0) {
            --found.value();
            settled.push_back(place);
        }
    }
    LetGo(journal, settled);
    return int(settled.size());
}

QString YearsText(int first, int last)
{
    return first == last ? QString::number(first) : QString("%1–%2").arg(first).arg(last);
}

QString EntriesText(qint64 count) { return CountText(count, "wpis", "wpisy", "wpisów"); }
}  // namespace

void RegisterJournalArchiveFiles()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    auto yearOf = [](const QString& name) {
        // Exactly one of the two groups captures, so joining them gives the four digits.
        static const QRegularExpression year(" (\\d{4})\\.[^.]*$|(\\d{4})$");
        const auto match = year.match(name);
        const int of = match.hasMatch() ? (match.captured(1) + match.captured(2)).toInt() : 0;
        // A year is accepted only when the name is exactly that year's archive name, compared
        // without regard to case. Any other file with four digits at its end gives 0.
        return of != 0 && QFileInfo(JournalArchiveFile(of)).fileName().compare(name, Qt::CaseInsensitive) == 0 ? of : 0;
    };
    RegisterCompanionFiles({[] {
                                QStringList files;
                                for (int year : JournalArchiveYears())
                                    files << JournalArchiveFile(year);
                                return files;
                            },
                            [yearOf](const QString& name) {
                                const int year = yearOf(name);
                                return year == 0 ? QString() : JournalArchiveFile(year);
                            },
                            [yearOf](const QString& name) { return JournalArchiveTitle(yearOf(name)); }});
}

QString JournalArchiveFile(int year)
{
    const QFileInfo journal(JournalFile());
    // For example, ".../Dziennik Formika.dat" and 2019 give ".../Dziennik Formika 2019.dat". A
    // journal name without a suffix gives a name ending in the year.
    return journal.absolutePath() + '/' + journal.completeBaseName() + ' ' + QString::number(year) +
           (journal.suffix().isEmpty() ? QString() : '.' + journal.suffix());
}

QList<int> JournalArchiveYears()
{
    const QFileInfo journal(JournalFile());
    // The name is anchored and compared with case, so only names built by JournalArchiveFile for
    // some four-digit year match.
    const QRegularExpression name("^" + QRegularExpression::escape(journal.completeBaseName()) + " (\\d{4})" +
                                  QRegularExpression::escape(journal.suffix().isEmpty() ? QString() : '.' + journal.suffix()) + "$");
    QList<int> years;
    for (const QString& file : QDir(journal.absolutePath()).entryList(QDir::Files)) {
        const auto match = name.match(file);
        if (match.hasMatch())
            years.append(match.captured(1).toInt());
    }
    std::sort(years.begin(), years.end());
    return years;
}

std::unique_ptr<tZunList> ReadJournalArchive(int year)
{
    auto archive = std::make_unique<tZunList>();
    const QString file = JournalArchiveFile(year);
    archive->FileName = file;
    if (QFileInfo::exists(file))
        archive->LoadFromFile(file, false);  // a damaged file says so and keeps what it could read
    return archive;
}

QList<ArchivedYear> JournalYearsBefore(int year)
{
    // std::map keeps the years ascending, which gives the oldest-first order of the result.
    std::map<int, int> counts;
    tZunList& journal = JournalBase();
    for (int k = 0; k < journal.Count(); ++k)
        if (const int of = YearOf(journal.ViewAs<TDziennikItem>(k)); of != 0 && of < year)
            ++counts[of];
    QList<ArchivedYear> years;
    for (const auto& [of, count] : counts)
        years.append({of, count, JournalArchiveFile(of)});
    return years;
}

QList<ArchivedYear> MoveJournalToArchives(int beforeYear)
{
    const int thisYear = Today().year();
    // The current year is allowed, because it moves only years before it, all of which have ended.
    if (beforeYear > thisYear)
        RaiseUserError(QString("Do archiwum przenoszę tylko wpisy lat zakończonych, czyli sprzed roku %1.\r\n"
                               "Wybrano rok %2.")
                           .arg(thisYear)
                           .arg(beforeYear));
    tZunList& journal = JournalBase();
    BaseChange change({&journal});
    // A move left half done is completed first, so the counts recorded below describe archives as
    // they really are.
    MendJournalArchives();

    struct Year {
        MovePart part;
        std::unique_ptr<tZunList> archive;
        std::vector<int> places;
    };
    // Each year's places ascend through the journal, which is newest first, and that is the order
    // PutOnTop relies on.
    std::map<int, std::vector<int>> placesByYear;
    for (int k = 0; k < journal.Count(); ++k)
        if (const int year = YearOf(journal.ViewAs<TDziennikItem>(k)); year != 0 && year < beforeYear)
            placesByYear[year].push_back(k);
    // Every archive is read and has room before anything is written.
    std::vector<Year> years;
    for (auto& [year, places] : placesByYear) {
        std::unique_ptr<tZunList> archive = ArchiveForChange(year);
        archive->RequireRoomFor(int(places.size()));
        years.push_back({{year, archive->Count(), int(places.size())}, std::move(archive), std::move(places)});
    }
    // Without old entries no marker is written and no file changes.
    if (years.empty())
        return {};
    QList<MovePart> parts;
    for (const Year& year : years)
        parts.append(year.part);
    // The marker is written after every archive has been read and checked and before any archive
    // file is written. Any raise after this point leaves the marker for a later mend.
    WriteMarker(parts);
    FaultPoint("journal-archive-marked");

    QList<ArchivedYear> written;
    for (Year& year : years) {
        PutOnTop(*year.archive, journal, year.places);
        SaveArchive(*year.archive);  // on failure the marker stays: the next start completes the move
        written.append({year.part.year, year.part.moved, year.archive->FileName});
        FaultPoint("journal-archive-year-saved");
    }
    std::vector<int> all;
    for (const Year& year : years)
        all.insert(all.end(), year.places.begin(), year.places.end());
    // The journal keeps its entries until every archive is saved, so a failure before this point
    // leaves each entry in the journal and possibly also in its archive. The marker then lets the
    // mend remove the journal's copy.
    LetGo(journal, all);
    SaveJournal(journal);
    FaultPoint("journal-archive-journal-saved");
    // The marker is removed only after the journal is saved, so a crash before this line still
    // leaves it to be found.
    QFile::remove(MarkerOfThisProcess());
    return written;
}

int MendJournalArchives()
{
    const QString folder = FolderOfFile(JournalFile());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    QStringList ended;
    // The markers begin with a dot, so hidden files are included. A marker whose process still
    // runs, this process included, is left alone.
    for (const QString& marker : QDir(folder).entryList({QString(kMarkerPrefix) + '*'}, QDir::Files | QDir::Hidden))
        if (!ProcessRuns(marker.mid(int(strlen(kMarkerPrefix))).toLongLong()))
            ended << folder + '/' + marker;
    if (ended.isEmpty())
        return 0;
    tZunList& journal = JournalBase();
    BaseChange change({&journal});
    int settled = 0;
    for (const QString& marker : ended) {
        int here = 0;
        for (const MovePart& part : ReadMarker(marker))
            here += CompleteYear(journal, part);
        // The journal is saved only when this marker settled something, but the marker is removed
        // in every case.
        if (here > 0) {
            SaveJournal(journal);
            ProgramLog(QString("Dokończyłem przeniesienie %1 do archiwum dziennika, przerwane w poprzednim uruchomieniu.")
                           .arg(EntriesText(here)));
        }
        settled += here;
        QFile::remove(marker);
    }
    return settled;
}

// The product is taken in 64 bits, so no count can overflow it. With a limit of 32,767, a count of
// 29,490 gives 294,900, which is not above 294,903, while 29,491 is nearly full.
bool JournalNearlyFull(int count) { return qint64(count) * 10 > qint64(kShortListLimit) * 9; }

void SetJournalArchiveOffer(JournalArchiveOffer offer) { Offer() = std::move(offer); }

bool OfferJournalArchive() { return Offer() && Offer()(); }

bool OfferJournalArchiveWhenFull(const QString& text)
{
    // Without an installed offer the question is not even shown.
    return Offer() && Warn("Przenieść wpisy minionych lat do archiwum, aby zrobić miejsce?\r\n" + text) && Offer()();
}

void NoticeJournalFilling()
{
    // The reminder appears at most once a day, and never without an installed offer.
    if (!Offer() || ReadSettingInt(kNoticeSection, kNoticeValue, 0) == TodayNumber())
        return;
    const int count = JournalBase().Count();
    if (!JournalNearlyFull(count))
        return;
    // Today is stored before asking, so a refusal also silences the reminder until tomorrow.
    WriteSettingInt(kNoticeSection, kNoticeValue, TodayNumber());
    // The question stands in the heading, so the message asks (Tak/Nie) without a marker shown.
    if (Warn(QString("Dziennik dokumentów jest %1: przenieść wpisy minionych lat do archiwum?\r\nMa już %2 z %3, "
                     "które mieści jego plik; pełny nie zapisze kolejnych wydruków. Przeniesione wpisy zostaną do "
                     "obejrzenia i ponownego wydruku w oknie dziennika.")
                 .arg(count >= kShortListLimit ? "pełny" : "prawie pełny")
                 .arg(EntriesText(count))
                 .arg(kShortListLimit)))
        OfferJournalArchive();
}

QString JournalArchiveTitle(int year) { return QString("Dziennik dokumentów %1 (archiwum)").arg(year); }

bool ChooseAndMoveJournalYears()
{
    const QList<ArchivedYear> years = JournalYearsBefore(Today().year());
    if (years.isEmpty()) {
        Warn(QString("*Dziennik nie ma wpisów z lat przed %1.\r\nDo archiwum przenoszą się wpisy lat zakończonych.")
                 .arg(Today().year()));
        return false;
    }
    QStringList lines;
    int total = 0;
    for (const ArchivedYear& year : years) {
        total += year.moved;
        // Each line shows a running total. For example, 2019 with 100 entries and 2020 with 50
        // give "(100 …)" and "(150 …)", and the last line is preselected.
        lines << QString("do roku %1 włącznie (%2)").arg(year.year).arg(EntriesText(total));
    }
    const int chosen = PickFromList(lines, "Przenieś do archiwum", "Wpisy których lat przenieść do archiwum?",
                                    int(lines.size()) - 1);
    // A cancelled pick, given as a negative index, changes nothing.
    if (chosen < 0 || chosen >= years.size())
        return false;
    int count = 0;
    for (int k = 0; k <= chosen; ++k)
        count += years[k].moved;
    if (!Warn(QString("?Przenieść do archiwum %1 z lat %2?\r\nKażdy rok trafi do osobnego pliku obok dziennika. "
                      "Okno dziennika pokaże archiwum po wybraniu roku; wpisy będzie można wydrukować ponownie.")
                  .arg(EntriesText(count), YearsText(years.first().year, years[chosen].year))))
        return false;
    // Choosing line k moves every year up to and including years[k], so the limit passed is the
    // year after it.
    const QList<ArchivedYear> moved = MoveJournalToArchives(years[chosen].year + 1);
    QStringList report;
    int done = 0;
    for (const ArchivedYear& year : moved) {
        done += year.moved;
        report << QString("%1: %2, plik %3").arg(year.year).arg(EntriesText(year.moved), QFileInfo(year.file).fileName());
    }
    Warn(QString("*Przeniesiono do archiwum %1.\r\n").arg(EntriesText(done)) + report.join("\r\n"));
    // The result is true only when at least one entry actually moved.
    return done > 0;
}
