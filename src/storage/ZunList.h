#pragma once
#include "storage/FileIdentity.h"
#include "storage/ZunObject.h"
#include "storage/ZunPersistent.h"
#include "storage/ZunStream.h"

#include <QChar>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>


// A list of records that is at the same time a database file (a "base"). It owns its items (an
// item may be none: a type number 0 read from a file leaves an empty slot); a second list may hold
// the same item (the journal shares entries with the cash report and the plan): ownership is
// shared, so an item is freed once, when its last list lets it go. It opens its file, reads
// it at once or on first use, saves it through a chain of safety checks, makes emergency copies and
// exports itself as text.
class tZunList : public ZunPersistent {
public:
    using Item = std::shared_ptr<ZunPersistent>;
    using Test = std::function<bool(ZunPersistent*)>;
    using Action = std::function<void(ZunPersistent*)>;

    tZunList() = default;  // an empty list that is not a base
    ~tZunList() override;
    tZunList(const tZunList&) = delete;
    tZunList& operator=(const tZunList&) = delete;

    QString ClassName() const override { return QStringLiteral("tZunList"); }

    // Opens the base of the given kind: fileName comes in as the configured name (empty: the
    // registry or the kind's default decides) and goes out as the resolved full path.
    void OpenBase(int kind, QString& fileName);
    void OpenBase(int kind);

    bool WideCounts = false;
    QString FileName;
    qint32 FileSize = 0;
    double FileTime = 0;
    quint8 BaseKind = 0;
    bool Unloaded = false;
    bool Opened = false;

    // Count, Get, View and Put read a deferred base first.
    int Count();
    // The record handed out for change: from now on every save writes it anew (see Undecoded).
    ZunPersistent* Get(int index);
    // The record for reading only. One decoded on first use keeps the bytes it was read from, and a
    // save copies them instead of writing it anew, until it is asked for with Get or Editable.
    const ZunPersistent* View(int index);
    template <typename T>
    const T* ViewAs(int index) { return dynamic_cast<const T*>(View(index)); }
    // A record this list holds (one View gave), now handed out for change; nullptr for any other.
    ZunPersistent* Editable(const ZunPersistent* item);
    template <typename T>
    T* EditableAs(const T* item) { return dynamic_cast<T*>(Editable(item)); }
    // Drops the empty places (a type number 0 in the file, or a record of an unknown class) without
    // decoding any record.
    void RemoveEmptySlots();
    void Put(int index, Item item);  // frees the item it replaces
    tZunObject* GetObject(int index);
    template <typename T>
    T* GetAs(int index) { return dynamic_cast<T*>(Get(index)); }

    // Adding beyond what one base file can hold is refused with a user-facing error.
    void Add(Item item);
    // Raises the same error as Add when count more items would not fit (checked before a caller
    // does anything it could not take back, such as printing).
    void RequireRoomFor(int count);
    void Insert(int index, Item item);
    void Delete(int index);        // lets the item go (freed unless another list holds it)
    // Removes the item and hands it over, without telling the removal observers: for moving an
    // item inside a list or between lists. A caller that drops it should use Delete instead.
    Item Take(int index);
    // The item itself, for a second list to hold it too (other.Add(list.Share(k))).
    Item Share(int index);
    int IndexOf(const ZunPersistent* item);

    virtual void EnsureLoaded();
    virtual void Unload();
    // direction 0 from the first item, 1 from the last; any other direction finds nothing.
    ZunPersistent* FirstThat(int direction, const Test& test);
    ZunPersistent* FirstThat(const Test& test, int direction = 0) { return FirstThat(direction, test); }
    void ForEach(int direction, const Action& action);
    void ForEach(const Action& action, int direction = 0) { ForEach(direction, action); }

    virtual void LoadFromStream(tZunStream& stream);
    virtual void StoreToStream(tZunStream& stream) const;
    void LoadBody(tZunStream& stream) final { LoadFromStream(stream); }
    void StoreBody(tZunStream& stream) const final { StoreToStream(stream); }
    virtual bool Save();
    virtual void FreeAll();
    virtual bool HasTwin(const ZunPersistent* item);
    virtual QString InfoText();

    bool LoadFromFile(const QString& fileName, bool onlyIfEmpty);
    bool SaveToFile(QString fileName, bool makeSmallCopy);
    bool SaveEmergencyCopy(const QString& fileName);
    bool ExportToFile(const QString& fileName, QChar separator);
    // The parts of ExportToFile: the file's bytes (Windows-1250, CRLF lines) and the confirmation.
    QByteArray ExportText(QChar separator);
    QString ExportReport(const QString& fileName);
    // Parses a whole base file into the list, without any message; false with the reason in error
    // (unreadable tells whether the file could not be read at all, rather than being damaged).
    // Items read before a damaged place stay in the list.
    bool ParseFile(const QString& fileName, QString* error, bool* unreadable = nullptr);

    // Another program saved the file since this list last read or wrote it: its records are read
    // again and this list's own changes since then are put on top of them (storage/RecordMerge.h).
    // A record both changed differently is the user's choice; without anybody to ask, nothing is
    // merged (Refused). Unknown: the list does not know what the file held when it read it.
    enum class FileMerge { Unchanged, Merged, Unknown, Refused };
    FileMerge MergeChangesOnDisk(const QString& fileName);
    // Before a change is applied: the list catches up with what another program saved in its file.
    // Raises a user-facing error when the user would not merge.
    void CatchUpWithFile();
    // Whether the file is no longer the one this list last read or wrote.
    bool FileChangedOnDisk(const QString& fileName) const;
    // Whether the list was read from a damaged file (records that could not all be read, or bytes
    // left after the body): a save refuses to write over that file unless the user confirms it
    // (ConfirmSaveOverDamaged, DamagedBase.cpp); the records read before the damage are in the list.
    bool Damaged() const { return damage_.has_value(); }
    // "Plik istnieje, ale nie mogę go otworzyć! ..." and the reason, as the reading showed it.
    QString DamageWarning() const;

    // The name by which messages refer to this base: its file, or its kind's default file name.
    QString BaseName() const;
    // Whether the body fits the form it is written in (the short form holds at most 32767 items).
    bool FitsStoredForm() const;
    int ItemCountInMemory() const { return int(items_.size()); }
    const ZunPersistent* ItemInMemory(int index) { return Viewed(size_t(index)); }

protected:
    std::vector<Item> items_;
    // What the body holds besides the items (its form, a subclass's own fields): a list whose
    // records are as saved but whose flags changed still needs its body written.
    virtual quint32 ListFlags() const { return WideCounts ? 1 : 0; }

private:
    // The file found damaged by the last reading of it, why, and whether it was copied aside.
    struct Damage {
        QString file;
        QString reason;
        bool copied = false;
    };
    std::optional<Damage> damage_;
    // Reads stream as the list body of fileName: the records, then the check that the body ends
    // where the file does. Raises EzunException at the damage.
    void LoadWholeFile(tZunStream& stream, const QString& fileName);
    // After a read of fileName: the damage found, or none (a whole read clears what an earlier
    // reading of that file found).
    void NoteReading(const QString& fileName, const QString& damage, bool copied);
    // The one check of SaveToFile: true when fileName may be written. A file this list found damaged
    // is copied aside first (once) and written over only when the user confirms it; a refusal is
    // kept in LastStorageError and in DamagedBaseRefusals.
    bool ConfirmSaveOverDamaged(const QString& fileName);

    // Records of classes decoded on first use (tZunRecObject::DecodedOnFirstUse) are read from the
    // file only as far as where each ends; their slots in items_ stay empty until they are first
    // viewed or handed out. While any is left, undecoded_ runs beside items_ (slots past its end are
    // handed out): an entry with a size is such a record, its bytes (type number included) at that
    // place of decoder_'s stream, which holds the file's bytes. Its slot is empty, or holds the
    // record decoded for View, which gives only a const pointer. A save writes those bytes as they
    // are: the record cannot have changed. Handing it out for change drops the entry for good, since
    // the caller may keep the pointer and change the record at any later time.
    struct Undecoded {
        qint64 at = 0;
        qint64 size = 0;
    };
    std::vector<Undecoded> undecoded_;
    qint64 undecodedLeft_ = 0;
    std::unique_ptr<tZunStream> decoder_;
    bool skimOnLoad_ = false;  // set by LoadFromFile around its LoadFromStream
    // The list is exactly what savedBytes_ holds and no record of it was handed out since: every
    // record still has its bytes or is an empty slot, none added, removed or replaced, and the list's flags
    // are syncedFlags_. Its body need not be made to know it is unchanged.
    bool asSaved_ = false;
    quint32 syncedFlags_ = 0;
    void MarkSynced();
    // A record added, removed or replaced, or the list read anew: neither flag nor places hold.
    void SlotsChanged();
    // Where each record's bytes begin in savedBytes_, and where the last ends; empty once a slot
    // changed since (or when not known). With them, a list whose only change since is records handed
    // out is unchanged when each of those still writes the bytes it had there, which costs those
    // records only, not the whole body.
    std::vector<qint64> savedAt_;
    bool HandedOutRecordsAsSaved() const;
    // Set by SaveToFile around its StoreToStream: where each item's bytes begin in the body.
    mutable std::vector<qint64>* storedAt_ = nullptr;
    Item& Decoded(size_t index);  // handed out for change
    const ZunPersistent* Viewed(size_t index);
    bool HasBytes(size_t index) const { return index < undecoded_.size() && undecoded_[index].size > 0; }
    void ViewAll();
    void EraseSlot(size_t index);
    void OneUndecodedLess();  // forgets the bytes once no record needs them
    // After a save: the undecoded records' bytes are now at those places of the body the file holds,
    // so the bytes they were read from can go.
    void RepointUndecoded(const std::vector<qint64>& positions, const QByteArray& body);

    // The base was opened where its file did not exist yet: a file found there later is another
    // program's, merged with this list's records as if it had begun empty.
    bool absentWhenOpened_ = false;
    // Records a merge took off the list: windows may still show them, so they live on with the list.
    std::vector<Item> retired_;
    // The records of body (a whole base file's bytes, or the body of a save) at the places given.
    std::vector<qint64> RecordPlacesIn(const QByteArray& body) const;
    std::optional<bool> AskWhichToKeep(int baseFrom, int baseTo) const;

    // The bytes of the file as this list last read or wrote it, and the file as it was then. A save
    // whose body is byte for byte those bytes, over that file untouched since, leaves the file as it
    // is and renews its time (RenewUnchangedFile): the same file, small copy and times as a rewrite
    // would leave, without writing the same bytes again.
    QByteArray savedBytes_;
    QString savedPath_;
    FileIdentity savedIdentity_;
    void RememberFile(const QString& fileName, const QByteArray& bytes, const FileIdentity& identity);
    bool FileHolds(const QString& fileName, const QByteArray& bytes) const;
    bool FileHoldsSaved(const QString& fileName) const;  // the file is untouched since savedBytes_
    bool RenewUnchangedFile(const QString& fileName, bool makeSmallCopy);
};

// A list that stores one flag byte more after its body.
class tZunSortedList : public tZunList {
public:
    explicit tZunSortedList(bool sorted = true) : Sorted(sorted) {}
    QString ClassName() const override { return QStringLiteral("tZunSortedList"); }
    bool Sorted;
    void LoadFromStream(tZunStream& stream) override;
    void StoreToStream(tZunStream& stream) const override;

protected:
    quint32 ListFlags() const override { return tZunList::ListFlags() | (Sorted ? 2 : 0); }
};

// Observers told whenever an item leaves a list (deleted, replaced, freed with the whole list):
// each module resets its own global that points at such an item (the current user, the current
// trip, the last journal entry), so nothing keeps a dangling pointer. Returns an id for removal.
using ItemRemovalObserver = std::function<void(tZunList& list, ZunPersistent* item)>;
int AddItemRemovalObserver(ItemRemovalObserver observer);
void RemoveItemRemovalObserver(int id);
// Tells the observers that item left list.
void NotifyItemRemoved(tZunList& list, ZunPersistent* item);

// Most items a short-form list body can hold.
inline constexpr int kShortListLimit = 32767;

// Program-wide state: the opened bases (reference kinds apart) and the text of the last failure.
QList<tZunList*>& OpenBases();
QList<tZunList*>& ReferenceBases();
QString& LastStorageError();

tZunList* FindOpenBase(int kind);
// Saves every opened base that is not a reference kind; true when every save succeeded. Then,
// when a data set is active, its writer (installed by the data-set module) rewrites the archive.
bool SaveAllBases();
void SetDataSetWriter(std::function<bool()> writer);

// Set by the start-up when the program runs one command-line task: missing bases are then not
// offered for creation.
bool CommandLineTask();
void SetCommandLineTask(bool on);
// While on, a missing base file is created without asking: the first start of a new root folder,
// where no base has ever been (the installer used to lay the empty bases down).
bool SilentBaseCreation();
void SetSilentBaseCreation(bool on);

// The saves refused this run because their file was found damaged and nobody confirmed writing
// over it, one text a file (the reading's warning and the refusal): the command line prints them
// and ends with an error.
const QStringList& DamagedBaseRefusals();

// Copies an unreadable base aside under "_akz_..." in the current working folder.
bool CopyUnreadableFile(const QString& fileName);
// Offers to clear the attributes that stop writing; see ZunListSave.cpp.
bool CheckWritable(const QString& fileName);
