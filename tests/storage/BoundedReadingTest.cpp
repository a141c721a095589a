// Reading never runs away: only regular files are read, and a file cannot make the reader hold
// far more records than any base has.
#include "StorageFixture.h"

#include "platform/Messages.h"
#include "storage/SafeFiles.h"

#include <QElapsedTimer>
#include <sys/stat.h>

namespace {
// A list body of count records, each of them a list of inner empty records.
QByteArray NestedLists(int count, int inner)
{
    Bytes innerList;
    innerList.u16(50).i16(qint16(inner)).i16(qint16(inner)).i16(0);
    for (int k = 0; k < inner; ++k)
        innerList.u16(101);
    Bytes body;
    body.i16(qint16(count)).i16(qint16(count)).i16(0);
    for (int k = 0; k < count; ++k)
        body.add(innerList);
    return body;
}
}  // namespace

using BoundedReading = StorageTest;

TEST_F(BoundedReading, OnlyRegularFilesAreRead)
{
    const QString fifo = Data("potok.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(Data("folder.dat"));
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"/dev/zero", "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"},
        {fifo, "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"},  // nobody writes to it: no waiting
        {Data("folder.dat"), "to jest folder, a nie plik"},
        {Data("brak.dat"), "plik nie istnieje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString expected = "Nie mogę odczytać pliku " + c.path + ": " + c.reason + ".";
        QElapsedTimer timer;
        timer.start();
        QByteArray bytes;
        QString error;
        EXPECT_FALSE(ReadWholeFile(c.path, bytes, error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(bytes.isEmpty());
        tZunList parsed;
        EXPECT_FALSE(parsed.ParseFile(c.path, &error));
        EXPECT_EQ(error, expected);
        tZunList loaded;
        EXPECT_FALSE(loaded.LoadFromFile(c.path, false));
        // A missing file is no failure to report; the others are.
        EXPECT_EQ(LastStorageError(), c.reason == "plik nie istnieje" ? QString() : expected);
        EXPECT_LT(timer.elapsed(), 5000);
    }
    EXPECT_TRUE(Script().History().isEmpty());  // no unreadable-file copy of a device or a folder
}

TEST_F(BoundedReading, RecordsOfOneFileAreCappedNestedListsIncluded)
{
    struct Case {
        int lists, inner;
        bool readable;
    };
    const Case cases[] = {
        {2, 32765, true},   // 65,532 records in all: within the limit
        {1, 65533 - 32767, true},
        {2, 32767, false},  // 65,536 records
        {400, 800, false},  // many small lists, like a hostile file of 32,767 of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lists << " x " << c.inner);
        const QString path = Data("lista.dat");
        WriteFile(path, NestedLists(c.lists, c.inner));
        tZunList parsed;
        QString error;
        EXPECT_EQ(parsed.ParseFile(path, &error), c.readable) << error.toStdString();
        int held = 0;
        for (int k = 0; k < parsed.ItemCountInMemory(); ++k)
            held += 1 + static_cast<const tZunList*>(parsed.ItemInMemory(k))->ItemCountInMemory();
        EXPECT_LE(held, kStreamRecordLimit);
        if (c.readable)
            continue;
        EXPECT_EQ(error, "Plik danych zawiera więcej niż 65534 pozycje (razem z listami zagnieżdżonymi w pozycjach); "
                         "tylu nie może zawierać żadna baza.");
        // The program's own loading shows the damaged-file message and copies the file aside.
        Script().Clear();
        Script().Yes();
        tZunList loaded;
        EXPECT_FALSE(loaded.LoadFromFile(path, false));
        ASSERT_EQ(Script().History().size(), 1);
        EXPECT_EQ(Script().History().at(0).warning.heading,
                  "Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową.");
        EXPECT_EQ(Script().History().at(0).warning.body, error);
    }
}
