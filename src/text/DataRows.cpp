#include "text/DataRows.h"

void ForEachDataRow(const QString& text, QStringList* errors, const std::function<bool(const QStringList& fields)>& take)
{
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (!take(line.split(';')) && errors)
            errors->append(QString("wiersz %1: %2").arg(i + 1).arg(line));
    }
}
