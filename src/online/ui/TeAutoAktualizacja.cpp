#include "online/ui/TeAutoAktualizacja.h"

#include "text/ui/ButtonBox.h"
#include "backup/LargeCopy.h"
#include "backup/ui/BackupMarkup.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/RootFolder.h"
#include "text/MarkupHtml.h"
#include "text/ui/WidgetNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kCrLf = "\r\n";
enum Page { kWelcome, kConnecting, kFiles, kOptions, kDownloading };

QLabel* RichLabel(const QString& markup, const QString& name, QWidget* parent)
{
    auto* label = Named(new QLabel(MarkupToRichText(markup), parent), name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

QWidget* ScrollingPage(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

QString RetryText(const QString& error)
{
    return error + kCrLf + "Spróbuj jeszcze raz za jakiś czas " + kCrLf +
           "Programy możesz też pobrać bezpośrednio ze strony " + MakerWebSite();
}
}  // namespace

TeAutoAktualizacja::TeAutoAktualizacja(const QString& familyKey, QWidget* parent)
    : QDialog(parent), familyKey_(familyKey), session_(familyKey)
{
    setObjectName("TeAutoAktualizacja");
    setWindowTitle(familyKey + ": Automatyczna aktualizacja programu");
    resize(620, 460);
    auto* layout = new QVBoxLayout(this);
    pages_ = Named(new QTabWidget(this), "nbStrony");
    pages_->addTab(WelcomePage(), "Aktualizacja");
    pages_->addTab(ConnectingPage(), "Łączenie");
    pages_->addTab(ScrollingPage(FilesPage()), "Wybór plików");
    pages_->addTab(OptionsPage(), "Wybór opcji");
    pages_->addTab(DownloadPage(), "Aktualizowanie");
    layout->addWidget(pages_, 1);
    start_ = Named(new QPushButton("&Start >", this), "bStart");
    auto* close = Named(new QPushButton("Z&amknij", this), "bZamknij");
    layout->addWidget(ButtonBox({{start_, QDialogButtonBox::ActionRole}, {close, QDialogButtonBox::RejectRole}}));
    connect(start_, &QPushButton::clicked, this, &TeAutoAktualizacja::Start);
    connect(close, &QPushButton::clicked, this, &TeAutoAktualizacja::reject);
    start_->setDefault(true);
    GoTo(kWelcome);
}

QWidget* TeAutoAktualizacja::WelcomePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RichLabel(UpdateWelcomeText(familyKey_), "lbWitamy", page));
    layout->addWidget(RichLabel("Aktualizacja pobiera z serwera producenta (połączeniem szyfrowanym HTTPS) nowe pliki danych: "
                                "bazy pomocnicze, tabele odsetek i formularze. Każda lista plików jest podpisana przez "
                                "producenta i sprawdzana, zanim program cokolwiek pobierze. Sam program aktualizuje się "
                                "razem ze swoim pakietem.",
                                "lbOpis", page));
    auto* news = MarkupLinkLabel("<a href=\"nowosci\">Pokaż, co nowego w ostatnich aktualizacjach...</a>", page);
    news->setObjectName("bCoNowego");
    connect(news, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(QUrl(MakerNewsPage())); });
    layout->addWidget(news);
    running_ = Named(new QPushButton("?", page), "bUruchomione");
    running_->setToolTip("Uruchomione aplikacje");
    running_->setFixedWidth(running_->sizeHint().height());
    running_->hide();
    connect(running_, &QPushButton::clicked, this, [this] {
        ShowListOnly(runningPrograms_(), "Uruchomione aplikacje", "Oto lista aktualnie uruchomionych programów");
    });
    layout->addWidget(running_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

void TeAutoAktualizacja::SetRunningProgramsList(std::function<QStringList()> list)
{
    runningPrograms_ = std::move(list);
    running_->setVisible(bool(runningPrograms_));
}

QWidget* TeAutoAktualizacja::ConnectingPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    connecting_ = RichLabel("Łączę się z serwerem aktualizacji...", "lbLaczenie", page);
    announcement_ = RichLabel({}, "lbInformacja", page);
    layout->addWidget(connecting_);
    layout->addWidget(announcement_);
    layout->addStretch(1);
    return page;
}

QWidget* TeAutoAktualizacja::FilesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RichLabel("Informacja o aktualizacji:", "lbAktualizacja", page));
    updateInfo_ = RichLabel({}, "lbInfoAktualizacji", page);
    layout->addWidget(updateInfo_);
    files_ = new QVBoxLayout;
    layout->addLayout(files_);
    layout->addStretch(1);
    return page;
}

QWidget* TeAutoAktualizacja::OptionsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RichLabel("Serwer, z którego pobiorę pliki:", "lbSerwer", page));
    servers_ = Named(new QComboBox(page), "eSerwer");
    layout->addWidget(servers_);
    backupFirst_ = Named(new QCheckBox("najpierw wykonaj kopię zapasową już zainstalowanego programu", page), "cbKopia");
    backupFirst_->setChecked(true);
    layout->addWidget(backupFirst_);
    layout->addWidget(RichLabel("Pobrane pliki zastąpią stare dopiero po sprawdzeniu ich rozmiaru i sumy kontrolnej; "
                                "stary plik zostaje obok jako „Kopia ...”. Pobrane pliki nigdy nie są uruchamiane.",
                                "lbTryb", page));
    layout->addStretch(1);
    return page;
}

QWidget* TeAutoAktualizacja::DownloadPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    source_ = RichLabel({}, "lbSkad", page);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_ = RichLabel({}, "lbStan", page);
    progressText_ = Named(new QLabel(page), "lbPostep");
    progress_ = Named(new QProgressBar(page), "pbPostep");
    results_ = RichLabel({}, "lbWyniki", page);
    for (QWidget* w : std::initializer_list<QWidget*>{source_, status_, progressText_, progress_, results_})
        layout->addWidget(w);
    layout->addStretch(1);
    return page;
}

void TeAutoAktualizacja::GoTo(int page)
{
    for (int k = 0; k < pages_->count(); ++k)
        pages_->setTabEnabled(k, k == page);
    pages_->setCurrentIndex(page);
    start_->setEnabled(page != kConnecting && page != kDownloading);
}

void TeAutoAktualizacja::reject()
{
    closed_ = true;
    session_.Abort();
    QDialog::reject();
}

void TeAutoAktualizacja::Start()
{
    if (busy_)
        return;
    busy_ = true;
    try {
        switch (pages_->currentIndex()) {
        case kWelcome:
            if (otherProgramsRefused_ && otherProgramsRefused_()) {
                busy_ = false;
                reject();
                return;
            }
            if (FetchList())
                GoTo(kFiles);
            else
                GoTo(kWelcome);
            break;
        case kFiles:
            if (std::none_of(fileBoxes_.begin(), fileBoxes_.end(), [](QCheckBox* b) { return b->isChecked(); }))
                RaiseUserError("Nie wybrałeś żadnych plików!");
            GoTo(kOptions);
            break;
        case kOptions:
            if (backupFirst_->isChecked() && !MakeBackupFirst())
                break;
            DownloadChecked();
            break;
        default:
            break;
        }
    } catch (const ZunError& e) {
        ShowError(e);
    }
    busy_ = false;
}

bool TeAutoAktualizacja::FetchList()
{
    GoTo(kConnecting);
    setEnabled(false);
    const QString error = session_.FetchList();
    setEnabled(true);
    if (!error.isEmpty()) {
        Warn(RetryText(error));
        return false;
    }
    announcement_->setText(MarkupToRichText(session_.List().announcement));
    FillFiles();
    // The fixed first entry is the main server; mirrors follow, one of all preselected at random.
    servers_->clear();
    servers_->addItem("- zapasowy serwer w Szczecinie", QString());
    for (const UpdateMirror& mirror : session_.List().mirrors)
        servers_->addItem(mirror.name + "         " + mirror.host, mirror.host);
    servers_->setCurrentIndex(int(QRandomGenerator::global()->bounded(servers_->count())));
    Warn(MarkupPlainText(session_.List().announcement));
    return true;
}

void TeAutoAktualizacja::FillFiles()
{
    qDeleteAll(fileBoxes_);
    fileBoxes_.clear();
    while (QLayoutItem* item = files_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    updateInfo_->setText(MarkupToRichText(session_.List().updateInfo));
    const int lastUpdate = LastUpdateDay(familyKey_);
    QWidget* page = updateInfo_->parentWidget();
    for (const UpdateFile& file : session_.List().files) {
        const QString mark = UpdateMark(session_.FileDate(file), lastUpdate);
        auto* row = new QHBoxLayout;
        auto* box = Named(new QCheckBox(page), "cbPlik" + QString::number(fileBoxes_.size()));
        box->setChecked(true);
        fileBoxes_ << box;
        auto* text = RichLabel(FileChoiceMarkup(file, mark), "lbPlik" + QString::number(fileBoxes_.size() - 1), page);
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        auto* holder = new QWidget(page);
        holder->setLayout(row);
        files_->addWidget(holder);
    }
    for (const RefusedUpdateFile& refused : session_.List().refused)
        files_->addWidget(RichLabel("<i>" + refused.name.toHtmlEscaped() + ": pominięty – " + refused.reason + "</i>",
                                    "lbPominiety", page));
}

bool TeAutoAktualizacja::MakeBackupFirst()
{
    if (MakeLargeCopy(ProgramFilePath(), true, true, false, true))
        return true;
    if (Warn("?Niestety, nie udało się wykonać kopii zapasowej." + kCrLf + "Możesz kontynuować na własne ryzyko."))
        return true;
    RaiseUserError("Przerwano!");
}

void TeAutoAktualizacja::DownloadChecked()
{
    GoTo(kDownloading);
    const QString mirror = servers_->currentData().toString();
    QStringList results;
    const QList<UpdateFile> files = session_.List().files;
    for (int k = 0; k < files.size() && !closed_; ++k) {
        if (!fileBoxes_.value(k) || !fileBoxes_[k]->isChecked())
            continue;
        const UpdateFile& file = files[k];
        source_->setText(MarkupToRichText("<b>" + file.name.toHtmlEscaped() + "</b><br>do: " + UpdateTarget(file.name).toHtmlEscaped()));
        status_->setText("otrzymuję dane");
        progress_->setRange(0, 1000);
        progress_->setValue(0);
        const DownloadOutcome outcome = session_.Download(file, mirror, [this](qint64 received, qint64 total, qint64 elapsed) {
            progressText_->setText(DownloadProgressText(received, total, elapsed).replace("\r\n", "\n"));
            if (total > 0)
                progress_->setValue(int(qMin<qint64>(1000, received * 1000 / total)));
        });
        status_->setText(SizeText(outcome.bytes));
        results << (outcome.replaced ? "OK: " : "pominięty: ") + file.name.toHtmlEscaped();
        results_->setText(MarkupToRichText(results.join("<br>")));
        if (outcome.replaced)
            ++downloaded_;
        if (!closed_)
            Warn((outcome.replaced ? "" : "%") + outcome.message);
    }
    if (closed_) {
        // "Z&amknij" while downloading: what was replaced stays, nothing more is fetched.
        if (downloaded_ > 0)
            RecordLastUpdate(familyKey_);
        return;
    }
    if (downloaded_ == 0) {
        GoTo(kWelcome);
        return;
    }
    RecordLastUpdate(familyKey_);
    Warn("Jak najszybciej zamknij program i uruchom go ponownie, aby zobaczyć efekty wprowadzonych zmian.");
    accept();
}
