// zun.ini, as every program of the family reads and writes it (and the files it names, such as the
// tax-number exceptions, which are read the same way): any bytes read as an INI file; a value
// written is read back as written, and every other value stays as it was.
#include "FuzzEntries.h"

#include "platform/PrivateProfile.h"

void FuzzZunIni(const QByteArray& bytes, const QString& scratch)
{
    const QString file = ScratchFile(scratch, "zun.ini", bytes);
    const QString before = ReadProfileString(file, "Odsetki", "Plik", "brak");
    ReadProfileString(file, "Wyjątki", "5260250274", {});
    const QString text = QString::fromUtf8("wartość \"z\" cudzysłowem");
    if (!WriteProfileString(file, "Pomocy", "Plik", text))
        FuzzFail("zun.ini: the write failed");
    if (ReadProfileString(file, "Pomocy", "Plik", {}) != text)
        FuzzFail("zun.ini: a value written does not read back");
    if (ReadProfileString(file, "Odsetki", "Plik", "brak") != before)
        FuzzFail("zun.ini: writing one value changed another");
}
