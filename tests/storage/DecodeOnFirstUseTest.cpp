// Person records read from a base file are decoded when first viewed or handed out: until they are
// handed out for change a list keeps where their bytes lie, and a save writes those bytes as they are.
#include "StorageFixture.h"

#include "storage/GenericItem.h"
#include "storage/ZunItem.h"
#include "storage/ZunStream.h"

namespace {
using F = tZunItem::Field;

std::shared_ptr<tZunItem> Person(const QString& name, const QString& phone, bool taxBlock = false)
{
    auto item = std::make_shared<tZunItem>();
    item->SetValue(F::Id, name.left(3));
    item->SetValue(F::Nazwa, name);
    item->SetValue(F::ImieNazwisko, name);
    item->SetValue(F::Miasto, QString::fromUtf8("Łódź"));
    item->SetValue(F::Telefon, phone);
    item->G.i[2] = 7;
    if (taxBlock) {
        item->EditTax().Texts[4] = QString::fromUtf8("Urząd Skarbowy Łódź-Bałuty");
        item->EditTax().Bytes = QByteArray(8, '\1');
        item->HasTaxBlock = true;
    }
    return item;
}

// Old data: a person without "Nazwa" and "id", which reading derives from the name.
QByteArray OldPersonRecord()
{
    Bytes b;
    b.u16(4021).u8(0).str("").str("").str("Jan Nowak");
    for (int k = 3; k < 18; ++k)
        b.str("");
    b.emptyGeneric().i32(0).i32(0).u8(0).i32(0).zeros(234);
    return b;
}

// What every record says: its class and export line, or "-" for an empty slot.
QStringList Lines(tZunList& list)
{
    QStringList lines;
    for (int k = 0; k < list.Count(); ++k) {
        auto record = dynamic_cast<tZunObject*>(list.Get(k));
        lines << (record ? record->ClassName() + ":" + record->ExportString('\t') : QString("-"));
    }
    return lines;
}

class DecodeOnFirstUse : public StorageTest {
protected:
    const QString path = Data("Kontrahenci.dat");
    QByteArray fileBytes;

    // Two persons, an empty slot, a generic record, an old person record and a person with the tax
    // block, in a base file.
    void SetUp() override
    {
        StorageTest::SetUp();
        tZunList list;
        list.Add(Person("Anna Zawadzka", "601 000 001"));
        list.Add(Person("Bogdan Wiśniewski", "601 000 002"));
        list.Add(nullptr);
        auto generic = std::make_shared<TzunGenericItem>();
        generic->G.s[0] = "ogólny";
        list.Add(generic);
        list.Add(Person("Celina Kowalska", "601 000 003", true));
        tZunStream body;
        list.StoreToStream(body);
        QByteArray bytes = body.Bytes();
        // The old record goes in before the last person; the count grows by one.
        const qsizetype lastAt = bytes.lastIndexOf(QByteArray("\xb5\x0f", 2));  // 4021: the last person
        bytes.insert(lastAt, OldPersonRecord());
        bytes[0] = char(6);
        bytes[2] = char(6);
        WriteFile(path, bytes);
        fileBytes = bytes;
    }

    // The same file read with every record decoded at once.
    QStringList Eager()
    {
        tZunList eager;
        EXPECT_TRUE(eager.ParseFile(path, nullptr));
        return Lines(eager);
    }
};
}  // namespace

TEST_F(DecodeOnFirstUse, RecordsReadLaterAreTheRecordsReadAtOnce)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    EXPECT_EQ(list.ItemCountInMemory(), 6);
    const QStringList eager = Eager();
    ASSERT_EQ(eager.size(), 6);
    EXPECT_EQ(eager[2], "-");
    EXPECT_TRUE(eager[4].contains("Jan Nowak")) << eager[4].toStdString();
    // Out of order, one at a time, then all of them.
    EXPECT_EQ(dynamic_cast<tZunItem*>(list.Get(5))->Tax().Texts[4], QString::fromUtf8("Urząd Skarbowy Łódź-Bałuty"));
    EXPECT_EQ(dynamic_cast<tZunItem*>(list.Get(4))->Value(F::Nazwa), "Jan Nowak");  // normalised as read
    EXPECT_EQ(Lines(list), eager);
    EXPECT_EQ(list.IndexOf(nullptr), 2);
}

TEST_F(DecodeOnFirstUse, ASaveWritesUntouchedRecordsAsTheyWereRead)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    ASSERT_TRUE(list.SaveToFile(path, false));
    EXPECT_EQ(ReadFile(path), fileBytes);  // the old record too, although reading it changes it

    // One person changed: only its record differs; the untouched old record keeps its bytes.
    list.GetAs<tZunItem>(1)->SetValue(F::Telefon, "602 999 999");
    ASSERT_TRUE(list.SaveToFile(path, false));
    const QByteArray saved = ReadFile(path);
    EXPECT_TRUE(saved.contains("602 999 999"));
    EXPECT_FALSE(saved.contains("601 000 002"));
    EXPECT_TRUE(saved.contains(OldPersonRecord()));
    // Everything before the changed record is as it was.
    const qsizetype changedAt = fileBytes.indexOf("Bogdan");
    EXPECT_EQ(saved.left(changedAt), fileBytes.left(changedAt));
    QStringList expected = Eager();
    tZunList again;
    ASSERT_TRUE(again.LoadFromFile(path, false));
    EXPECT_EQ(Lines(again), expected);
    EXPECT_TRUE(expected[1].contains("602 999 999"));
}

TEST_F(DecodeOnFirstUse, InsertingRemovingAndReplacingAmongUndecodedRecords)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    QStringList expected = Eager();
    list.Insert(1, Person("Dariusz Nowy", "603"));
    expected.insert(1, QString());
    list.Delete(4);  // the generic record
    expected.removeAt(4);
    tZunList::Item first = list.Take(0);
    expected.removeAt(0);
    list.Put(3, first);  // the old record gives way to the first person
    expected[3] = QString();
    list.Add(Person("Ewa Ostatnia", "604"));
    expected << QString();

    ASSERT_TRUE(list.SaveToFile(path, false));
    tZunList again;
    ASSERT_TRUE(again.LoadFromFile(path, false));
    const QStringList lines = Lines(again);
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_TRUE(lines[0].contains("Dariusz Nowy"));
    EXPECT_TRUE(lines[1].contains("Bogdan"));
    EXPECT_EQ(lines[2], "-");
    EXPECT_TRUE(lines[3].contains("Anna Zawadzka"));
    EXPECT_TRUE(lines[4].contains("Celina"));
    EXPECT_TRUE(lines[5].contains("Ewa Ostatnia"));
}

TEST_F(DecodeOnFirstUse, DamageIsFoundWhenTheFileIsReadAndWhatCameBeforeItStays)
{
    // The file cut in the middle of the person with the tax block.
    WriteFile(path, fileBytes.left(fileBytes.size() - 150));
    tZunList list;
    Script().Yes();
    EXPECT_FALSE(list.LoadFromFile(path, false));
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_TRUE(Script().History().at(0).warning.heading.startsWith("Plik istnieje, ale nie mogę go otworzyć!"));
    const QStringList lines = Lines(list);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].contains("Bogdan"));
    EXPECT_TRUE(lines[4].contains("Jan Nowak"));

    // A second file read into a list that still holds undecoded records comes after them, whole.
    const QString other = Data("inne.dat");
    tZunList source;
    source.Add(Person("Filip Dopisany", "605"));
    ASSERT_TRUE(source.SaveToFile(other, false));
    tZunList both;
    ASSERT_TRUE(both.LoadFromFile(other, false));
    WriteFile(path, fileBytes);
    ASSERT_TRUE(both.LoadFromFile(path, false));
    const QStringList all = Lines(both);
    ASSERT_EQ(all.size(), 7);
    EXPECT_TRUE(all[0].contains("Filip Dopisany"));
    EXPECT_EQ(all.mid(1), Eager());
}

TEST_F(DecodeOnFirstUse, RecordsLeftUndecodedFollowTheirBytesThroughSaves)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    QStringList expected = Eager();
    // Every save moves the undecoded records: a record added before them, then one removed.
    list.Insert(0, Person("Nowy Pierwszy", "600"));
    ASSERT_TRUE(list.SaveToFile(path, false));
    list.Delete(3);  // the empty slot
    ASSERT_TRUE(list.SaveToFile(path, false));
    expected.removeAt(2);
    const QStringList lines = Lines(list);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].contains("Nowy Pierwszy"));
    EXPECT_EQ(lines.mid(1), expected);
}

TEST_F(DecodeOnFirstUse, EveryKindOfChangeReachesTheFile)
{
    // Each change is made to a base read from its file with no record used yet.
    const std::vector<std::pair<const char*, std::function<void(tZunList&)>>> changes = {
        {"a record used and changed", [](tZunList& l) { l.GetAs<tZunItem>(0)->SetValue(F::Telefon, "699"); }},
        {"a record changed through ForEach",
         [](tZunList& l) { l.ForEach([](ZunPersistent* p) { if (auto g = dynamic_cast<TzunGenericItem*>(p)) g->G.s[1] = "x"; }); }},
        {"a viewed record handed out and changed",
         [](tZunList& l) { l.EditableAs(l.ViewAs<tZunItem>(0))->SetValue(F::Telefon, "699"); }},
        {"a viewed record changed through Get", [](tZunList& l) {
             l.View(0);
             l.GetAs<tZunItem>(0)->SetValue(F::Telefon, "699");
         }},
        {"a record added", [](tZunList& l) { l.Add(Person("Dodany", "1")); }},
        {"a record deleted", [](tZunList& l) { l.Delete(1); }},
        {"a record replaced", [](tZunList& l) { l.Put(1, Person("Zamiast", "2")); }},
        {"an empty slot filled", [](tZunList& l) { l.Put(2, Person("W pustym", "3")); }},
        {"a record taken and put back elsewhere", [](tZunList& l) { l.Insert(5, l.Take(0)); }},
        {"the wide form", [](tZunList& l) { l.WideCounts = true; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        WriteFile(path, fileBytes);
        tZunList list;
        ASSERT_TRUE(list.LoadFromFile(path, false));
        change(list);
        ASSERT_TRUE(list.SaveToFile(path, false));
        EXPECT_NE(ReadFile(path), fileBytes);
        tZunList again;
        again.WideCounts = list.WideCounts;  // the wide form is read by a list that expects it
        ASSERT_TRUE(again.LoadFromFile(path, false));
        EXPECT_EQ(Lines(again).size(), Lines(list).size());
    }

    // A sorted list's flag is part of its body too.
    tZunSortedList sorted(false);
    tZunSortedList writer(false);
    writer.Add(Person("Posortowany", "4"));
    const QString sortedPath = Data("posortowane.dat");
    ASSERT_TRUE(writer.SaveToFile(sortedPath, false));
    ASSERT_TRUE(sorted.LoadFromFile(sortedPath, false));
    sorted.Sorted = true;
    ASSERT_TRUE(sorted.SaveToFile(sortedPath, false));
    EXPECT_EQ(ReadFile(sortedPath).back(), '\1');
}

TEST_F(DecodeOnFirstUse, ViewedRecordsKeepTheirBytesUntilHandedOutForChange)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    // Viewing gives the records read at once (the old record normalised as read), an empty slot none.
    QStringList viewed;
    for (int k = 0; k < list.Count(); ++k) {
        auto record = dynamic_cast<const tZunObject*>(list.View(k));
        viewed << (record ? record->ClassName() + ":" + record->ExportString('\t') : QString("-"));
    }
    EXPECT_EQ(viewed, Eager());
    EXPECT_EQ(list.View(2), nullptr);

    // Another record changed: the viewed old record is still written as it was read, not normalised.
    const tZunItem* old = list.ViewAs<tZunItem>(4);
    list.GetAs<tZunItem>(1)->SetValue(F::Telefon, "602 999 999");
    ASSERT_TRUE(list.SaveToFile(path, false));
    EXPECT_TRUE(ReadFile(path).contains(OldPersonRecord()));
    EXPECT_EQ(list.View(4), old);  // the same record after the save

    // Handed out for change, it is written anew from then on, in the form the program writes.
    EXPECT_EQ(list.EditableAs(old), old);
    ASSERT_TRUE(list.SaveToFile(path, false));
    const QByteArray saved = ReadFile(path);
    EXPECT_FALSE(saved.contains(OldPersonRecord()));
    EXPECT_TRUE(saved.contains("602 999 999"));

    // Only a record the list holds is handed out.
    auto stranger = Person("Obca Osoba", "1");
    EXPECT_EQ(list.Editable(stranger.get()), nullptr);
    EXPECT_EQ(list.Editable(nullptr), nullptr);
}

TEST_F(DecodeOnFirstUse, ARecordViewedBeforeASaveAndChangedAfterItReachesTheFile)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    const tZunItem* viewed = list.ViewAs<tZunItem>(0);
    ASSERT_TRUE(list.SaveToFile(path, false));
    tZunItem* person = list.EditableAs(viewed);
    ASSERT_NE(person, nullptr);
    ASSERT_TRUE(list.SaveToFile(path, false));  // handed out but not changed yet
    person->SetValue(F::Telefon, "609 000 000");  // a window keeps the pointer and changes it later
    ASSERT_TRUE(list.SaveToFile(path, false));
    tZunList again;
    ASSERT_TRUE(again.LoadFromFile(path, false));
    EXPECT_EQ(again.GetAs<tZunItem>(0)->Value(F::Telefon), "609 000 000");
}

TEST_F(DecodeOnFirstUse, EmptySlotsAreRemovedWithoutDecodingAnyRecord)
{
    tZunList list;
    ASSERT_TRUE(list.LoadFromFile(path, false));
    QStringList expected = Eager();
    expected.removeAt(2);
    list.RemoveEmptySlots();
    EXPECT_EQ(list.Count(), 5);
    ASSERT_TRUE(list.SaveToFile(path, false));
    // The records kept their bytes: the old record was not decoded and written anew.
    EXPECT_TRUE(ReadFile(path).contains(OldPersonRecord()));
    tZunList again;
    ASSERT_TRUE(again.LoadFromFile(path, false));
    EXPECT_EQ(Lines(again), expected);
}
