// Text export of a base and its description for the user.
#include "storage/FileTimeText.h"
#include "storage/GenericList.h"
#include "storage/SafeFiles.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"

#include "platform/Cp1250.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Plural.h"

#include <QFileInfo>

QByteArray tZunList::ExportText(QChar separator)
{
    QByteArray out;
    // Only what is in memory: a deferred reference base is not read for its export. The program's
    // own bases count as in memory even before their first use.
    if (Opened && !IsReferenceKind(BaseKind))
        EnsureLoaded();
    ViewAll();
    for (size_t k = 0; k < items_.size(); ++k) {
        auto record = dynamic_cast<const tZunObject*>(items_[k].get());
        if (!record)
            continue;
        auto addLine = [&](QString line) {
            record->NormalizeExportString(line, separator);
            out += ToCp1250(line);
            out += "\r\n";
        };
        if (k == 0)
            addLine(record->ExportTitleString(separator));
        addLine(record->ExportString(separator));
    }
    return out;
}

QString tZunList::ExportReport(const QString& fileName)
{
    return "Wyeksportowałem bazę danych do pliku:\r\n" + fileName + "\r\nrozmiar pliku wynikowego: " +
           SizeText(FileSizeOf(fileName)) + "\r\n" + InfoText();
}

bool tZunList::ExportToFile(const QString& fileName, QChar separator)
{
    if (QFileInfo::exists(fileName) &&
        !Warn("Plik już istnieje. Czy chcesz utracić jego dotychczasową zawartość?\r\n" + fileName))
        return false;
    try {
        ReplaceFile(fileName, ExportText(separator));
    } catch (const ZunError& e) {
        ShowError(e);
        return false;
    }
    Warn(ExportReport(fileName));
    return true;
}

QString tZunList::InfoText()
{
    return "baza zawiera " + ItemCountObjectText(Count()) + "\r\n" + FileDescription(FileName);
}

QString tZunGenericLIst::InfoText()
{
    const int count = Count();  // reads a deferred base first, which sets its size and time
    return QString("baza zawiera %1\r\nzajmuje %2, ostatnio zapisana: %3\r\nw pliku %4")
        .arg(ItemCountObjectText(count), SizeText(FileSize), FileTimeText(FileTime, false), FileName);
}
