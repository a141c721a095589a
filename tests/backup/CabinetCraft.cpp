#include "CabinetCraft.h"

#include "platform/Cabinet.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

namespace craft {
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray Build(const QString& folder, const QList<std::pair<QString, QByteArray>>& files)
{
    QDir().mkpath(folder + "/src");
    QStringList paths;
    for (const auto& [name, content] : files) {
        paths << folder + "/src/" + name;
        WriteFile(paths.last(), content);
    }
    const QString cab = folder + "/crafted.cab";
    QString error;
    EXPECT_TRUE(BuildCabinet(cab, paths, {}, &error)) << error.toStdString();
    return ReadFile(cab);
}

QByteArray RenameRaw(QByteArray cab, const QByteArray& placeholder, const QByteArray& raw)
{
    EXPECT_EQ(placeholder.size(), raw.size());
    const qsizetype at = cab.indexOf(placeholder + '\0');
    EXPECT_GE(at, 18);
    cab.replace(at, raw.size(), raw);
    // CFFILE: cbFile, uoffFolderStart, iFolder, date, time, attribs, then the name.
    quint16 attributes = 0;
    std::memcpy(&attributes, cab.constData() + at - 2, 2);
    attributes &= quint16(~0x80);
    std::memcpy(cab.data() + at - 2, &attributes, 2);
    return cab;
}

QByteArray SetSize(QByteArray cab, const QByteArray& name, quint32 size)
{
    const qsizetype at = cab.indexOf(name + '\0');
    EXPECT_GE(at, 16);
    std::memcpy(cab.data() + at - 16, &size, 4);
    return cab;
}

QByteArray CorruptData(QByteArray cab)
{
    // The data blocks come last; the middle of the last block is compressed data.
    const qsizetype at = cab.size() - 20;
    cab[at] = char(cab[at] ^ 0x5A);
    return cab;
}
}  // namespace craft
