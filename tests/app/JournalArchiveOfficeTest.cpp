// The journal's archives on the large sample office (a full journal of 32,767 entries over ten
// years): the years before the last two move out, every entry stays reachable and printable again,
// a cash slip records once more, and a kill in the middle of the move loses or doubles nothing.
#include "RunCli.h"
#include "TestRoot.h"

#include "forms/PrintDispatcher.h"
#include "payments/CashSlips.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/JournalArchive.h"
#include "payments/JournalListing.h"
#include "payments/SlipNumbering.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/JournalModel.h"
#include "payments/ui/JournalWindows.h"
#include "payments/ui/PaymentReprints.h"
#include "payments/ui/TeDziennikFormika.h"
#include "persons/PersonsModule.h"
#include "platform/Clock.h"
#include "printing/PrintJob.h"
#include "sample/LargeOffice.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "storage/ZunStream.h"
#include "text/ui/TzunDateEdit.h"
#include "trips/TripBase.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

namespace {
constexpr int kBefore = 2023;  // the office's last two years are 2023 and 2024

int YearOf(const TDziennikItem& entry) { return entry.DocDate() == 0 ? 0 : DateOfValue(entry.DocDate()).year(); }

QByteArray BytesOf(const ZunPersistent* item)
{
    tZunStream stream;
    stream.WriteObject(item);
    return stream.TakeBytes();
}

// Every entry of a base by its stored bytes, counted.
void Count(tZunList& base, std::map<QByteArray, int>& counts)
{
    for (int k = 0; k < base.Count(); ++k)
        ++counts[BytesOf(base.View(k))];
}

std::unique_ptr<tZunList> ReadFile(const QString& path)
{
    auto list = std::make_unique<tZunList>();
    QString error;
    EXPECT_TRUE(list->ParseFile(path, &error)) << path.toStdString() << ": " << error.toStdString();
    return list;
}

class LargeOfficeArchive : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterStorageRecordClasses();
        RegisterPersonsModule();
        RegisterTripsModule();
        RegisterPaymentsModule();
        OpenStartupBases();
        ASSERT_TRUE(GenerateOffice(OfficeSize{})) << LastStorageError().toStdString();
        ASSERT_EQ(JournalBase().Count(), kShortListLimit);
        Count(JournalBase(), before);
    }
    void TearDown() override { CloseAllBases(); }

    // The journal's and the archives' files hold exactly the entries the journal held.
    void ExpectEveryEntryOnce()
    {
        std::map<QByteArray, int> now;
        int total = 0;
        auto journal = ReadFile(DataFolder() + "Dziennik Formika.dat");
        for (int k = 0; k < journal->Count(); ++k)
            EXPECT_GE(YearOf(*journal->ViewAs<TDziennikItem>(k)), kBefore);
        Count(*journal, now);
        total += journal->Count();
        for (int year : JournalArchiveYears()) {
            auto archive = ReadFile(JournalArchiveFile(year));
            for (int k = 0; k < archive->Count(); ++k)
                EXPECT_EQ(YearOf(*archive->ViewAs<TDziennikItem>(k)), year);
            Count(*archive, now);
            total += archive->Count();
        }
        EXPECT_EQ(total, kShortListLimit);
        EXPECT_TRUE(now == before) << "an entry lost or doubled";
    }
    std::map<QByteArray, int> before;
};
}  // namespace

TEST_F(LargeOfficeArchive, TheYearsBeforeTheLastTwoMoveAndTheJournalRecordsAgain)
{
    const QList<ArchivedYear> moved = MoveJournalToArchives(kBefore);
    ASSERT_EQ(moved.size(), 8);  // 2015 to 2022
    EXPECT_EQ(moved.first().year, 2015);
    int inArchives = 0;
    for (const ArchivedYear& year : moved)
        inArchives += year.moved;
    EXPECT_EQ(JournalBase().Count() + inArchives, kShortListLimit);
    ExpectEveryEntryOnce();

    // A cash slip prints and records again.
    CashSlip slip;
    slip.cashier = JournalBase().ViewAs<TDziennikItem>(0)->Issuer;
    slip.hasCashier = true;
    slip.client.Nazwa = "Jan Nowak";
    slip.title = "zwrot zaliczki";
    slip.amount = Money::FromGrosze(12345);
    slip.date = TodayNumber();
    slip.counter = NextSlipCounter(false, slip.date);
    slip.numberText = SlipNumberText(false, slip.counter, slip.date);
    slip.reportNumber = ProposedCashReportNumber();
    slip.position = ProposedCashReportPosition();
    const int journalBefore = JournalBase().Count();
    const int cashBefore = CashReportBase().Count();
    {
        PdfOutputScope pdf(CurrentTestRoot().File("kp.pdf"));
        ASSERT_NE(IssueCashSlip(slip, true), nullptr);
    }
    EXPECT_TRUE(QFileInfo(CurrentTestRoot().File("kp.pdf")).size() > 0);
    auto journal = ReadFile(DataFolder() + "Dziennik Formika.dat");
    EXPECT_EQ(journal->Count(), journalBefore + 1);
    EXPECT_EQ(journal->ViewAs<TDziennikItem>(0)->Number(), slip.numberText);
    EXPECT_EQ(ReadFile(DataFolder() + "Raport kasowy.dat")->Count(), cashBefore + 1);
}

TEST_F(LargeOfficeArchive, EveryArchivedEntryIsListedAndPrintsAgain)
{
    RegisterStoredPaymentReprinters();
    InstallSlipAndBulkListReprints();
    InstallJournalWindows();
    MoveJournalToArchives(kBefore);
    const int inJournal = JournalBase().Count();
    JournalFilter everything;
    everything.groups.fill(false);
    std::map<int, int> printedKinds;  // kinds printed again from an archive
    std::map<int, int> tries;
    int archived = 0;
    for (int year : JournalArchiveYears()) {
        std::unique_ptr<tZunList> archive = ReadJournalArchive(year);
        const JournalListing listing = ListJournal(*archive, everything);
        EXPECT_EQ(int(listing.entries.size()), archive->Count()) << year;
        archived += archive->Count();
        // Each kind that prints again does so from an archive, once a kind (a payment printed again
        // records a copy in the journal, as any reprint does). A sample entry whose form has nothing
        // to print (a ZUS block without amounts) prints nothing; the next of its kind is tried.
        for (const TDziennikItem* entry : listing.entries) {
            const bool prints = entry->IsPaymentKind() || entry->Kind() == kKindKP || entry->Kind() == kKindKW ||
                                entry->Kind() == kKindBulkList;
            if (!prints || !CanReprintEntry(entry) || printedKinds.count(entry->Kind()) || tries[entry->Kind()] >= 20)
                continue;
            ++tries[entry->Kind()];
            SCOPED_TRACE(entry->KindName().toStdString());
            const QString pdf = CurrentTestRoot().File(QString("%1-%2.pdf").arg(year).arg(entry->Kind()));
            if (entry->Kind() == kKindBulkList)
                CurrentTestRoot().Dialogs().Yes();  // "Zbiorówka wydrukowała się poprawnie." and how to hand it in
            {
                PdfOutputScope output(pdf);
                EXPECT_NO_THROW(ReprintEntry(archive->EditableAs(entry)));
            }
            if (QFileInfo(pdf).size() > 0)
                ++printedKinds[entry->Kind()];
        }
    }
    EXPECT_EQ(archived + inJournal, kShortListLimit);
    QStringList printed;
    for (const auto& [kind, count] : printedKinds)
        printed << QString::number(kind);
    std::printf("wydrukowane ponownie z archiwum rodzaje: %s\n", qPrintable(printed.join(", ")));
    // Every kind of the office that prints again; its ZUS entries carry no payment block, so their
    // forms have nothing to print, from the journal as from an archive.
    for (int kind : {0, 1, 2, 4, kKindBulkList, kKindKP, kKindKW, 22, 26, 27, 28, 29, 36, 37, 40})
        EXPECT_EQ(printedKinds.count(kind), 1u) << "kind " << kind << " never printed again from an archive";

    // The window shows an archive year whole and prints from it.
    TeDziennikFormika window;
    window.show();
    for (auto* field : {"deDziennikOd", "deDziennikDo"})
        window.findChild<TzunDateEdit*>(field)->SetValue(0);
    // No kind box checked: every kind is listed.
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->objectName() != "cbSkracaj")
            box->setChecked(false);
    window.ShowYear(2019);
    EXPECT_EQ(window.Model().rowCount(), ReadJournalArchive(2019)->Count());
    for (int row = 0; row < window.Model().rowCount(); ++row)
        if (const TDziennikItem* entry = window.Model().EntryAt(row); entry->Kind() == kKindKP) {
            window.SelectEntry(entry);
            PdfOutputScope output(CurrentTestRoot().File("okno.pdf"));
            window.ReprintSelected();
            break;
        }
    EXPECT_GT(QFileInfo(CurrentTestRoot().File("okno.pdf")).size(), 0);
    window.close();
}

TEST_F(LargeOfficeArchive, AKillDuringTheMoveLeavesEveryEntryInExactlyOnePlace)
{
    CloseAllBases();
    const QString data = DataFolder();
    QMap<QString, QByteArray> start;
    for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(data + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        start[name] = file.readAll();
    }
    const QStringList points{"journal-archive-marked", "journal-archive-year-saved#1", "journal-archive-year-saved#5",
                             "plik-zamieniony#8", "plik-tymczasowy#9", "journal-archive-journal-saved"};
    for (const QString& point : points) {
        SCOPED_TRACE(point.toStdString());
        for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(data + name);
        for (auto it = start.begin(); it != start.end(); ++it) {
            QFile file(data + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        QProcess child;
        QProcessEnvironment env = CliEnvironment();
        env.insert("VENDROLA_FAULT_POINT", point);
        child.setProcessEnvironment(env);
        child.start(CliPath(), {"journal-archive", "--before", QString::number(kBefore)});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "never reached";
        QString err;
        EXPECT_EQ(RunCli({"journal-archive", "--before", "1990"}, nullptr, &err), 0) << err.toStdString();
        // The next start completed the move, whatever step the kill stopped it at.
        ExpectEveryEntryOnce();
    }
}
