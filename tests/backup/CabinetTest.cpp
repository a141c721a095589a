// The cabinet layer: round trips with cabextract and gcab, names of other tools, hostile cabinets.
#include "CabinetCraft.h"
#include "TestRoot.h"

#include "platform/Cabinet.h"
#include "platform/Cp1250.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
QString Root() { return CurrentTestRoot().Path(); }

QByteArray Noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256) & 0x3F);  // compressible, but not trivially
    return bytes;
}

const QList<std::pair<QString, QByteArray>> kPolishFiles = {
    {"Użytkownicy.dat", Noise(70000, 1)},  // more than two data blocks
    {"zbiorówka.dat", Noise(300, 2)},
    {"Stałe trasy.dat", QByteArray()},
    {"Kontrahenci.dat", Noise(5000, 3)},
};

int RunTool(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
}  // namespace

TEST(Cabinet, BuiltCabinetListsNamesSizesAndTimesAndReportsProgress)
{
    QList<qint64> done;
    qint64 lastTotal = 0;
    QDir().mkpath(Root() + "/src");
    QStringList paths;
    for (const auto& [name, content] : kPolishFiles) {
        paths << Root() + "/src/" + name;
        craft::WriteFile(paths.last(), content);
    }
    const QString cab = Root() + "/out.cab";
    ASSERT_TRUE(BuildCabinet(cab, paths, [&](qint64 d, qint64 t) { done << d; lastTotal = t; }));
    ASSERT_FALSE(done.isEmpty());
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.last(), lastTotal);

    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(cab));
    ASSERT_EQ(cabinet.Files().size(), kPolishFiles.size());
    for (int k = 0; k < kPolishFiles.size(); ++k) {
        EXPECT_EQ(cabinet.Files()[k].name, kPolishFiles[k].first);
        EXPECT_EQ(cabinet.Files()[k].size, kPolishFiles[k].second.size());
        const QDateTime modified = QFileInfo(paths[k]).lastModified();
        EXPECT_LE(std::abs(cabinet.Files()[k].time.secsTo(QDateTime(modified.date(), modified.time()))), 2);
    }
    EXPECT_EQ(cabinet.Find("UŻYTKOWNICY.DAT"), 0);
    EXPECT_EQ(cabinet.Find("brak.dat"), -1);
}

TEST(Cabinet, OurCabinetsOpenInCabextractAndGcab)
{
    craft::Build(Root(), kPolishFiles);
    const QString cab = Root() + "/crafted.cab";
    QString output;
    ASSERT_EQ(RunTool("cabextract", {"-t", cab}, &output), 0) << output.toStdString();
    for (const QString& tool : {QString("cabextract"), QString("gcab")}) {
        const QString into = Root() + "/" + tool;
        QDir().mkpath(into);
        const QStringList args = tool == "gcab" ? QStringList{"-x", "-C", into, cab} : QStringList{"-q", "-d", into, cab};
        ASSERT_EQ(RunTool(tool, args, &output), 0) << output.toStdString();
        for (const auto& [name, content] : kPolishFiles)
            EXPECT_EQ(craft::ReadFile(into + "/" + name), content) << tool.toStdString() << " " << name.toStdString();
    }
}

TEST(Cabinet, CabinetsOfCabextractsKinWithWindows1250NamesReadBackPolish)
{
    // A Windows tool stores "Użytkownicy.dat" in Windows-1250 and without the UTF-8 flag.
    const QByteArray cp1250 = ToCp1250(u"Użytkownicy.dat");
    const QByteArray placeholder = QByteArray(cp1250.size() - 4, 'x') + ".dat";
    QByteArray cab = craft::Build(Root(), {{QString::fromLatin1(placeholder), "dane użytkowników"}});
    cab = craft::RenameRaw(cab, placeholder, cp1250);
    craft::WriteFile(Root() + "/windows.cab", cab);

    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(Root() + "/windows.cab"));
    ASSERT_EQ(cabinet.Files().size(), 1);
    EXPECT_EQ(cabinet.Files()[0].name, "Użytkownicy.dat");
    QDir().mkpath(Root() + "/into");
    ASSERT_TRUE(cabinet.ExtractInto("użytkownicy.dat", Root() + "/into"));
    EXPECT_EQ(craft::ReadFile(Root() + "/into/Użytkownicy.dat"), QByteArray("dane użytkowników"));
}

TEST(Cabinet, ExtractReplacesTheTargetAndLeavesNoTemporaryFile)
{
    craft::Build(Root(), kPolishFiles);
    QDir().mkpath(Root() + "/work");
    const QString target = Root() + "/work/Kontrahenci.dat";
    craft::WriteFile(target, "stare dane");
    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(Root() + "/crafted.cab"));
    QString error;
    ASSERT_TRUE(cabinet.ExtractTo("Kontrahenci.dat", target, &error)) << error.toStdString();
    EXPECT_EQ(craft::ReadFile(target), kPolishFiles[3].second);
    EXPECT_EQ(QDir(Root() + "/work").entryList(QDir::Files | QDir::Hidden), QStringList{"Kontrahenci.dat"});
}

TEST(Cabinet, SafeNames)
{
    const QList<std::pair<QString, bool>> cases = {
        {"Kontrahenci.dat", true}, {"Stałe trasy.dat", true}, {"..x", true},
        {"..", false}, {".", false}, {"", false}, {"..\\x", false}, {"../x", false}, {"/etc/x", false},
        {"a/b.dat", false}, {"a\\b.dat", false}, {"C:x", false}, {"c:\\zun\\x.dat", false},
        {QString("a") + QChar(10) + "b", false}, {QString(256, 'a'), false},
        {QString(127, QChar(0x105)), true}, {QString(128, QChar(0x105)), false},  // 254 and 256 bytes of a file name
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(IsSafeCabinetName(name), safe) << name.toStdString();
}

// Whatever a hostile cabinet holds, the working file stays byte for byte as it was and no
// temporary file is left behind.
TEST(Cabinet, HostileCabinetsLeaveWorkingFilesAlone)
{
    struct Case {
        const char* what;
        QByteArray storedName;  // placeholder in the built cabinet, replaced by rawName
        QByteArray rawName;
        quint32 size = 0;       // nonzero: stored size
        bool corrupt = false;
    };
    const QList<Case> cases = {
        {"bad checksum", "Kontrahenci.dat", "Kontrahenci.dat", 0, true},
        {"backslash dots", "abcd", "..\\x", 0, false},
        {"absolute path", "abcdef", "/etc/x", 0, false},
        {"drive letter", "abcdefghijklmno", "C:Kontrahenci.d", 0, false},
        {"huge size", "Kontrahenci.dat", "Kontrahenci.dat", 0xFFFFFFF0u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = Root() + "/" + QString(c.what).replace(' ', '_');
        QByteArray cab = craft::Build(folder, {{QString::fromLatin1(c.storedName), Noise(20000, 7)}});
        if (c.rawName != c.storedName)
            cab = craft::RenameRaw(cab, c.storedName, c.rawName);
        if (c.size)
            cab = craft::SetSize(cab, c.rawName, c.size);
        if (c.corrupt)
            cab = craft::CorruptData(cab);
        craft::WriteFile(folder + "/hostile.cab", cab);

        QDir().mkpath(folder + "/work");
        const QString target = folder + "/work/Kontrahenci.dat";
        craft::WriteFile(target, "dane, które mają przetrwać");
        Cabinet cabinet;
        if (cabinet.Load(folder + "/hostile.cab")) {
            ASSERT_EQ(cabinet.Files().size(), 1);
            const QString listed = cabinet.Files()[0].name;
            EXPECT_FALSE(cabinet.ExtractTo(listed, target));
            EXPECT_FALSE(cabinet.ExtractInto(listed, folder + "/work"));
        }
        EXPECT_EQ(craft::ReadFile(target), QByteArray("dane, które mają przetrwać"));
        EXPECT_EQ(QDir(folder + "/work").entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Kontrahenci.dat"});
        EXPECT_FALSE(QFileInfo::exists("/etc/x") && QFileInfo("/etc/x").lastModified().secsTo(QDateTime::currentDateTime()) < 60);
        EXPECT_FALSE(QFileInfo::exists(folder + "/x"));
    }
}

TEST(Cabinet, FailedBuildKeepsTheOldCabinet)
{
    craft::Build(Root(), kPolishFiles);
    const QString cab = Root() + "/crafted.cab";
    const QByteArray before = craft::ReadFile(cab);
    QString error;
    EXPECT_FALSE(BuildCabinet(cab, {Root() + "/src/Kontrahenci.dat", Root() + "/src/brak.dat"}, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(craft::ReadFile(cab), before);
}

TEST(Cabinet, DamagedOrForeignFilesFailToLoad)
{
    const QList<QByteArray> inputs = {QByteArray(), QByteArray("MSCF"), QByteArray(200, 'x'),
                                      QByteArray("MSCF") + QByteArray(40, '\xff')};
    for (const QByteArray& bytes : inputs) {
        craft::WriteFile(Root() + "/bad.cab", bytes);
        Cabinet cabinet;
        QString error;
        EXPECT_FALSE(cabinet.Load(Root() + "/bad.cab", &error));
        EXPECT_TRUE(cabinet.Files().isEmpty());
    }
    Cabinet missing;
    EXPECT_FALSE(missing.Load(Root() + "/nie-ma.cab"));
}
