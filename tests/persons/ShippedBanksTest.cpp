#include "PersonsFixture.h"
#include "TestRoot.h"

#include "persons/Banks.h"
#include "persons/ReferenceBases.h"
#include "persons/ShippedBanks.h"
#include "persons/TMalyBAnk.h"

#include <QFile>

namespace {
const QString kKirFile = QString(VENDROLA_TEST_DATA) + "/persons/kir.txt";
}  // namespace

using ShippedBanksTest = PersonsTest;

TEST_F(ShippedBanksTest, RegisterReadsEverySortNumber)
{
    const QList<ShippedBank> banks = ShippedBanks();
    ASSERT_EQ(banks.size(), 3156);
    EXPECT_EQ(banks.first().number, "10100000");
    EXPECT_EQ(banks.first().bic, "NBPLPLPWXXX");
    EXPECT_EQ(banks.first().name, "Narodowy Bank Polski");

    // Comments, titles, blank and damaged lines are skipped.
    const QList<ShippedBank> parsed = ParseShippedBanks(
        "# źródło\nnumer_rozliczeniowy\tbic\tnazwa\n\n10100000\t\tNBP\r\n10100001\t\tZła suma\n123\t\tKrótki\n");
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed[0].name, "NBP");
}

TEST_F(ShippedBanksTest, FreshInstallationNamesTheBankOfAnAccount)
{
    EXPECT_TRUE(FillBranchListIfEmpty());
    EXPECT_EQ(BankOfAccount("PL61 1090 1014 0000 0712 1981 2874"), "Erste Bank Polska Spółka Akcyjna");
    EXPECT_EQ(BankOfAccount("10100000-1234"), "Narodowy Bank Polski");
    // Saved: a second start reads it from its file and leaves it as it is.
    const QString file = BranchesBase()->FileName;
    ASSERT_TRUE(QFile::exists(file));
    CloseAllBases();
    EXPECT_FALSE(FillBranchListIfEmpty());
    EXPECT_EQ(BranchesBase()->Count(), 3156);
}

TEST_F(ShippedBanksTest, TheClearingHouseListReplacesIt)
{
    ASSERT_TRUE(FillBranchListIfEmpty());
    Script().Yes();  // the test's list is much shorter than the register: writing it is confirmed
    ImportBanksFromKir(kKirFile);
    CloseAllBases();
    EXPECT_FALSE(FillBranchListIfEmpty());
    EXPECT_EQ(BranchesBase()->Count(), 3);
    EXPECT_EQ(BankOfAccount("84710000-123"), "BSBIAŁA BS w Białej O. Zam. w Konstantynowie");
}

TEST_F(ShippedBanksTest, AnEmptyListIsFilledAgain)
{
    tZunList* branches = BranchesBase();
    ASSERT_TRUE(branches->SaveToFile(BaseFilePath(branches), false));  // an empty file
    CloseAllBases();
    EXPECT_TRUE(FillBranchListIfEmpty());
    EXPECT_EQ(BranchesBase()->Count(), 3156);
}
