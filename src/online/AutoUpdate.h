#pragma once
#include "online/UpdateList.h"
#include "online/UpdateTransfer.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

// The update of data files: the list from the main server, the dates of its files, downloading
// one file into a checked temporary file that replaces the old one only when complete, with a copy
// of the old one kept aside. Everything that goes wrong is written to the report "aa.rap".
// The program's family key: its section of the list file and of the registry.
inline constexpr const char* kFamilyKey = "Rivazedur";
inline constexpr const char* kUpdateReportLog = "aa.rap";
inline constexpr const char* kLastUpdateValue = "Ostatnia aktualizacja";
inline constexpr const char* kNewMark = "<b><u>NOWE!</u></b>";
inline constexpr const char* kAlreadyDownloadedMark = "(już było ściągnięte)";

// The main update server (the list "a.zun" lies directly under it); tests point it at themselves.
QUrl MainUpdateServer();
void SetMainUpdateServer(const QUrl& url);
QString MakerNewsPage();

// The report "aa.rap" in the program's data folder, and one stamped line of it.
QString UpdateReportPath();
void ReportUpdate(const QString& text);

// The day number of the last successful update under the family's registry section (0 = never).
int LastUpdateDay(const QString& familyKey);
void RecordLastUpdate(const QString& familyKey);
// The welcome page's text.
QString UpdateWelcomeText(const QString& familyKey);

// Whether a file dated lastModified came after the last update (same day: already downloaded).
bool IsNewerThanUpdate(const QDateTime& lastModified, int lastUpdateDay);
// The mark line of the file choice: "NOWE!" or "(już było ściągnięte)", with the date; empty
// without a date.
QString UpdateMark(const QDateTime& lastModified, int lastUpdateDay);
// The file's entry on the file-choice page: the mark line (when there is one), name, label, description.
QString FileChoiceMarkup(const UpdateFile& file, const QString& mark);
// "12,1 kB z 97,7 kB" + CRLF + "elapsed z estimated total".
QString DownloadProgressText(qint64 received, qint64 total, qint64 elapsedMs);
// Where a file of the list goes: the program's data folder + its name.
QString UpdateTarget(const QString& name);

struct DownloadOutcome {
    bool replaced = false;
    QString message;  // what the user is shown
    QString target;
    QString copy;     // the copy of the replaced file, when one was made
    qint64 bytes = 0;
};

class UpdateSession {
public:
    explicit UpdateSession(const QString& familyKey, const QUrl& server = MainUpdateServer());

    // Fetches, checks and reads the list, and keeps it as "a.zun" when asked; returns the error,
    // empty on success.
    QString FetchList(bool keepCopy = true);
    const UpdateList& List() const { return list_; }
    // The HEAD date of a file; 404 is no error, other errors are reported. Invalid when unknown.
    QDateTime FileDate(const UpdateFile& file);
    // Downloads one file (from the mirror's host when given) and replaces the old one.
    DownloadOutcome Download(const UpdateFile& file, const QString& mirrorHost,
                             const UpdateTransfer::Progress& progress = {});
    void Abort() { transfer_.Abort(); }
    UpdateTransfer& Transfer() { return transfer_; }
    QUrl ListUrl() const;

private:
    DownloadOutcome Refuse(const UpdateFile& file, const QString& message, const QString& reason);

    QString familyKey_;
    QUrl server_;
    UpdateTransfer transfer_;
    UpdateList list_;
};
