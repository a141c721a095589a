#include "AutoUpdate.h"

#include "UpdateRules.h"
#include "UpdateTrust.h"
#include "platform/Clock.h"
#include "platform/CompressedFile.h"
#include "platform/Errors.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"
#include "text/DateText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kCrLf = "\r\n";

QUrl& ServerOverride()
{
    static QUrl url;
    return url;
}

}  // namespace

QUrl MainUpdateServer()
{
    return ServerOverride().isEmpty() ? QUrl("https://aktualizacje.vendrola.pl/") : ServerOverride();
}

void SetMainUpdateServer(const QUrl& url) { ServerOverride() = url; }

QString MakerNewsPage() { return MakerWebSite() + "/nowosci"; }

QString UpdateReportPath() { return ProgramDataFolder() + kUpdateReportLog; }

void ReportUpdate(const QString& text) { AppendLog(UpdateReportPath(), text); }

int LastUpdateDay(const QString& familyKey) { return ReadSettingInt(familyKey, kLastUpdateValue, 0); }

void RecordLastUpdate(const QString& familyKey) { WriteSettingInt(familyKey, kLastUpdateValue, TodayNumber()); }

QString UpdateWelcomeText(const QString& familyKey)
{
    const int last = LastUpdateDay(familyKey);
    if (last <= 0)
        return "<b>Jeszcze nigdy nie aktualizowałeś programu.</b> Zrób to teraz.";
    return QString("Ostatni raz <b>aktualizowałeś program </b> - %1, czyli <b>%2.</b>")
        .arg(FormatDateEx("d mmmmm yyyy (dddd)", last), RelativeDayText(last));
}

bool IsNewerThanUpdate(const QDateTime& lastModified, int lastUpdateDay)
{
    return lastModified.isValid() && DayNumber(lastModified.toLocalTime().date()) > lastUpdateDay;
}

QString UpdateMark(const QDateTime& lastModified, int lastUpdateDay)
{
    if (!lastModified.isValid())
        return {};
    return QString(IsNewerThanUpdate(lastModified, lastUpdateDay) ? kNewMark : kAlreadyDownloadedMark) + "<br>" +
           LongDateTime(DateTimeValue(lastModified.toLocalTime()));
}

QString FileChoiceMarkup(const UpdateFile& file, const QString& mark)
{
    const QString entry = QString("<b>%1</b> (%2)<br>%3").arg(file.name, file.label, file.description);
    return mark.isEmpty() ? entry : mark + "<br>" + entry;
}

QString DownloadProgressText(qint64 received, qint64 total, qint64 elapsedMs)
{
    const double elapsed = double(elapsedMs) / 86400000.0;
    const double estimated = total > 0 ? elapsed * double(total) / double(received + 1) : elapsed;
    return SizeText(received) + " z " + SizeText(qMax<qint64>(total, 0)) +
           kCrLf + DurationText(elapsed) + " z " + DurationText(estimated);
}

QString UpdateTarget(const QString& name) { return ProgramDataFolder() + name; }

UpdateSession::UpdateSession(const QString& familyKey, const QUrl& server)
    : familyKey_(familyKey), server_(server), transfer_(familyKey)
{
}

QUrl UpdateSession::ListUrl() const { return UpdateFileUrl(server_, {}, kUpdateListName); }

QString UpdateSession::FetchList(bool keepCopy)
{
    list_ = {};
    const QUrl url = ListUrl();
    if (url.isEmpty()) {
        ReportUpdate("ERROR: lista " + server_.toDisplayString() + ": serwer aktualizacji musi używać HTTPS");
        return "Nie udało się pobrać danych!" + kCrLf + "Serwer aktualizacji musi używać szyfrowanego połączenia HTTPS.";
    }
    const HttpsResult got = transfer_.Get(url, kUpdateListSizeLimit);
    if (!got.ok) {
        ReportUpdate("ERROR: lista " + url.toDisplayString() + ": " + got.error);
        return "Nie udało się pobrać danych!" + kCrLf + got.error;
    }
    SignedListResult read = ReadSignedUpdateList(got.body, familyKey_, UpdatePublicKey());
    if (!read.ok) {
        ReportUpdate("ODRZUCONO: lista " + url.toDisplayString() + ": " + read.error);
        return read.error;
    }
    for (const RefusedUpdateFile& refused : read.list.refused)
        ReportUpdate("ODRZUCONO: " + refused.name + ": " + refused.reason);
    if (read.list.files.isEmpty())
        return QString(kNoFilesText) + kCrLf + "Pliki z listy nie mogą być zaktualizowane (powody są w raporcie " +
               UpdateReportPath() + ").";
    // Only a list that passed its signature is kept.
    if (keepCopy) {
        QSaveFile copy(ProgramDataFolder() + kUpdateListName);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(got.body) != got.body.size() || !copy.commit())
            ReportUpdate("ERROR: nie udało się zapisać " + copy.fileName() + ": " + copy.errorString());
    }
    list_ = read.list;
    return {};
}

QDateTime UpdateSession::FileDate(const UpdateFile& file)
{
    const QUrl url = UpdateFileUrl(server_, {}, file.path);
    const HttpsResult head = transfer_.Head(url);
    for (const auto& [name, value] : head.headers) {
        if (name.toLower().contains("last-modified"))
            ReportUpdate("HEAD: " + QString::fromLatin1(name) + ": " + QString::fromLatin1(value));
    }
    if (!head.ok && head.status != 404)
        ReportUpdate("ERROR: " + url.toDisplayString() + ": " + head.error);
    return head.ok ? head.lastModified : QDateTime();
}

DownloadOutcome UpdateSession::Refuse(const UpdateFile& file, const QString& message, const QString& reason)
{
    ReportUpdate("ODRZUCONO: " + file.name + ": " + reason + "; niczego nie zastąpiono");
    DownloadOutcome outcome;
    outcome.message = message;
    outcome.target = UpdateTarget(file.name);
    return outcome;
}

DownloadOutcome UpdateSession::Download(const UpdateFile& file, const QString& mirrorHost,
                                        const UpdateTransfer::Progress& progress)
{
    if (const QString reason = RefusedNameReason(file.name); !reason.isEmpty())
        return Refuse(file, "Pliku " + file.name + " nie można zaktualizować: " + reason + ".", reason);
    if (file.size <= 0 || file.size > kUpdateFileSizeLimit || file.sha256.size() != 32)
        return Refuse(file, "Lista nie podaje prawidłowego rozmiaru i sumy kontrolnej pliku " + file.name + ".",
                      "brak rozmiaru lub sumy kontrolnej");
    const QUrl url = UpdateFileUrl(server_, mirrorHost, file.path);
    if (url.isEmpty())
        return Refuse(file, "Nieprawidłowa ścieżka pliku " + file.name + " na serwerze.", "nieprawidłowa ścieżka na serwerze");

    DownloadOutcome outcome;
    outcome.target = UpdateTarget(file.name);
    QDir().mkpath(QFileInfo(outcome.target).absolutePath());
    // The body goes to a temporary file beside the target; only a complete and matching file is
    // renamed over it.
    QSaveFile temporary(outcome.target);
    temporary.setDirectWriteFallback(false);
    if (!temporary.open(QIODevice::WriteOnly)) {
        const QString reason = "nie mogę utworzyć pliku tymczasowego: " + temporary.errorString();
        return Refuse(file, "Nie udało się zapisać pliku " + outcome.target + kCrLf + reason, reason);
    }
    const HttpsResult got = transfer_.Get(url, file.size, &temporary, progress);
    outcome.bytes = got.received;
    const QString shortMessage =
        "Pobrano plik mniejszy niż oczekiwano. Zapewne coś po drodze uszkodziło plik. Powtórz jeszcze raz procedurę "
        "aktualizacji o innej porze albo zamów aktualizację na CD-ROM.";
    if (!got.ok && got.received > 0 && got.received < file.size) {
        temporary.cancelWriting();
        return Refuse(file, shortMessage,
                      "pobrano " + QString::number(got.received) + " z " + QString::number(file.size) + " bajtów (" + got.error + ")");
    }
    if (!got.ok) {
        temporary.cancelWriting();
        return Refuse(file, got.error + kCrLf + "Nie udało się pobrać danych!", url.toDisplayString() + ": " + got.error);
    }
    if (got.received == 0) {
        temporary.cancelWriting();
        return Refuse(file, kNoValidDataText, "serwer nie przysłał danych");
    }
    if (got.received < file.size || (got.contentLength >= 0 && got.received < got.contentLength)) {
        temporary.cancelWriting();
        return Refuse(file, shortMessage,
                      "pobrano " + QString::number(got.received) + " z " + QString::number(file.size) + " bajtów");
    }
    if (got.sha256 != file.sha256) {
        temporary.cancelWriting();
        return Refuse(file,
                      "Suma kontrolna pobranego pliku " + file.name + " nie zgadza się z listą plików. Zapewne coś po drodze "
                      "uszkodziło plik. Plik nie został zastąpiony.",
                      "suma SHA-256 " + QString::fromLatin1(got.sha256.toHex()) + " zamiast " +
                          QString::fromLatin1(file.sha256.toHex()));
    }
    if (QFileInfo::exists(outcome.target)) {
        try {
            outcome.copy = ExpandCompressedFile(outcome.target);
        } catch (const ZunError& e) {
            temporary.cancelWriting();
            return Refuse(file,
                          "Nie udało się wykonać kopii zapasowej pliku " + outcome.target + kCrLf + "Aktualizacja przerwana!",
                          "kopia starego pliku nie powiodła się: " + WithoutMarkers(e.Text()));
        }
    }
    if (!temporary.commit()) {
        const QString reason = "nie udało się zastąpić pliku: " + temporary.errorString();
        return Refuse(file, "Nie udało się zapisać pliku " + outcome.target + kCrLf + reason, reason);
    }
    outcome.replaced = true;
    outcome.message = "Pobrałem plik " + QString("OK: %1, %2").arg(outcome.target, SizeText(got.received)) + kCrLf +
                      "Uruchom program ponownie, aby zobaczyć zmiany.";
    if (!outcome.copy.isEmpty())
        outcome.message += kCrLf + kCrLf + "W razie błędu masz na dysku kopię zapasową " + "w pliku " + outcome.copy;
    ReportUpdate("POBRANO: " + file.name + " -> " + outcome.target + ", " + QString::number(got.received) + " bajtów" +
                 (outcome.copy.isEmpty() ? QString() : ", kopia " + outcome.copy));
    return outcome;
}
