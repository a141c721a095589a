#include "FuzzEntries.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

QString ScratchFile(const QString& scratch, const QString& name, const QByteArray& bytes)
{
    const QString path = scratch + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFail("cannot write the scratch file");
    return path;
}

void FuzzFail(const char* what)
{
    std::fprintf(stderr, "fuzz entry: %s\n", what);
    std::abort();
}
