// Catching up with another program's save: the file's records read again, this list's own changes
// put on top of them.
#include "storage/ZunList.h"

#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Plural.h"
#include "storage/RecordMerge.h"
#include "storage/SafeFiles.h"

#include <QFileInfo>

namespace {
// A record as this program writes it once it is read: a record kept in the bytes it was read from
// and the same record written anew (normalised on reading, as persons are) compare alike.
QByteArray Canonical(QByteArrayView bytes, bool wide)
{
    tZunStream in(bytes.toByteArray());
    in.WideCounts = wide;
    const std::unique_ptr<ZunPersistent> record = in.ReadObject();
    tZunStream out;
    out.WideCounts = wide;
    out.WriteObject(record.get());
    return out.Bytes();
}

std::vector<QByteArray> CanonicalRecords(const QByteArray& body, const std::vector<qint64>& places, bool wide)
{
    std::vector<QByteArray> records;
    records.reserve(places.empty() ? 0 : places.size() - 1);
    for (size_t k = 0; k + 1 < places.size(); ++k)
        records.push_back(Canonical(QByteArrayView(body.constData() + places[k], places[k + 1] - places[k]), wide));
    return records;
}

RecordSequence Views(const std::vector<QByteArray>& records)
{
    return RecordSequence(records.begin(), records.end());
}
}  // namespace

bool tZunList::FileChangedOnDisk(const QString& fileName) const
{
    if (!QFileInfo(fileName).isFile())
        return false;
    if (absentWhenOpened_ && fileName == FileName)
        return true;
    if (savedIdentity_.Exists() && fileName == savedPath_)
        return IdentityOf(fileName) != savedIdentity_;
    return FileTime != 0 && FileSize != 0 && (FileTimeOf(fileName) != FileTime || FileSizeOf(fileName) != FileSize);
}

std::vector<qint64> tZunList::RecordPlacesIn(const QByteArray& body) const
{
    tZunStream stream(body);
    stream.WideCounts = WideCounts;
    qint32 count = 0;
    if (WideCounts) {
        count = stream.ReadInt32();
        stream.Skip(8);
    } else {
        count = stream.ReadInt16();
        stream.Skip(4);
    }
    std::vector<qint64> places;
    tZunStream::Scratch scratch;
    for (qint32 k = 0; k < count; ++k) {
        places.push_back(stream.Position());
        if (!stream.SkimObject(scratch))
            stream.ReadObject();
    }
    places.push_back(stream.Position());
    return places;
}

std::optional<bool> tZunList::AskWhichToKeep(int baseFrom, int baseTo) const
{
    if (!DialogsAttended())
        return std::nullopt;
    const QString what = baseTo - baseFrom <= 1 ? QString("pozycję %1").arg(baseFrom + 1)
                                                : QString("pozycje od %1 do %2").arg(baseFrom + 1).arg(baseTo);
    const int chosen = PickFromList({"Zachowaj moją zmianę", "Zachowaj zmianę tamtego programu"},
                                    "Ta sama pozycja zmieniona w dwóch programach",
                                    "Inny program zmienił w międzyczasie " + what + " bazy danych " + BaseName() +
                                        ", a Ty zmieniłeś je także. Którą zmianę zachować?",
                                    -1);
    if (chosen < 0)
        return std::nullopt;
    return chosen == 0;
}

tZunList::FileMerge tZunList::MergeChangesOnDisk(const QString& fileName)
{
    if (!FileChangedOnDisk(fileName))
        return FileMerge::Unchanged;
    const bool fromEmpty = absentWhenOpened_ && fileName == FileName;
    if (!fromEmpty && (savedPath_.isEmpty() || fileName != savedPath_))
        return FileMerge::Unknown;
    const FileIdentity identity = IdentityOf(fileName);
    QByteArray theirsBytes;
    QString error;
    // A file still being written (by a program that takes no lock) is not what anybody saved.
    if (!ReadWholeFile(fileName, theirsBytes, error) || IdentityOf(fileName) != identity)
        return FileMerge::Unknown;
    const bool changed = fromEmpty || theirsBytes != savedBytes_;
    if (changed) {
        std::vector<qint64> basePlaces, theirsPlaces, oursPlaces;
        std::vector<QByteArray> base, ours, theirs;
        tZunStream body;
        try {
            if (!fromEmpty)
                basePlaces = RecordPlacesIn(savedBytes_);
            theirsPlaces = RecordPlacesIn(theirsBytes);
            // Records still in the bytes they were read from are written as those bytes.
            body.WideCounts = WideCounts;
            storedAt_ = &oursPlaces;
            StoreToStream(body);
            storedAt_ = nullptr;
            // What follows the records (a subclass's own fields) is as long in every body of this
            // list: a file with more or less there is damaged, and nothing is merged into it.
            const qint64 tail = body.Size() - oursPlaces.back();
            if (theirsBytes.size() - theirsPlaces.back() != tail ||
                (!fromEmpty && savedBytes_.size() - basePlaces.back() != tail))
                return FileMerge::Unknown;
            base = CanonicalRecords(savedBytes_, basePlaces, WideCounts);
            theirs = CanonicalRecords(theirsBytes, theirsPlaces, WideCounts);
            const QByteArray& oursBytes = body.Bytes();
            for (size_t k = 0; k + 1 < oursPlaces.size(); ++k) {
                const QByteArrayView slice(oursBytes.constData() + oursPlaces[k], oursPlaces[k + 1] - oursPlaces[k]);
                ours.push_back(HasBytes(k) ? Canonical(slice, WideCounts) : slice.toByteArray());
            }
        } catch (...) {
            storedAt_ = nullptr;
            return FileMerge::Unknown;  // a damaged file is not merged into anything
        }
        const auto merged = MergeRecords(Views(base), Views(ours), Views(theirs), [this](const RecordConflict& c) {
            return AskWhichToKeep(c.baseFrom, c.baseTo);
        });
        if (!merged)
            return FileMerge::Refused;
        // The records kept from this list stay as they are (objects windows hold, or bytes not
        // decoded yet); the other program's come decoded from its file.
        std::vector<Item> items;
        std::vector<Undecoded> undecoded;
        items.reserve(merged->size());
        undecoded.reserve(merged->size());
        qint64 stillUndecoded = 0;
        std::vector<bool> kept(items_.size(), false);
        tZunStream reader(theirsBytes);
        reader.WideCounts = WideCounts;
        int fromTheirs = 0;
        for (const MergedRecord& record : *merged) {
            const size_t k = size_t(record.index);
            if (record.ours) {
                items.push_back(items_[k]);
                undecoded.push_back(HasBytes(k) ? undecoded_[k] : Undecoded{});
                stillUndecoded += HasBytes(k) ? 1 : 0;
                kept[k] = true;
            } else {
                reader.Seek(theirsPlaces[k]);
                items.push_back(Item(reader.ReadObject()));
                undecoded.emplace_back();
                ++fromTheirs;
            }
        }
        std::vector<Item> old = std::exchange(items_, std::move(items));
        undecodedLeft_ = stillUndecoded;
        if (stillUndecoded > 0) {
            undecoded_ = std::move(undecoded);
        } else {
            undecoded_.clear();
            decoder_.reset();
        }
        SlotsChanged();
        for (size_t k = 0; k < old.size(); ++k)
            if (!kept[k] && old[k]) {
                NotifyItemRemoved(*this, old[k].get());
                retired_.push_back(std::move(old[k]));
            }
        ProgramLog(QString("Plik %1 zapisał w międzyczasie inny program; %2 stamtąd połączyłem ze zmianami tego programu.")
                       .arg(fileName, ItemCountObjectText(fromTheirs)));
    }
    RememberFile(fileName, theirsBytes, identity);
    FileName = fileName;
    FileSize = qint32(identity.size);
    FileTime = FileTimeOf(fileName);
    return changed ? FileMerge::Merged : FileMerge::Unchanged;
}

void tZunList::CatchUpWithFile()
{
    // A base not read yet reads its file as it is when first used.
    if (Unloaded || FileName.isEmpty())
        return;
    if (MergeChangesOnDisk(FileName) == FileMerge::Refused)
        RaiseUserError("Inny program zmienił w międzyczasie te same pozycje bazy danych " + BaseName() +
                       ". Zmiana nie została wprowadzona.");
}
