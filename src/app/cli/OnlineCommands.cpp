// vendrola-cli update and sysinfo: what the update server offers, and the facts the
// technical-contact message carries.
#include "CliCommand.h"

#include "online/AutoUpdate.h"
#include "online/SystemInfo.h"
#include "online/UpdateRules.h"
#include "online/UpdateTrust.h"
#include "shell/ProgramIdentity.h"

#include <QFileInfo>

namespace {
int Update(const QStringList& args);
int SysInfo(const QStringList& args);

CliCommand updateCommand{"update", "update check ADRES",
                         "Sprawdza podpis listy plików aktualizacji (https) i wypisuje jej pliki: nazwę, rozmiar, datę i znak nowego pliku", Update};
CliCommand sysInfoCommand{"sysinfo", "sysinfo", "Wypisuje informacje techniczne wiadomości do producenta", SysInfo};

// A URL naming the list file itself stands for the folder that holds it.
QUrl ServerOf(const QUrl& url)
{
    if (!url.path().endsWith(".zun"))
        return url;
    QUrl base = url;
    base.setPath(url.path().left(url.path().lastIndexOf('/') + 1));
    return base;
}

// Newer than the local copy: no copy yet, or a copy older than the server's date.
bool NewerThanLocal(const QString& name, const QDateTime& lastModified)
{
    const QFileInfo local(UpdateTarget(name));
    return !local.exists() || (lastModified.isValid() && lastModified > local.lastModified());
}

int Update(const QStringList& args)
{
    if (args.size() != 2 || args[0] != "check")
        return UsageError(updateCommand);
    if (const QString note = ApplyTestTrustFromEnvironment(); !note.isEmpty())
        ErrLine(note);
    const QUrl url(args[1], QUrl::StrictMode);
    if (!IsHttpsUrl(url)) {
        ErrLine("Adres " + args[1] + " nie używa szyfrowanego połączenia HTTPS");
        return 1;
    }
    UpdateSession session(kFamilyKey, ServerOf(url));
    if (const QString error = session.FetchList(false); !error.isEmpty()) {
        ErrLine(QString(error).replace("\r\n", "\n"));
        return 1;
    }
    for (const RefusedUpdateFile& refused : session.List().refused)
        ErrLine("Odrzucono " + refused.name + ": " + refused.reason);
    for (const UpdateFile& file : session.List().files) {
        const QDateTime date = session.FileDate(file);
        QString line = file.name + "\t" + QString::number(file.size) + "\t" +
                       (date.isValid() ? date.toUTC().toString("yyyy-MM-dd") : QString("-"));
        if (NewerThanLocal(file.name, date))
            line += "\tNOWE!";
        OutLine(line);
    }
    return 0;
}

int SysInfo(const QStringList& args)
{
    if (!args.isEmpty())
        return UsageError(sysInfoCommand);
    const ProgramIdentity identity;
    for (const InfoRow& row : SystemInfoRows({identity.DisplayName, identity.Version, identity.Comments}))
        OutLine(row.header + "\t" + row.value);
    return 0;
}
}  // namespace
