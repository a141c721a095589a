#include "HostileSets.h"

#include "platform/Cabinet.h"

#include <QDir>
#include <QRandomGenerator>

namespace hostile {
namespace {
QStringList RecordTexts(const QString& version, int kind, int count)
{
    QRandomGenerator random(quint32(kind * 1000 + version.at(0).unicode()));
    QStringList texts;
    for (int k = 0; k < count; ++k)
        texts << version + QString::number(random.generate64(), 36) + QString::number(random.generate64(), 36);
    return texts;
}
}  // namespace

QString BasePathOf(int kind) { return DataFolder() + DefaultFileNameOfKind(kind); }

QList<QByteArray> OfficeBytes()
{
    QList<QByteArray> bytes;
    for (int kind : kKinds)
        bytes << craft::ReadFile(BasePathOf(kind));
    return bytes;
}

QList<QByteArray> WriteOffice(const QString& version)
{
    for (int kind : kKinds) {
        tZunList list;
        for (const QString& text : RecordTexts(version, kind, kind == 2 ? 3000 : 300)) {
            auto item = std::make_shared<TzunGenericItem>();
            item->G.s[0] = text;
            list.Add(item);
        }
        QFile::remove(BasePathOf(kind));
        EXPECT_TRUE(list.SaveToFile(BasePathOf(kind), false));
    }
    return OfficeBytes();
}

QString BuildSetB()
{
    WriteOffice("B");
    const QString set = CurrentTestRoot().File("B.zun");
    QStringList files;
    for (int kind : kKinds)
        files << BasePathOf(kind);
    EXPECT_TRUE(BuildCabinet(set, files));
    WriteOffice("A");
    return set;
}

QList<Case> HostileCases(const QString& setB)
{
    const QByteArray set = craft::ReadFile(setB);
    const QString users = BasePathOf(3), trips = BasePathOf(33);
    auto save = [](const QString& name, const QByteArray& bytes) {
        const QString path = CurrentTestRoot().File(name);
        craft::WriteFile(path, bytes);
        return path;
    };
    // Contractors as 24 MB of zeros: real MSZIP blocks, but some 585 times smaller than declared.
    const QString zeros = CurrentTestRoot().File("zera/Kontrahenci.dat");
    QDir().mkpath(CurrentTestRoot().File("zera"));
    craft::WriteFile(zeros, QByteArray(24 * 1024 * 1024, '\0'));
    const QString bomb = CurrentTestRoot().File("bomba.zun");
    EXPECT_TRUE(BuildCabinet(bomb, {users, trips, zeros}));
    // Contractors as bytes no base reader accepts: five records of a type nobody registered.
    craft::WriteFile(zeros, QByteArray("\x05\x00\x00\x00\x00\x00\xff\xfe", 8) + QByteArray(4000, 'x'));
    const QString notBase = CurrentTestRoot().File("nie-baza.zun");
    EXPECT_TRUE(BuildCabinet(notBase, {users, trips, zeros}));

    return {
        {"bomba", bomb, "Kontrahenci.dat", "czego kompresja plików danych nie daje"},
        {"ucięty w połowie", save("uciety.zun", set.left(set.size() / 2)), "Kontrahenci.dat", "uszkodzone"},
        {"zła suma kontrolna", save("suma.zun", craft::CorruptData(set)), "Kontrahenci.dat", "uszkodzone"},
        {"nazwa z ..", save("kropki.zun", craft::RenameRaw(set, "Rivazedur.dat", "../Rivaze.dat")), "../Rivaze.dat",
         "niedozwolon"},
        {"nazwa z folderem", save("folder.zun", craft::RenameRaw(set, "Rivazedur.dat", "dane/Riva.dat")), "dane/Riva.dat",
         "niedozwolon"},
        {"nie baza", notBase, "Kontrahenci.dat", "nie jest bazą danych"},
    };
}

QStringList StrayFilesInDataFolder()
{
    QStringList names = FilesIn(DataFolder());
    for (int kind : kKinds)
        names.removeAll(DefaultFileNameOfKind(kind));
    return names;
}
}  // namespace hostile
