/*
 * Runs the command-line generate task for a large office, then opens the bases as the program does
 * at startup and checks their sizes and contents. Other cases compare SHA-256 digests of every
 * file under a root. These show that runs give identical bytes, that existing bases stop the task
 * unless --overwrite is given, and that wrong usage ends with code 2.
 */
#include "RunCli.h"
#include "TestRoot.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/NumberChecks.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "persons/ReferenceBases.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
void OpenBasesAsTheProgramDoes()
{
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
}

// Every file under a folder with a digest of its bytes, by path relative to the folder.
std::map<QString, QByteArray> Digests(const QString& folder)
{
    // std::map keeps paths sorted, so two maps compare equal only when the same relative paths
    // hold the same digests.
    std::map<QString, QByteArray> digests;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        digests[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return digests;
}

int Generate(const QStringList& extra = {}, QString* err = nullptr)
{
    QString out;
    // Standard output is collected and dropped; only the exit code and, when asked, the error text
    // matter.
    return RunCli(QStringList{"generate", "--office", "large"} + extra, &out, err);
}
}  // namespace

TEST(GenerateCli, LargeOfficeLoadsWithEveryBaseAtItsSize)
{
    QString err;
    ASSERT_EQ(Generate({}, &err), 0) << err.toStdString();
    OpenBasesAsTheProgramDoes();

    EXPECT_EQ(UsersBase()->Count(), 200);
    EXPECT_EQ(ContractorsBase()->Count(), 10000);
    EXPECT_EQ(JournalBase().Count(), kShortListLimit);
    EXPECT_EQ(PlanBase().Count(), 250);
    EXPECT_EQ(TripBase().Count(), 5000);
    EXPECT_EQ(TaxOfficesBase()->Count(), 400);
    EXPECT_EQ(PostalCodesBase()->Count(), 22000);
    EXPECT_EQ(CitiesBase()->Count(), 22000);
    EXPECT_GT(BanksBase()->Count(), 3000);
    EXPECT_EQ(BranchesBase()->Count(), BanksBase()->Count());

    // The firm first, as the default user; numbers with valid check digits.
    const auto* firm = UsersBase()->GetAs<tZunItem>(0);
    ASSERT_TRUE(firm);
    EXPECT_TRUE(firm->Default);
    EXPECT_TRUE(IsValidNip(firm->Value(tZunItem::NIP)));
    EXPECT_TRUE(IsValidPesel(UsersBase()->GetAs<tZunItem>(1)->Value(tZunItem::PEsel)));
    const QString account = firm->Value(tZunItem::Konto);
    EXPECT_TRUE(IsValidIban(account)) << account.toStdString();
    // The bank number is the eight digits after the first two of the account's digits.
    EXPECT_TRUE(IsValidBankNumber(DigitsOf(account).mid(2, 8))) << account.toStdString();

    // Every kind of document, newest first; the cash report holds exactly the KP and KW slips.
    std::set<int> kinds;
    int slips = 0;
    // Starts above any document date so the first entry passes the newest-first check.
    double previous = 1e9;
    for (int k = 0; k < JournalBase().Count(); ++k) {
        const auto* entry = JournalBase().GetAs<TDziennikItem>(k);
        ASSERT_TRUE(entry);
        kinds.insert(entry->Kind());
        // A bool added to an int counts 1 per KP or KW slip.
        slips += entry->Kind() == kKindKP || entry->Kind() == kKindKW;
        EXPECT_LE(entry->DocDate(), previous);
        previous = entry->DocDate();
    }
    // Kinds 0 to 52 must each appear at least once.
    for (int kind = 0; kind < 53; ++kind)
        EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
    EXPECT_EQ(CashReportBase().Count(), slips);

    // Settled and open trips, with one, two and three legs.
    int settled = 0;
    std::set<int> legCounts;
    for (const TDelegacja* trip : TripsOf(TripBase())) {
        settled += trip->Rozliczona();
        int legs = 0;
        // Odcinek(leg) is summed over legs 1 to kLegCount, so legs counts the legs in use.
        for (int leg = 1; leg <= TDelegacja::kLegCount; ++leg)
            legs += trip->Odcinek(leg);
        legCounts.insert(legs);
        if (trip->Rozliczona()) {
            // Pay-out minus refund equals total minus advance: a 500 zł trip with a 300 zł advance
            // pays 200 and refunds 0.
            EXPECT_EQ(trip->DoWyplaty() - trip->DoZwrotu(), trip->Razem() - trip->ZaliczkaUdzielona());
        }
    }
    EXPECT_GT(settled, 0);
    // Strictly between 0 and all 5000 trips, so both settled and open trips occur.
    EXPECT_LT(settled, 5000);
    EXPECT_EQ(legCounts, (std::set<int>{1, 2, 3}));
    CloseAllBases();
}

TEST(GenerateCli, SameBytesEveryRunAndExistingBasesReplacedOnlyWhenAsked)
{
    const QString root = CurrentTestRoot().Path();
    ASSERT_EQ(Generate(), 0);
    const auto first = Digests(root);

    QString err;
    // A second run without --overwrite exits with 1 and changes no byte.
    EXPECT_EQ(Generate({}, &err), 1);
    EXPECT_TRUE(err.contains("zawiera już bazy danych")) << err.toStdString();
    EXPECT_TRUE(err.contains("--overwrite"));
    EXPECT_EQ(Digests(root), first);

    // With --overwrite the bases are written again, byte for byte the same.
    ASSERT_EQ(Generate({"--overwrite"}, &err), 0) << err.toStdString();
    EXPECT_EQ(Digests(root), first);

    // Another root, another run: the same files.
    QTemporaryDir other;
    QString out;
    // --root before the task points the run at a fresh folder; equal digests show the output does
    // not depend on the root's path.
    ASSERT_EQ(RunCli({"--root", other.path(), "generate", "--office", "large"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(Digests(other.path()), first);
}

TEST(GenerateCli, RefusesEveryPlaceABaseCanLiveIn)
{
    struct Case {
        const char* what;
        std::function<QString()> place;  // puts one base file into the root, returns its path
    };
    // Each case puts one base file in a different place, and generate must refuse in each.
    const Case cases[] = {
        {"a base in the data folder", [] { return DataFolder() + "Kontrahenci.dat"; }},
        {"a reference base in the data folder", [] { return DataFolder() + "Kody.dat"; }},
        {"a base where the registry remembers it",
         [] {
             QDir(CurrentTestRoot().Path()).mkpath("inne");
             const QString path = CurrentTestRoot().File("inne/Rivazedur.dat");
             // Records path under kBasePathsKey, so this base lies outside the data folder and is
             // reached only through that entry.
             WriteRegString(1, kBasePathsKey, "tts_Ravavurev", path);
             return path;
         }},
    };
    for (const Case& c : cases) {
        // A fresh root per case, so a file from one case cannot cause the next refusal.
        StartTestRoot();
        const QString path = c.place();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Six zero bytes; the size check below shows the refusal left the file unwritten.
        file.write(QByteArray(6, '\0'));
        file.close();
        QString err;
        EXPECT_EQ(Generate({}, &err), 1) << c.what;
        EXPECT_TRUE(err.contains(path)) << c.what << ": " << err.toStdString();
        EXPECT_EQ(QFileInfo(path).size(), 6) << c.what;
        // The refusal also leaves the journal base uncreated.
        EXPECT_FALSE(QFileInfo::exists(DataFolder() + "Dziennik Formika.dat")) << c.what;
        EndTestRoot();
    }
}

TEST(GenerateCli, WrongUsageIsRefused)
{
    // No --office at all, an office size other than large, and an extra argument each end with
    // code 2 and the usage text.
    for (const QStringList& args : {QStringList{"generate"}, QStringList{"generate", "--office", "small"},
                                    QStringList{"generate", "--office", "large", "extra"}}) {
        QString out, err;
        EXPECT_EQ(RunCli(args, &out, &err), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith("Użycie: vendrola-cli generate")) << err.toStdString();
    }
}
