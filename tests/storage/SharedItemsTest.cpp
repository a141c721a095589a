#include "StorageFixture.h"

#include "storage/GenericItem.h"

#include <memory>
#include <vector>

namespace {

// Counts how many times each generic item is destroyed.
int g_destroyed = 0;
class CountedItem : public TzunGenericItem {
public:
    ~CountedItem() override { ++g_destroyed; }
};

class SharedItems : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        g_destroyed = 0;
        observer_ = AddItemRemovalObserver([this](tZunList& list, ZunPersistent* item) {
            removed_.push_back({&list, item});
        });
    }
    void TearDown() override
    {
        RemoveItemRemovalObserver(observer_);
        StorageTest::TearDown();
    }
    struct Removal {
        tZunList* list;
        ZunPersistent* item;
    };
    std::vector<Removal> removed_;
    int observer_ = 0;
};

}  // namespace

TEST_F(SharedItems, AnItemHeldByTwoListsIsFreedOnceWhenTheLastLetsItGo)
{
    auto journal = std::make_unique<tZunList>();
    tZunList cashReport;
    journal->Add(std::make_unique<CountedItem>());
    cashReport.Add(journal->Share(0));
    EXPECT_EQ(cashReport.Get(0), journal->Get(0));

    journal->Delete(0);
    EXPECT_EQ(g_destroyed, 0) << "the cash report still holds the entry";
    EXPECT_EQ(cashReport.Count(), 1);

    journal.reset();
    cashReport.FreeAll();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(SharedItems, ObserversHearOfDeletedReplacedAndFreedItemsButNotOfMoves)
{
    tZunList list;
    for (int k = 0; k < 4; ++k)
        list.Add(std::make_unique<TzunGenericItem>());
    ZunPersistent* first = list.Get(0);
    ZunPersistent* second = list.Get(1);
    ZunPersistent* third = list.Get(2);

    list.Insert(3, list.Take(0));  // a move inside the list
    EXPECT_TRUE(removed_.empty());

    list.Delete(list.IndexOf(second));
    ASSERT_EQ(removed_.size(), 1u);
    EXPECT_EQ(removed_[0].item, second);
    EXPECT_EQ(removed_[0].list, &list);

    list.Put(list.IndexOf(third), std::make_unique<TzunGenericItem>());
    ASSERT_EQ(removed_.size(), 2u);
    EXPECT_EQ(removed_[1].item, third);

    removed_.clear();
    list.FreeAll();
    EXPECT_EQ(removed_.size(), 3u);
    bool firstSeen = false;
    for (const Removal& r : removed_)
        firstSeen = firstSeen || r.item == first;
    EXPECT_TRUE(firstSeen);
    EXPECT_EQ(list.Count(), 0);
}
