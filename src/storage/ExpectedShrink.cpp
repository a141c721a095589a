#include "storage/ExpectedShrink.h"

#include <QDir>
#include <QStringList>

namespace {
QStringList& Expected()
{
    static QStringList files;
    return files;
}
}  // namespace

ExpectedShrink::ExpectedShrink(const QString& fileName) : file_(QDir::cleanPath(fileName)) { Expected().append(file_); }

ExpectedShrink::~ExpectedShrink() { Expected().removeOne(file_); }

bool IsShrinkExpected(const QString& fileName) { return Expected().contains(QDir::cleanPath(fileName)); }
