#include "storage/ZunList.h"

#include "storage/BaseFilesFrozen.h"

#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Plural.h"
#include "platform/Progress.h"
#include "storage/BaseKinds.h"
#include "storage/EzunException.h"
#include "storage/GenericItem.h"
#include "storage/SafeFiles.h"
#include "storage/ZunStream.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
bool g_commandLineTask = false;
std::function<bool()> g_dataSetWriter;

constexpr int kReadingCursor = 191;

QString LimitText(const QString& base)
{
    return QString("Baza danych %1 może zawierać najwyżej %2. Nie można dodać kolejnej pozycji; "
                   "usuń zbędne pozycje albo zacznij nową bazę.")
        .arg(base, ItemCountObjectText(kShortListLimit));
}

std::vector<std::pair<int, ItemRemovalObserver>>& RemovalObservers()
{
    static std::vector<std::pair<int, ItemRemovalObserver>> observers;
    return observers;
}
}  // namespace

void NotifyItemRemoved(tZunList& list, ZunPersistent* item)
{
    if (!item)
        return;
    // A copy: an observer may add or remove observers.
    const auto observers = RemovalObservers();
    for (const auto& entry : observers)
        entry.second(list, item);
}

int AddItemRemovalObserver(ItemRemovalObserver observer)
{
    static int nextId = 0;
    RemovalObservers().emplace_back(++nextId, std::move(observer));
    return nextId;
}

void RemoveItemRemovalObserver(int id)
{
    auto& observers = RemovalObservers();
    for (auto it = observers.begin(); it != observers.end(); ++it)
        if (it->first == id) {
            observers.erase(it);
            return;
        }
}

// Both registers outlive every list: lists held by other statics deregister themselves during the
// program's exit, after a register of static storage would already have been destroyed.
QList<tZunList*>& OpenBases()
{
    static auto* bases = new QList<tZunList*>;
    return *bases;
}

QList<tZunList*>& ReferenceBases()
{
    static auto* bases = new QList<tZunList*>;
    return *bases;
}

QString& LastStorageError()
{
    static QString text;
    return text;
}

bool CommandLineTask() { return g_commandLineTask; }
void SetCommandLineTask(bool on) { g_commandLineTask = on; }

namespace {
bool g_silentBaseCreation = false;
}
bool SilentBaseCreation() { return g_silentBaseCreation; }
void SetSilentBaseCreation(bool on) { g_silentBaseCreation = on; }

tZunList::~tZunList()
{
    FreeAll();
    OpenBases().removeAll(this);
    ReferenceBases().removeAll(this);
}

QString tZunList::BaseName() const
{
    if (!FileName.isEmpty())
        return FileName;
    const QString kindName = DefaultFileNameOfKind(BaseKind);
    return Opened && !kindName.isEmpty() ? kindName : QString("(lista w pamięci)");
}

bool tZunList::FitsStoredForm() const { return WideCounts || items_.size() <= size_t(kShortListLimit); }

int tZunList::Count()
{
    EnsureLoaded();
    return int(items_.size());
}

ZunPersistent* tZunList::Get(int index)
{
    EnsureLoaded();
    return Decoded(size_t(index)).get();
}

const ZunPersistent* tZunList::View(int index)
{
    EnsureLoaded();
    return Viewed(size_t(index));
}

ZunPersistent* tZunList::Editable(const ZunPersistent* item)
{
    const int index = item ? IndexOf(item) : -1;
    return index < 0 ? nullptr : Decoded(size_t(index)).get();
}

void tZunList::RemoveEmptySlots()
{
    EnsureLoaded();
    for (size_t k = items_.size(); k-- > 0;)
        if (!items_[k] && !HasBytes(k))
            EraseSlot(k);
}

void tZunList::Put(int index, Item item)
{
    EnsureLoaded();
    SlotsChanged();
    Item old = std::exchange(Decoded(size_t(index)), std::move(item));
    if (old.get() != items_[size_t(index)].get())
        NotifyItemRemoved(*this, old.get());
}

tZunObject* tZunList::GetObject(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return dynamic_cast<tZunObject*>(Decoded(size_t(index)).get());
}

const ZunPersistent* tZunList::Viewed(size_t index)
{
    Item& slot = items_.at(index);
    if (slot || !HasBytes(index))
        return slot.get();
    const Undecoded bytes = undecoded_[index];
    decoder_->Seek(bytes.at);
    slot = decoder_->ReadObject();
    if (decoder_->Position() != bytes.at + bytes.size) {
        slot.reset();
        throw EzunException(QString("Pozycja %1 bazy danych %2 nie daje się odczytać tak, jak ją przejrzałem.")
                                .arg(index + 1)
                                .arg(BaseName()));
    }
    return slot.get();
}

tZunList::Item& tZunList::Decoded(size_t index)
{
    Item& slot = items_.at(index);
    if (!HasBytes(index))
        return slot;
    Viewed(index);
    asSaved_ = false;  // the record leaves the list's hands
    undecoded_[index] = Undecoded{};
    OneUndecodedLess();
    return slot;
}

void tZunList::OneUndecodedLess()
{
    if (--undecodedLeft_ > 0)
        return;
    undecoded_.clear();
    decoder_.reset();
}

void tZunList::ViewAll()
{
    for (size_t k = 0; k < undecoded_.size(); ++k)
        Viewed(k);
}

void tZunList::RepointUndecoded(const std::vector<qint64>& positions, const QByteArray& body)
{
    if (undecodedLeft_ == 0 || positions.size() != items_.size() + 1)
        return;
    for (size_t k = 0; k < undecoded_.size(); ++k)
        if (undecoded_[k].size > 0)
            undecoded_[k].at = positions[k];
    decoder_ = std::make_unique<tZunStream>(body);
}

void tZunList::SlotsChanged()
{
    asSaved_ = false;
    savedAt_.clear();
}

bool tZunList::HandedOutRecordsAsSaved() const
{
    if (WideCounts || savedAt_.size() != items_.size() + 1)
        return false;
    QByteArray room;
    try {
        for (size_t k = 0; k < items_.size(); ++k) {
            if (!items_[k] || HasBytes(k))
                continue;
            tZunStream one(std::move(room), tZunStream::InRoom{});
            one.WriteObject(items_[k].get());
            const qint64 at = savedAt_[k];
            const QByteArray& bytes = one.Bytes();
            if (bytes.size() != savedAt_[k + 1] - at || at + bytes.size() > savedBytes_.size() ||
                std::memcmp(bytes.constData(), savedBytes_.constData() + at, size_t(bytes.size())) != 0)
                return false;
            room = one.TakeBytes();
        }
    } catch (...) {
        return false;  // the whole body is made next, and reports what fails
    }
    return true;
}

void tZunList::MarkSynced()
{
    // A record that still has its bytes cannot have changed, nor can an empty slot; any other was
    // handed out (or added) and may change at any time.
    asSaved_ = true;
    for (size_t k = 0; k < items_.size() && asSaved_; ++k)
        asSaved_ = !items_[k] || HasBytes(k);
    syncedFlags_ = ListFlags();
}

void tZunList::EraseSlot(size_t index)
{
    SlotsChanged();
    if (index < undecoded_.size()) {
        const bool undecoded = undecoded_[index].size > 0;
        undecoded_.erase(undecoded_.begin() + qint64(index));
        if (undecoded)
            OneUndecodedLess();
    }
    items_.erase(items_.begin() + qint64(index));
}

void tZunList::Add(Item item) { Insert(Count(), std::move(item)); }

void tZunList::RequireRoomFor(int count)
{
    EnsureLoaded();
    if (!WideCounts && items_.size() + size_t(qMax(0, count)) > size_t(kShortListLimit))
        RaiseUserError(LimitText(BaseName()));
}

void tZunList::Insert(int index, Item item)
{
    RequireRoomFor(1);
    SlotsChanged();
    const int at = qBound(0, index, int(items_.size()));
    if (size_t(at) < undecoded_.size())
        undecoded_.insert(undecoded_.begin() + at, Undecoded{});
    items_.insert(items_.begin() + at, std::move(item));
}

void tZunList::Delete(int index)
{
    Item item = Take(index);
    NotifyItemRemoved(*this, item.get());
}

tZunList::Item tZunList::Share(int index)
{
    EnsureLoaded();
    return Decoded(size_t(index));
}

tZunList::Item tZunList::Take(int index)
{
    EnsureLoaded();
    Item item = std::move(Decoded(size_t(index)));
    EraseSlot(size_t(index));
    return item;
}

int tZunList::IndexOf(const ZunPersistent* item)
{
    EnsureLoaded();
    // A record not decoded yet has never been viewed or handed out: it cannot be the one asked for.
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k].get() == item && (item || !HasBytes(k)))
            return int(k);
    return -1;
}

void tZunList::EnsureLoaded()
{
    if (!Unloaded)
        return;
    Unloaded = false;
    ShowStatus("Odczytuję dane... " + FileName);
    LoadFromFile(FileName, false);
    EndStatus();
}

void tZunList::Unload()
{
    FreeAll();
    Unloaded = true;
}

ZunPersistent* tZunList::FirstThat(int direction, const Test& test)
{
    if (direction != 0 && direction != 1)
        return nullptr;
    const int n = Count();
    for (int k = 0; k < n; ++k) {
        ZunPersistent* item = Decoded(size_t(direction == 0 ? k : n - 1 - k)).get();
        if (test(item))
            return item;
    }
    return nullptr;
}

void tZunList::ForEach(int direction, const Action& action)
{
    if (direction != 0 && direction != 1)
        return;
    const int n = Count();
    for (int k = 0; k < n && k < int(items_.size()); ++k)
        action(Decoded(size_t(direction == 0 ? k : n - 1 - k)).get());
}

void tZunList::LoadFromStream(tZunStream& stream)
{
    const bool wide = WideCounts || stream.WideCounts;
    const qint32 count = wide ? stream.ReadInt32() : stream.ReadInt16();
    if (wide) {
        stream.ReadInt32();
        stream.ReadInt32();
    } else {
        stream.ReadInt16();
        stream.ReadInt16();
    }
    SlotsChanged();
    if (count <= 0)
        return;
    // Every record takes at least its two-byte type number: never reserve beyond what the bytes allow.
    items_.reserve(items_.size() + size_t(qMin<qint64>(count, stream.Remaining() / 2)));
    // Records are skimmed only from a whole file read into a list holding no undecoded records yet.
    if (!skimOnLoad_ || undecodedLeft_ > 0) {
        for (qint32 k = 0; k < count; ++k) {
            items_.push_back(stream.ReadObject());
            if (!undecoded_.empty())
                undecoded_.emplace_back();
        }
        return;
    }
    tZunStream::Scratch scratch;
    std::vector<Undecoded> undecoded(items_.size());
    qint64 left = 0;
    // Where every record lies, when the file's records are all the list holds.
    const bool placesKnown = items_.empty();
    std::vector<qint64> places;
    // What was skimmed before a damaged place stays in the list, as records read before it do.
    auto keepSkimmed = [&] {
        if (left == 0)
            return;
        undecoded.resize(items_.size());
        undecoded_ = std::move(undecoded);
        undecodedLeft_ = left;
        decoder_ = std::make_unique<tZunStream>(stream.Bytes());
    };
    try {
        for (qint32 k = 0; k < count; ++k) {
            const qint64 at = stream.Position();
            if (placesKnown)
                places.push_back(at);
            if (stream.SkimObject(scratch)) {
                undecoded.push_back({at, stream.Position() - at});
                items_.push_back(nullptr);
                ++left;
            } else {
                items_.push_back(stream.ReadObject());
                undecoded.emplace_back();
            }
        }
    } catch (...) {
        keepSkimmed();
        throw;
    }
    keepSkimmed();
    if (placesKnown) {
        places.push_back(stream.Position());
        savedAt_ = std::move(places);
    }
}

void tZunList::StoreToStream(tZunStream& stream) const
{
    const bool wide = WideCounts || stream.WideCounts;
    const qint64 count = qint64(items_.size());
    if (!wide && count > kShortListLimit)
        throw EzunException(QString("Baza danych %1 zawiera %2, a jej plik może pomieścić najwyżej %3. "
                                    "Nie zapisuję jej, aby nie uszkodzić pliku; dane w pamięci i na dysku "
                                    "pozostają bez zmian.")
                                .arg(BaseName(), ItemCountObjectText(count), QString::number(kShortListLimit)));
    if (wide) {
        stream.WriteInt32(qint32(count));
        stream.WriteInt32(qint32(qMax<size_t>(items_.capacity(), items_.size())));
        stream.WriteInt32(0);
    } else {
        stream.WriteInt16(qint16(count));
        stream.WriteInt16(qint16(count));
        stream.WriteInt16(0);
    }
    for (size_t k = 0; k < items_.size(); ++k) {
        if (storedAt_)
            storedAt_->push_back(stream.Position());
        if (HasBytes(k))
            stream.WriteBytes(decoder_->Bytes().constData() + undecoded_[k].at, undecoded_[k].size);
        else
            stream.WriteObject(items_[k].get());
    }
    if (storedAt_)
        storedAt_->push_back(stream.Position());  // where the last record ends
}

bool tZunList::Save() { return FileName.isEmpty() ? false : SaveToFile(FileName, true); }

void tZunList::FreeAll()
{
    // An emptied list is what the base holds from now on, not what its file holds.
    Unloaded = false;
    SlotsChanged();
    undecoded_.clear();
    undecodedLeft_ = 0;
    decoder_.reset();
    std::vector<Item> items = std::move(items_);
    items_.clear();
    for (Item& item : items) {
        try {
            NotifyItemRemoved(*this, item.get());
            item.reset();
        } catch (...) {
            // A record that fails while being freed must not stop the others.
        }
    }
    items_.shrink_to_fit();
}

bool tZunList::HasTwin(const ZunPersistent* item)
{
    auto generic = dynamic_cast<const TzunGenericItem*>(item);
    if (!generic)
        return false;
    EnsureLoaded();
    ViewAll();
    for (const Item& other : items_) {
        auto otherGeneric = dynamic_cast<const TzunGenericItem*>(other.get());
        if (otherGeneric && otherGeneric != generic && generic->SameAs(otherGeneric))
            return true;
    }
    return false;
}

void tZunList::OpenBase(int kind)
{
    QString fileName;
    OpenBase(kind, fileName);
}

void tZunList::OpenBase(int kind, QString& fileName)
{
    if (Opened)
        return;
    SetProgramCursor(kReadingCursor);
    BaseKind = quint8(kind);
    const QString path = ResolveBasePath(kind, fileName, true);
    fileName = path;
    const bool reference = IsReferenceKind(kind);
    if (QFileInfo::exists(path)) {
        // Read on first use: a start with years of data reads only what the first windows need.
        // What a crash left beside the file goes now, as a read would remove it.
        Unloaded = true;
        FileName = path;
        if (!reference)
            RemoveStaleTemporaries(path);
    } else if (!reference) {
        // The next save creates the file even when the user declines to create it now.
        FileName = path;
        absentWhenOpened_ = true;
        if (!CommandLineTask() &&
            (SilentBaseCreation() || WarnKeyed(path + ": Nie powiodła się inicjalizacja bazy danych. Zapewne pliku nie ma jeszcze na dysku."
                             "\r\nPlik danych zostanie teraz utworzony. Następnym razem zostanie odczytany automatycznie.",
                      "plikInit" + QString::number(TodayNumber()))))
            SaveToFile(path, true);
    }
    QList<tZunList*>& registry = reference ? ReferenceBases() : OpenBases();
    if (!registry.contains(this))
        registry << this;
    SetProgramCursor(0);
    Opened = true;
}

tZunList* FindOpenBase(int kind)
{
    for (tZunList* base : OpenBases())
        if (base->BaseKind == kind)
            return base;
    for (tZunList* base : ReferenceBases())
        if (base->BaseKind == kind)
            return base;
    return nullptr;
}

void tZunSortedList::LoadFromStream(tZunStream& stream)
{
    tZunList::LoadFromStream(stream);
    Sorted = stream.ReadByte() != 0;
}

void tZunSortedList::StoreToStream(tZunStream& stream) const
{
    tZunList::StoreToStream(stream);
    stream.WriteByte(Sorted ? 1 : 0);
}

void SetDataSetWriter(std::function<bool()> writer) { g_dataSetWriter = std::move(writer); }

bool SaveAllBases()
{
    if (BaseFilesFrozen())
        return false;  // restored files must not be overwritten by the bases in memory
    bool allSaved = true;
    ShowStatus("Zapisuję bazę danych");
    const QList<tZunList*> bases = OpenBases();
    for (int k = 0; k < bases.size(); ++k) {
        tZunList* base = bases[k];
        if (IsReferenceKind(base->BaseKind))
            continue;
        try {
            if (!base->Save())
                allSaved = false;
        } catch (const std::exception&) {
            allSaved = false;  // one base failing does not stop the others
        }
        ShowStatus(DefaultFileNameOfKind(base->BaseKind));
        ShowProgress(k, bases.size() - 1);
    }
    if (g_dataSetWriter) {
        try {
            if (!g_dataSetWriter())
                allSaved = false;
        } catch (const std::exception&) {
            allSaved = false;
        }
    }
    EndStatus();
    return allSaved;
}
