// Records already read, used and saved: whatever is changed in them afterwards, and however it is
// changed (in place, cleared and refilled, a pair becoming one text), the next save writes exactly
// what writing the whole list anew writes, and a change taken back leaves the file as it was.
#include "StorageFixture.h"

#include "storage/GenericItem.h"
#include "storage/ZunItem.h"
#include "storage/ZunStream.h"

#include <functional>

namespace {
using F = tZunItem::Field;

std::shared_ptr<TzunGenericItem> Generic(int n)
{
    auto item = std::make_shared<TzunGenericItem>();
    item->G.s[0] = QString("pozycja %1").arg(n);
    item->G.s[3] = QString::fromUtf8("zażółć gęślą jaźń %1").arg(n);
    item->G.i[1] = n;
    item->G.c[2] = 100 * n;
    item->G.d[4] = 45000 + n;
    return item;
}

std::shared_ptr<tZunItem> Person(int n)
{
    auto item = std::make_shared<tZunItem>();
    item->SetValue(F::Id, QString("os%1").arg(n));
    item->SetValue(F::Nazwa, QString("Osoba %1").arg(n));
    item->SetValue(F::ImieNazwisko, QString("Osoba %1").arg(n));
    item->SetValue(F::Miasto, QString::fromUtf8("Łódź"));
    item->SetValue(F::MiastoWysylki, QString::fromUtf8("Łódź"));
    item->SetValue(F::Kod, "90-001");
    item->SetValue(F::KodWysylki, "90-950");
    item->EditTax().Texts[2] = "US";
    item->EditTax().Bytes = QByteArray(8, '\0');
    item->HasTaxBlock = true;
    return item;
}

class ChangesAfterASave : public StorageTest {
protected:
    const QString path = Data("Rivazedur.dat");

    // A base of generic records and persons, read, every record used and saved once, so that every
    // record has been written by this list.
    std::unique_ptr<tZunList> UsedAndSaved()
    {
        {
            tZunList written;
            for (int n = 0; n < 4; ++n) {
                written.Add(Generic(n));
                written.Add(Person(n));
            }
            EXPECT_TRUE(written.SaveToFile(path, false));
        }
        auto list = std::make_unique<tZunList>();
        EXPECT_TRUE(list->LoadFromFile(path, false));
        for (int k = 0; k < list->Count(); ++k)
            list->Get(k);
        list->GetAs<TzunGenericItem>(0)->G.s[9] = "pierwszy zapis";
        EXPECT_TRUE(list->SaveToFile(path, false));
        return list;
    }
};
}  // namespace

TEST_F(ChangesAfterASave, EveryKindOfChangeToAWrittenRecordReachesTheFile)
{
    using Change = std::function<void(tZunList&)>;
    auto generic = [](tZunList& l) { return l.GetAs<TzunGenericItem>(2); };
    auto person = [](tZunList& l) { return l.GetAs<tZunItem>(5); };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"a text replaced", [&](tZunList& l) { generic(l)->G.s[0] = "inna"; }},
        {"a text changed in place, same length", [&](tZunList& l) { generic(l)->G.s[0][0] = QChar('P'); }},
        {"a text's letters replaced in place", [&](tZunList& l) { generic(l)->G.s[3].replace(QChar(u'ż'), QChar(u'z')); }},
        {"a text made longer in place", [&](tZunList& l) { generic(l)->G.s[0] += "!"; }},
        {"a text cleared", [&](tZunList& l) { generic(l)->G.s[3].clear(); }},
        {"an empty text filled", [&](tZunList& l) { generic(l)->G.s[7] = "nowy"; }},
        {"a text cleared and refilled with the same length",
         [&](tZunList& l) {
             QString& s = generic(l)->G.s[0];
             s.clear();
             s = QString("pozycjA 1");
         }},
        {"an integer", [&](tZunList& l) { generic(l)->G.i[1] = 77; }},
        {"an amount", [&](tZunList& l) { generic(l)->G.c[2] += 1; }},
        {"a flag", [&](tZunList& l) { generic(l)->G.b[5] = true; }},
        {"a date", [&](tZunList& l) { generic(l)->G.d[4] += 1; }},
        {"a person's value", [&](tZunList& l) { person(l)->SetValue(F::Telefon, "601"); }},
        {"a pair written once, now two", [&](tZunList& l) { person(l)->SetValue(F::MiastoWysylki, "Kutno"); }},
        {"a pair written joined, now once (the same string)",
         [&](tZunList& l) { person(l)->SetValue(F::KodWysylki, person(l)->Value(F::Kod)); }},
        {"the second of a joined pair", [&](tZunList& l) { person(l)->SetValue(F::KodWysylki, "90-951"); }},
        {"a person's raw block", [&](tZunList& l) { person(l)->Raw[10] = 'x'; }},
        {"a person's tax text", [&](tZunList& l) { person(l)->EditTax().Texts[2] = "UM"; }},
        {"a person's tax block dropped", [&](tZunList& l) { person(l)->HasTaxBlock = false; }},
        {"a record replaced by an equal-looking one of another class",
         [&](tZunList& l) {
             auto big = std::make_shared<tZunBigItem>();
             big->G = l.GetAs<TzunGenericItem>(2)->G;
             l.Put(2, big);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        auto list = UsedAndSaved();
        const QByteArray before = ReadFile(path);
        change(*list);
        const QByteArray expected = Body(*list);  // the record written anew, with no check
        ASSERT_NE(expected, before);
        ASSERT_TRUE(list->SaveToFile(path, false));
        EXPECT_EQ(ReadFile(path), expected);
        // And again: the new bytes are now the ones checked against.
        ASSERT_TRUE(list->SaveToFile(path, false));
        EXPECT_EQ(ReadFile(path), expected);
    }
}

TEST_F(ChangesAfterASave, UnchangedRecordsKeepTheirBytesWhateverMovesAroundThem)
{
    auto list = UsedAndSaved();
    // A change made and taken back leaves the bytes as they were.
    const QByteArray before = ReadFile(path);
    list->GetAs<TzunGenericItem>(2)->G.s[0] = "chwilowo";
    list->GetAs<TzunGenericItem>(2)->G.s[0] = "pozycja 1";
    ASSERT_TRUE(list->SaveToFile(path, false));
    EXPECT_EQ(ReadFile(path), before);

    // Records added, removed and moved between saves: each save writes what a plain write would.
    list->Insert(0, Generic(50));
    list->Delete(4);
    list->Add(list->Take(1));
    const QByteArray moved = Body(*list);
    ASSERT_TRUE(list->SaveToFile(path, false));
    EXPECT_EQ(ReadFile(path), moved);
    list->GetAs<tZunItem>(list->Count() - 2)->SetValue(F::Faks, "22");
    const QByteArray changed = Body(*list);
    ASSERT_TRUE(list->SaveToFile(path, false));
    EXPECT_EQ(ReadFile(path), changed);

    tZunList again;
    ASSERT_TRUE(again.LoadFromFile(path, false));
    EXPECT_EQ(Body(again), changed);
}

TEST_F(ChangesAfterASave, AChangeThroughOneListReachesEveryListHoldingTheRecord)
{
    auto list = UsedAndSaved();
    const QString otherPath = Data("Dziennik Formika.dat");
    tZunList other;
    other.Add(list->Share(3));
    ASSERT_TRUE(other.SaveToFile(otherPath, false));
    ASSERT_TRUE(other.SaveToFile(otherPath, false));  // now written by the other list too

    list->GetAs<tZunItem>(3)->SetValue(F::Email, "a@b.pl");  // through the first list only
    ASSERT_TRUE(other.SaveToFile(otherPath, false));
    EXPECT_TRUE(ReadFile(otherPath).contains("a@b.pl"));
    ASSERT_TRUE(list->SaveToFile(path, false));
    EXPECT_TRUE(ReadFile(path).contains("a@b.pl"));
}
