#include "SystemInfo.h"

#include "platform/FileUtils.h"

#include <QFile>
#include <QNetworkInterface>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <sys/utsname.h>

namespace {
QString ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(64 * 1024));
}

QString Unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')) && value.endsWith(value[0]))
        value = value.mid(1, value.size() - 2);
    return value;
}

qint64 MeminfoKb(const QString& meminfo, const QString& key)
{
    const QRegularExpression line("^" + QRegularExpression::escape(key) + ":\\s*(\\d+)\\s*kB", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(meminfo);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}
}  // namespace

QString OsReleaseText(const QString& osRelease)
{
    QString pretty, name, version;
    for (const QString& line : osRelease.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = Unquoted(line.mid(equals + 1));
        if (key == "PRETTY_NAME")
            pretty = value;
        else if (key == "NAME")
            name = value;
        else if (key == "VERSION")
            version = value;
    }
    if (!pretty.isEmpty())
        return pretty;
    const QString joined = (name + " " + version).trimmed();
    return joined.isEmpty() ? "-" : joined;
}

QString MemoryText(const QString& meminfo)
{
    const qint64 total = MeminfoKb(meminfo, "MemTotal");
    if (total <= 0)
        return "-";
    const qint64 available = MeminfoKb(meminfo, "MemAvailable");
    const qint64 swap = MeminfoKb(meminfo, "SwapTotal");
    QString text = SizeWords(total * 1024, false);
    if (available >= 0)
        text += ", wolne " + SizeWords(available * 1024, false);
    if (swap >= 0)
        text += ", wymiana " + SizeWords(swap * 1024, false);
    if (available >= 0 && available <= total)
        text += QString(", wykorzystane %1%").arg(int((total - available) * 100 / total));
    return text;
}

QString KernelText()
{
    utsname name{};
    if (uname(&name) != 0)
        return QSysInfo::kernelType() + " " + QSysInfo::kernelVersion();
    return QString::fromLocal8Bit(name.sysname) + " " + QString::fromLocal8Bit(name.release) + " (" +
           QString::fromLocal8Bit(name.machine) + ")";
}

QString PrintersText()
{
    QStringList names;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString& printer : QPrinterInfo::availablePrinterNames())
        names << (printer == defaultName ? printer + " (domyślna)" : printer);
    return names.isEmpty() ? "-" : names.join(", ");
}

QString NetworkText()
{
    QStringList lines;
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        if (face.type() == QNetworkInterface::Loopback)
            continue;
        const bool up = face.flags().testFlag(QNetworkInterface::IsUp) && face.flags().testFlag(QNetworkInterface::IsRunning);
        lines << face.humanReadableName() + (up ? "" : " (wyłączony)");
    }
    return lines.isEmpty() ? "-" : lines.join("; ");
}

QList<InfoRow> SystemInfoRows(const ProgramFacts& program)
{
    return {
        {"program", program.nameAndCompany},
        {"wersja", program.version},
        {"data", program.comments.isEmpty() ? "-" : program.comments},
        {"system", OsReleaseText(ReadSmallFile("/etc/os-release"))},
        {"jądro", KernelText()},
        {"Qt", QString(qVersion())},
        {"pamięć", MemoryText(ReadSmallFile("/proc/meminfo"))},
        {"drukarka", PrintersText()},
        {"sieć", NetworkText()},
    };
}
