// Damaged and hostile cabinets read as a data set or restored from: every base stays byte for byte
// as it was, in memory too, the active set stays, nothing is left in the data folder, and the
// message names the cabinet and the reason in Polish. A good set replaces every base, each after
// its small copy.
#include "HostileSets.h"

#include "RunCli.h"
#include "platform/Cabinet.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "storage/SmallCopy.h"

#include <QDir>

using namespace hostile;
class HostileSets : public BackupTest {
protected:
    static QList<tZunList*> OpenOffice()
    {
        QList<tZunList*> bases;
        for (int kind : kKinds)
            bases << OpenKind(kind);
        return bases;
    }
    static QList<QStringList> TextsOf(const QList<tZunList*>& bases)
    {
        QList<QStringList> texts;
        for (tZunList* base : bases)
            texts << Texts(*base);
        return texts;
    }
};

namespace {
QString SmallCopyOf(int kind) { return SmallCopyName(BasePathOf(kind), Today()); }
}  // namespace

TEST_F(HostileSets, ReadingAsADataSetChangesNothing)
{
    const QString setB = BuildSetB();
    const QList<QByteArray> before = OfficeBytes();
    const QList<tZunList*> bases = OpenOffice();
    const QList<QStringList> textsBefore = TextsOf(bases);
    const QString active = CurrentTestRoot().File("A.zun");
    SetActiveDataSet(active);
    for (const Case& c : HostileCases(setB)) {
        SCOPED_TRACE(c.what.toStdString());
        Dialogs().Clear();
        EXPECT_FALSE(OpenDataSet(c.cabinet));  // the refusal shows OK only
        const QString message = Dialogs().LastText();
        EXPECT_TRUE(message.contains(c.cabinet) && message.contains(c.reason)) << message.toStdString();
        EXPECT_EQ(OfficeBytes(), before);
        EXPECT_EQ(TextsOf(bases), textsBefore);
        EXPECT_EQ(ActiveDataSet(), active);
        EXPECT_EQ(StrayFilesInDataFolder(), QStringList());
    }
}

TEST_F(HostileSets, RestoringFromTheWindowChangesNothing)
{
    const QString setB = BuildSetB();
    const QList<QByteArray> before = OfficeBytes();
    for (const Case& c : HostileCases(setB)) {
        SCOPED_TRACE(c.what.toStdString());
        Dialogs().Clear();
        for (int k = 0; k < 4; ++k)
            Dialogs().Yes();  // every line up to the one that fails, and the refusal (then no more)
        Cabinet cabinet;
        QList<RestoreLine> lines;
        if (cabinet.Load(c.cabinet))
            lines = RestoreLines(cabinet);
        try {
            EXPECT_EQ(RestoreChosenFiles(c.cabinet, lines), 0);
            EXPECT_TRUE(Dialogs().Texts().join("\n").contains("Nie udało się odtworzyć")) << Dialogs().Texts().join("\n").toStdString();
        } catch (const ZunError& e) {
            EXPECT_TRUE(e.Text().contains(c.cabinet)) << e.Text().toStdString();
        }
        EXPECT_EQ(programEnds, 0);
        EXPECT_EQ(OfficeBytes(), before);
        EXPECT_EQ(StrayFilesInDataFolder(), QStringList());
        Dialogs().Clear();  // the answers of the lines after a failing one were never needed
    }
}

TEST_F(HostileSets, CommandLineRefusesWithAReasonAndExitOne)
{
    const QString setB = BuildSetB();
    const QList<QByteArray> before = OfficeBytes();
    const QString active = CurrentTestRoot().File("A.zun");
    SetActiveDataSet(active);
    for (const Case& c : HostileCases(setB)) {
        SCOPED_TRACE(c.what.toStdString());
        QString out, err;
        EXPECT_EQ(RunCli({"dataset", "read", c.cabinet}, &out, &err), 1);
        EXPECT_TRUE(err.contains(c.cabinet) && err.contains(c.reason)) << err.toStdString();
        const QString target = BasePathOf(c.badName.endsWith("Kontrahenci.dat") ? 2 : 33);
        EXPECT_EQ(RunCli({"backup", "restore", c.cabinet, c.badName, "--force", "--to", target}, &out, &err), 1);
        EXPECT_TRUE((err.contains(c.badName) || err.contains(c.cabinet)) && err.contains(c.reason)) << err.toStdString();
        EXPECT_EQ(OfficeBytes(), before);
        EXPECT_EQ(StrayFilesInDataFolder(), QStringList());
        ForgetRegistryStores();  // what the child wrote
        EXPECT_EQ(ReadSetting(kDataSetSection, kDataSetValue, {}), active);
    }
}

TEST_F(HostileSets, AGoodSetReplacesEveryBaseEachAfterItsSmallCopy)
{
    const QString setB = BuildSetB();
    const QList<QByteArray> versionA = OfficeBytes();
    WriteOffice("B");
    const QList<QByteArray> versionB = OfficeBytes();
    WriteOffice("A");
    const QList<tZunList*> bases = OpenOffice();
    Dialogs().No();  // no detailed report
    EXPECT_TRUE(OpenDataSet(setB));
    EXPECT_EQ(OfficeBytes(), versionB);
    EXPECT_EQ(ActiveDataSet(), setB);
    for (int k = 0; k < kKinds.size(); ++k) {
        EXPECT_EQ(craft::ReadFile(SmallCopyOf(kKinds[k])), versionA[k]) << kKinds[k];
        EXPECT_TRUE(Texts(*bases[k]).first().startsWith("B"));
    }
}

TEST_F(HostileSets, NoSmallCopyNoReplacement)
{
    const QString setB = BuildSetB();
    const QList<QByteArray> before = OfficeBytes();
    OpenOffice();
    // The contractors' copy cannot be made (a folder has its name); the users' copy can.
    QDir().mkpath(SmallCopyOf(2));
    EXPECT_FALSE(OpenDataSet(setB));  // the refusal shows OK only
    EXPECT_TRUE(Dialogs().LastText().contains("Nie udało się wykonać małej kopii pliku " + BasePathOf(2)))
        << Dialogs().LastText().toStdString();
    EXPECT_EQ(OfficeBytes(), before);
    EXPECT_TRUE(ActiveDataSet().isEmpty());

    // With small copies switched off, the set is read without them.
    WriteSmallCopySettings({false, false, 21});
    Dialogs().No();
    EXPECT_TRUE(OpenDataSet(setB));
    EXPECT_NE(OfficeBytes(), before);
}

// The declared sizes of a cabinet are believed up to kCabinetRatioLimit times its size, plus the
// allowance for its headers: one byte more and nothing is extracted.
TEST_F(HostileSets, DeclaredSizeLimitHoldsOnBothSidesOfItsEdge)
{
    const QByteArray built = craft::Build(CurrentTestRoot().File("r"), {{"Kontrahenci.dat", QByteArray(1000, 'k')}});
    const qint64 edge = built.size() * kCabinetRatioLimit + kCabinetRatioAllowance;
    const QString path = CurrentTestRoot().File("r/edge.cab");
    for (const qint64 declared : {edge, edge + 1}) {
        craft::WriteFile(path, craft::SetSize(built, "Kontrahenci.dat", quint32(declared)));
        Cabinet cabinet;
        ASSERT_TRUE(cabinet.Load(path));
        const QString obstacle = cabinet.ExtractObstacle("Kontrahenci.dat", DataFolder() + "Kontrahenci.dat");
        EXPECT_EQ(obstacle.contains("czego kompresja plików danych nie daje"), declared > edge) << obstacle.toStdString();
    }
}
