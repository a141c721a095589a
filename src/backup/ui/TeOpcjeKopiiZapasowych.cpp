#include "backup/ui/TeOpcjeKopiiZapasowych.h"

#include "text/ui/ButtonBox.h"
#include "backup/BackupSettings.h"
#include "backup/LargeCopy.h"
#include "backup/Restore.h"
#include "backup/ui/BackupMarkup.h"
#include "platform/Dialogs.h"
#include "platform/RootFolder.h"
#include "platform/ShellFolders.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QSpinBox* DaysBox(QWidget* parent, const QString& name, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 3650);
    box->setSuffix(" dni");
    box->setValue(value);
    return box;
}
}  // namespace

TeOpcjeKopiiZapasowych::TeOpcjeKopiiZapasowych(int page, QWidget* parent) : QDialog(parent)
{
    setObjectName("eOpcjeKopiiZapasowych");
    setWindowTitle("Opcje kopii zapasowych");
    resize(720, 520);
    LoadBackupSettings();

    pages_ = new QTabWidget(this);
    pages_->setObjectName("nbStrony");
    pages_->addTab(LargePage(), "Duże kopie");
    pages_->addTab(SmallPage(), "Małe kopie");
    pages_->addTab(RestorePage(), "Odtwarzanie danych");
    pages_->setCurrentIndex(qBound(0, page, 2));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2)
            RefreshCopies();
    });

    auto* close = new QPushButton("&Zamknij", this);
    close->setObjectName("bZamknij");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(ButtonBox({{close, QDialogButtonBox::AcceptRole}}));
    RefreshCopies();
}

QWidget* TeOpcjeKopiiZapasowych::LargePage()
{
    const BackupSettings& s = CurrentBackupSettings();
    auto* page = new QWidget;
    folder_ = new QLineEdit(BackupFolder(), page);
    folder_->setObjectName("eFolder");
    auto* menuButton = new QToolButton(page);
    menuButton->setObjectName("bFolder");
    menuButton->setText("Folder...");
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    menu->addAction("Folder programu", this, [this] { SetFolder(ProgramFolder()); });
    menu->addAction("Aktualny folder kopii zapasowych", this, [this] { SetFolder(BackupFolder()); });
    menu->addAction("Moje dokumenty", this, [this] { SetFolder(DocumentsFolder()); });
    menu->addAction("Pulpit", this, [this] { SetFolder(DesktopFolder()); });
    menu->addAction("Wybierz folder...", this, [this] {
        const QString chosen = Dialogs().ExistingFolder(FileDialogRequest{"Wybierz katalog", folder_->text(), {}, {}});
        if (!chosen.isEmpty())
            SetFolder(chosen);
    });
    menu->addSeparator();
    menu->addAction("Pokaż zawartość folderu...", this,
                    [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder_->text())); });
    menuButton->setMenu(menu);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(menuButton);

    makeLarge_ = new QCheckBox("Wykonuj duże kopie zapasowe", page);
    makeLarge_->setObjectName("cbDuzeKopie");
    makeLarge_->setChecked(s.makeLarge);
    interval_ = DaysBox(page, "eCoDni", s.largeIntervalDays);
    pruneAuto_ = new QRadioButton("usuwaj stare kopie automatycznie", page);
    pruneAuto_->setObjectName("rbKasujAutomatycznie");
    pruneAsk_ = new QRadioButton("pytaj przed usunięciem każdej starej kopii", page);
    pruneAsk_->setObjectName("rbKasujZapytaj");
    pruneNever_ = new QRadioButton("nie usuwaj starych kopii", page);
    pruneNever_->setObjectName("rbNieKasuj");
    (s.largePruning == LargeCopyPruning::Automatically ? pruneAuto_
     : s.largePruning == LargeCopyPruning::Ask         ? pruneAsk_
                                                       : pruneNever_)
        ->setChecked(true);
    largeAge_ = DaysBox(page, "eDuzePoDniach", s.largeAgeDays);

    auto* makeNow = new QPushButton("Zrób kopię zapasową teraz", page);
    makeNow->setObjectName("bZrobKopie");
    connect(makeNow, &QPushButton::clicked, this, [this] {
        StoreSettings();
        RunBackupAction([] { MakeLargeCopy(QString(), false, false, true, true); });
        RefreshCopies();
    });

    auto* form = new QFormLayout(page);
    form->addRow("Folder kopii zapasowych:", folderRow);
    form->addRow(makeLarge_);
    form->addRow("Duże kopie co:", interval_);
    form->addRow(new QLabel("Stare duże kopie:", page));
    form->addRow(pruneAuto_);
    form->addRow(pruneAsk_);
    form->addRow(pruneNever_);
    form->addRow("Kopia jest stara po:", largeAge_);
    form->addRow(makeNow);
    return page;
}

QWidget* TeOpcjeKopiiZapasowych::SmallPage()
{
    const SmallCopySettings& s = CurrentBackupSettings().small;
    auto* page = new QWidget;
    makeSmall_ = new QCheckBox("Wykonuj małe kopie (przy każdym zapisie bazy, obok jej pliku)", page);
    makeSmall_->setObjectName("cbMaleKopie");
    makeSmall_->setChecked(s.make);
    pruneSmall_ = new QCheckBox("Usuwaj stare małe kopie automatycznie", page);
    pruneSmall_->setObjectName("cbKasujMale");
    pruneSmall_->setChecked(s.pruneAutomatically);
    smallAge_ = DaysBox(page, "eMalePoDniach", s.pruneAfterDays);
    auto* form = new QFormLayout(page);
    form->addRow(makeSmall_);
    form->addRow(pruneSmall_);
    form->addRow("Kopia jest stara po:", smallAge_);
    return page;
}

QWidget* TeOpcjeKopiiZapasowych::RestorePage()
{
    auto* page = new QWidget;
    copyFirst_ = new QCheckBox("przed próbą odtworzenia zrób kopię aktualnie istniejących danych", page);
    copyFirst_->setObjectName("cbKopiaPrzed");
    copyFirst_->setChecked(true);
    copiesBox_ = new QWidget;
    copiesBox_->setObjectName("lbKopie");
    copies_ = new QVBoxLayout(copiesBox_);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setWidget(copiesBox_);
    auto* other = new QPushButton("Odtwórz z innego pliku...", page);
    other->setObjectName("bInnyPlik");
    connect(other, &QPushButton::clicked, this, [this] {
        const QString path = Dialogs().OpenFileName(FileDialogRequest{
            "Wybierz kopię zapasową", BackupFolder(), {}, "Kopie zapasowe (*.zun *.cab);;Wszystkie pliki (*)"});
        if (!path.isEmpty())
            RunBackupAction([&] { RestoreFromBackupList(path, copyFirst_->isChecked()); });
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(scroll, 1);
    layout->addWidget(copyFirst_);
    layout->addWidget(other, 0, Qt::AlignLeft);
    return page;
}

void TeOpcjeKopiiZapasowych::RefreshCopies()
{
    while (QLayoutItem* item = copies_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    StoreSettings();
    const QString folder = BackupFolder();
    copies_->addWidget(MarkupLinkLabel("Kopie zapasowe dostępne w <b>" + folder, copiesBox_));
    QStringList paths = QDir(folder).entryList({"*zunKopia*.cab", "*zunKopia*.zun"}, QDir::Files, QDir::Time);
    if (paths.isEmpty())
        copies_->addWidget(new QLabel("(brak kopii zapasowych w tym folderze)", copiesBox_));
    for (const QString& name : paths) {
        QLabel* line = MarkupLinkLabel(BackupListLine(folder + name), copiesBox_);
        connect(line, &QLabel::linkActivated, this, [this](const QString& path) {
            RunBackupAction([&] { RestoreFromBackupList(path, copyFirst_->isChecked()); });
        });
        copies_->addWidget(line);
    }
    copies_->addStretch();
}

void TeOpcjeKopiiZapasowych::SetFolder(const QString& folder)
{
    folder_->setText(folder);
    StoreSettings();
    RefreshCopies();
}

void TeOpcjeKopiiZapasowych::StoreSettings()
{
    BackupSettings& s = CurrentBackupSettings();
    s.folder = folder_->text().trimmed();
    s.makeLarge = makeLarge_->isChecked();
    s.largeIntervalDays = interval_->value();
    s.largePruning = pruneAuto_->isChecked()  ? LargeCopyPruning::Automatically
                     : pruneAsk_->isChecked() ? LargeCopyPruning::Ask
                                              : LargeCopyPruning::Never;
    s.largeAgeDays = largeAge_->value();
    s.small.make = makeSmall_->isChecked();
    s.small.pruneAutomatically = pruneSmall_->isChecked();
    s.small.pruneAfterDays = smallAge_->value();
}

void TeOpcjeKopiiZapasowych::done(int result)
{
    StoreSettings();
    StoreBackupSettings();
    QDialog::done(result);
}
