#include "payments/TaxHistory.h"

#include "platform/Cp1250.h"
#include "platform/RegularFile.h"
#include "platform/RootFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The file as sections of lines, in file order; each section's lines "1=...", "2=...".
struct HistoryFile {
    QStringList names;
    QList<QStringList> values;
};

HistoryFile ReadHistoryFile()
{
    HistoryFile f;
    // Two sections of 100 entries of a few dozen characters: a megabyte is far more than it holds.
    constexpr qint64 kHistoryFileLimit = qint64(1) << 20;
    QByteArray bytes;
    QString error;
    if (!ReadRegularFile(TaxHistoryPath(), kHistoryFileLimit, bytes, error))
        return f;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = FromCp1250(raw).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            f.names << line.mid(1, line.size() - 2);
            f.values << QStringList();
        } else if (!f.values.isEmpty() && line.contains('=')) {
            const QString value = line.section('=', 1);
            if (!value.isEmpty() && f.values.last().size() < kTaxHistoryLimit)
                f.values.last() << value;
        }
    }
    return f;
}

void WriteHistoryFile(const HistoryFile& f)
{
    QString text;
    for (int s = 0; s < f.names.size(); ++s) {
        text += '[' + f.names[s] + "]\r\n";
        for (int i = 0; i < f.values[s].size(); ++i)
            text += QString("%1=%2\r\n").arg(i + 1).arg(f.values[s][i]);
    }
    QSaveFile file(TaxHistoryPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ToCp1250(text));
        file.commit();  // a history that cannot be written is only not offered next time
    }
}

int SectionIndex(const HistoryFile& f, const QString& section)
{
    for (int i = 0; i < f.names.size(); ++i)
        if (f.names[i].compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
}  // namespace

QString TaxHistoryPath() { return QFileInfo(SharedIniPath()).absolutePath() + "/zun.history"; }

QStringList TaxHistory(const QString& section)
{
    const HistoryFile f = ReadHistoryFile();
    const int i = SectionIndex(f, section);
    return i < 0 ? QStringList() : f.values[i];
}

void AddToTaxHistory(const QString& section, const QString& value)
{
    const QString v = QString(value).replace('\n', ' ').replace('\r', ' ').trimmed();
    if (v.isEmpty())
        return;
    HistoryFile f = ReadHistoryFile();
    int i = SectionIndex(f, section);
    if (i < 0) {
        f.names << section;
        f.values << QStringList();
        i = int(f.names.size()) - 1;
    }
    QStringList& values = f.values[i];
    if (!values.isEmpty() && values.first() == v)
        return;
    values.removeAll(v);
    values.prepend(v);
    while (values.size() > kTaxHistoryLimit)
        values.removeLast();
    WriteHistoryFile(f);
}
