/*
 * Declares the automatic-update wizard dialog. Its five page builders fill a tab widget, and Start
 * does the work of the current page. The private steps share one UpdateSession: GoTo, FetchList,
 * FillFiles, MakeBackupFirst and DownloadChecked. Two injected callbacks let the caller refuse
 * when other programs are running and list them. The public accessors hand out the pages, file
 * check boxes, server combo and backup box.
 */
#pragma once
#include "online/AutoUpdate.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// "Automatyczna aktualizacja programu": welcome, connecting, file choice, options, downloading.
// "&Start >" moves on; "Z&amknij" aborts the request in progress and closes.
class TeAutoAktualizacja : public QDialog {
    Q_OBJECT
public:
    explicit TeAutoAktualizacja(const QString& familyKey, QWidget* parent = nullptr);
    // The callback is stored as given; an empty function object is accepted here.
    void SetOtherProgramsCheck(std::function<bool()> refused) { otherProgramsRefused_ = std::move(refused); }
    // The "?" button lists the running programs; hidden without a list.
    void SetRunningProgramsList(std::function<QStringList()> list);
    // True as soon as the counter below is above zero, so a single downloaded file is enough.
    bool Downloaded() const { return downloaded_ > 0; }
    QTabWidget* Pages() const { return pages_; }
    // Returns the list by value; the check boxes it points to stay children of the dialog.
    QList<QCheckBox*> FileBoxes() const { return fileBoxes_; }
    QComboBox* Servers() const { return servers_; }
    QCheckBox* BackupFirst() const { return backupFirst_; }
    // The "&Start >" button's work on the current page.
    void Start();
    void reject() override;

private:
    QWidget* WelcomePage();
    QWidget* ConnectingPage();
    QWidget* FilesPage();
    QWidget* OptionsPage();
    QWidget* DownloadPage();
    void GoTo(int page);
    bool FetchList();
    void FillFiles();
    bool MakeBackupFirst();
    void DownloadChecked();

    QString familyKey_;
    UpdateSession session_;
    std::function<bool()> otherProgramsRefused_;
    // Supplies the list behind the "?" button held in running_.
    std::function<QStringList()> runningPrograms_;
    QPushButton* running_ = nullptr;
    // Counter tested only for being positive by Downloaded().
    int downloaded_ = 0;
    bool busy_ = false;
    bool closed_ = false;
    QTabWidget* pages_ = nullptr;
    QPushButton* start_ = nullptr;
    QLabel* announcement_ = nullptr;
    QLabel* connecting_ = nullptr;
    QVBoxLayout* files_ = nullptr;
    // One check box per file offered; FillFiles is declared to build them in the files_ layout.
    QList<QCheckBox*> fileBoxes_;
    QLabel* updateInfo_ = nullptr;
    QComboBox* servers_ = nullptr;
    QCheckBox* backupFirst_ = nullptr;
    QLabel* source_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* progressText_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* results_ = nullptr;
};
