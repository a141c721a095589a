#include "persons/TaxNumberExceptions.h"

#include "persons/NumberChecks.h"
#include "platform/Cp1250.h"
#include "platform/Settings.h"
#include "platform/IniNamedFiles.h"

#include "platform/PrivateProfile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QRegularExpression>

TaxNumberException ReadTaxNumberException(const QString& nipDigits)
{
    const QString value = ReadIni(TaxNumberExceptionsFile(), kExceptionsSection, nipDigits, QString());
    const int bar = value.indexOf('|');
    if (bar < 0)
        return {value, value};
    return {value.left(bar), value.mid(bar + 1)};
}

bool WriteTaxNumberException(const QString& nip, const QString& name, const QString& city)
{
    const QString digits = DigitsOf(nip);
    if (digits.isEmpty())
        return false;
    return WriteIni(TaxNumberExceptionsFile(), kExceptionsSection, digits, name + "|" + city);
}

bool ReadTaxNumberExceptionLines(QStringList& lines)
{
    // An INI file, read and written as one (WriteIni): the same limit.
    QByteArray bytes;
    QString error;
    if (!ReadRegularFile(TaxNumberExceptionsFile(), kProfileFileLimit, bytes, error))
        return false;
    lines = FromCp1250(bytes).split(QRegularExpression("\r\n|\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}
