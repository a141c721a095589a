// A registry store file: any bytes read as far as they make sense; what the store then writes
// reads back as the same store (a second write gives the same file).
#include "FuzzEntries.h"

#include "platform/Registry.h"

#include <QFile>

namespace {
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

void FuzzRegistryFile(const QByteArray& bytes, const QString& scratch)
{
    const QString path = ScratchFile(scratch, "current_user.reg", bytes);
    RegistryValue value;
    value.text = QString::fromUtf8("Ścieżka = [c:\\dane]\r\n");
    {
        RegistryStore store(path);
        store.ValueNames("Software\\ZUN\\Rivazedur");
        store.Find("Software\\ZUN\\ścieżki", "Rivazedur");
        if (!store.Set("Software\\ZUN\\Kopie zapasowe", "Wykonuj małe kopie", value))
            FuzzFail("registry: the write failed");
    }
    const QByteArray written = Contents(path);
    RegistryStore again(path);
    const RegistryValue* read = again.Find("software\\zun\\kopie zapasowe", "WYKONUJ MAŁE KOPIE");
    if (!read || read->type != value.type || read->text != value.text)
        FuzzFail("registry: a value written does not read back");
    if (!again.Set("Software\\ZUN\\Kopie zapasowe", "Wykonuj małe kopie", value))
        FuzzFail("registry: the second write failed");
    if (Contents(path) != written)
        FuzzFail("registry: the file written does not read back as the same store");
}
