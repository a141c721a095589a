/*
 * A modal dialog with one tab per DatabaseTabs entry. Each tab holds a bold description, an info
 * label filled from TabInfoText, and a column of action buttons chosen by the tab's flags. Actions
 * kept outside this module are looked up through DatabaseEditorActionOf, and an unregistered
 * action disables its button or menu item. Each button made by Button runs its action through
 * RunGuarded and then refreshes every info label, so counts and file names stay current after
 * edits, merges or moves. MakePage fills info_ in tab order, which RefreshDescriptions relies on
 * to pair labels with tabs by index.
 */
#include "persons/ui/TeModulBazyDanych.h"

#include "text/ui/ButtonBox.h"
#include "persons/Banks.h"
#include "persons/DatabaseTabs.h"
#include "persons/MergeBase.h"
#include "persons/PersonBases.h"
#include "persons/PersonSources.h"
#include "persons/ReferenceBases.h"
#include "persons/ui/DatabaseEditorActions.h"
#include "persons/ui/RunGuarded.h"
#include "persons/ui/TeDane.h"
#include "persons/ui/TeEdycjaUrzedow.h"
#include "persons/ui/TeModulBazaBankow.h"
#include "platform/Dialogs.h"
#include "platform/ShellFolders.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Runs the action only when DatabaseEditorActionOf yields a callable one; otherwise nothing
// happens.
void RunAction(DatabaseEditorAction which, int kind)
{
    if (const DatabaseEditorRun& run = DatabaseEditorActionOf(which))
        run(kind);
}

bool Installed(DatabaseEditorAction which) { return bool(DatabaseEditorActionOf(which)); }

// What "Edycja danych... »" opens for a tab; none when its window is not part of the program.
std::function<void()> EditorOf(const DatabaseTab& tab, QWidget* parent)
{
    // The lambdas capture the tab by reference, so they rely on the DatabaseTabs entry staying in
    // place while the dialog lives.
    if (tab.persons)
        return [&tab] { OpenPersonBase(BaseOfTab(tab), tab.caption); };
    if (tab.kind == kBanksKind)
        return [parent] { OpenBankBase(parent); };
    if (tab.kind == kTaxOfficesKind)
        return [parent] { EditTaxOffices(parent); };
    // Kind 1 uses the journal window action; every other kind uses the transfers window action.
    const DatabaseEditorAction which =
        tab.kind == 1 ? DatabaseEditorAction::JournalWindow : DatabaseEditorAction::TransfersWindow;
    // An empty function makes Button disable "Edycja danych", as it does for a read-only tab or an
    // unregistered window.
    if (!tab.editable || !Installed(which))
        return {};
    return [which, kind = tab.kind] { RunAction(which, kind); };
}
}  // namespace

TeModulBazyDanych::TeModulBazyDanych(QWidget* parent) : QDialog(parent), tsBazy_(new QTabWidget)
{
    setObjectName("eModulBazyDanych");
    setWindowTitle("Wewnętrzne bazy danych");
    resize(900, 520);

    tsBazy_->setObjectName("tsBazy");
    // MakePage appends each tab's info label to info_, so label k belongs to tab k.
    for (const DatabaseTab& tab : DatabaseTabs())
        tsBazy_->addTab(MakePage(tab), tab.caption);

    auto* menuBar = new QMenuBar(this);
    QMenu* tools = menuBar->addMenu("Inne narzędzia...");
    QAction* move = tools->addAction("Przenieś bazy danych do jednego katalogu...", this, [this] {
        RunGuarded([this] {
            // A cancelled folder choice returns empty: nothing moves, but the descriptions are
            // refreshed anyway.
            const QString folder = Dialogs().ExistingFolder({"Wybierz katalog", ProgramFolder(), {}, {}});
            if (!folder.isEmpty())
                MoveBases(folder);
            RefreshDescriptions();
        });
    });
    move->setObjectName("mPrzenies");
    const std::pair<const char*, DatabaseEditorAction> dataSets[] = {
        {"Użyj innego zestawu danych...", DatabaseEditorAction::UseOtherDataSet},
        {"Wyłącz zestaw danych", DatabaseEditorAction::DisableDataSet},
        {"Użyj pustego zestawu danych...", DatabaseEditorAction::UseEmptyDataSet}};
    for (const auto& [caption, which] : dataSets) {
        // which = which copies the structured binding, since a lambda cannot capture the binding
        // by name before C++20.
        QAction* action = tools->addAction(QString::fromUtf8(caption), this, [this, which = which] {
            RunGuarded([which] { RunAction(which, 0); });
            // The refresh comes after the guarded call, so it runs whatever the action changed.
            RefreshDescriptions();
        });
        action->setEnabled(Installed(which));
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button("Kopie zapasowe... »", "bKopieZapasowe", [this] {
                          // accept() hides this dialog first, so the backup options are not shown
                          // over it.
                          accept();
                          RunAction(DatabaseEditorAction::BackupOptions, 0);
                      }, Installed(DatabaseEditorAction::BackupOptions)));
    bottom->addWidget(Button("Zrób kopię zapasową", "bZrobKopie", [] { RunAction(DatabaseEditorAction::MakeBackup, 0); },
                             Installed(DatabaseEditorAction::MakeBackup)));
    bottom->addStretch(1);
    bottom->addWidget(ButtonBox({{Button("Zamknij", "bZamknij", [this] { accept(); }), QDialogButtonBox::AcceptRole}}));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(tsBazy_, 1);
    layout->addLayout(bottom);
    RefreshDescriptions();
}

QPushButton* TeModulBazyDanych::Button(const QString& caption, const QString& name, std::function<void()> action,
                                       bool enabled)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Enabled only when the flag is true and the function is non-empty; an empty EditorOf result
    // disables its button.
    button->setEnabled(enabled && action);
    // The action is captured by value, so the button keeps its own copy after this call returns.
    connect(button, &QPushButton::clicked, this, [this, action] {
        RunGuarded(action);
        RefreshDescriptions();
    });
    return button;
}

QWidget* TeModulBazyDanych::MakePage(const DatabaseTab& tab)
{
    auto* page = new QWidget;
    page->setObjectName(tab.objectName);
    auto* description = new QLabel(tab.description.trimmed());
    QFont bold = description->font();
    bold.setBold(true);
    // The description is bold and 15% larger than the label's default font.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    description->setFont(bold);
    description->setWordWrap(true);
    auto* info = new QLabel;
    info->setObjectName("lbOpis");
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Appended once per MakePage call; the constructor calls it in tab order, keeping info_ and
    // the tabs aligned.
    info_ << info;

    // Edit, export, clear, merge and both add-from buttons need the tab's base to be open when the
    // page is built.
    const bool open = BaseOfTab(tab) != nullptr;
    auto* actions = new QVBoxLayout;
    actions->addWidget(Button("Edycja danych... »", "bEdycja", EditorOf(tab, this), open));
    if (tab.persons)
        actions->addWidget(Button("Z pliku DBF... »", "bDbf", [kind = tab.kind] {
                                      RunAction(DatabaseEditorAction::DbfImport, kind);
                                  }, Installed(DatabaseEditorAction::DbfImport)));
    actions->addWidget(Button("Do pliku tekstowego... »", "bEksport", [&tab] { ExportBaseOfTab(tab); }, open));
    if (!tab.clearCaption.isEmpty())
        actions->addWidget(Button("Wyczyść bazę danych...", "bWyczysc", [&tab] { ClearBaseOfTab(tab); }, open));
    if (tab.persons) {
        const bool users = tab.kind == kUsersKind;
        actions->addWidget(Button("Z Dziennika dokumentów...", "bZDziennika", [&tab, users] {
                                      // BaseOfTab is dereferenced at click time; the button was
                                      // enabled only if the base was open when the page was built.
                                      AddPersonsFrom(PersonsOfJournal(users), *BaseOfTab(tab), users);
                                  }, open && HasJournalPersonsSource()));
        // Looked up once to set the button's enabled state; the click looks the source up again
        // and does nothing if it is gone.
        tZunList* other = users ? ContractorsBase() : UsersBase();
        actions->addWidget(Button(users ? "Z listy kontrahentów..." : "Z listy użytkowników...", "bZListy",
                                  [&tab, users] {
                                      tZunList* source = users ? ContractorsBase() : UsersBase();
                                      if (source)
                                          AddPersonsFrom(PersonsOfBase(*source), *BaseOfTab(tab), users);
                                  }, open && other));
    }
    if (!tab.foreignText.isEmpty()) {
        tZunList* base = BaseOfTab(tab);
        // The file name comes from the base's own file, or from the kind's default when the base
        // is not loaded or has no file; it appears in both caption and tooltip.
        const QString name = base && !base->FileName.isEmpty() ? QFileInfo(base->FileName).fileName()
                                                               : DefaultFileNameOfKind(tab.kind);
        QPushButton* merge = Button("Z innego pliku " + name + "... »", "bScal", [&tab] { MergeChosenFile(tab); }, open);
        merge->setToolTip("Dodaje pozycje z innej kopii pliku " + name + ", pomijając duplikaty." +
                          (CanMergeFromCabinets() ? QString("\nMożna też wskazać kopię zapasową (zunkopia*.zun, *.cab).")
                                                  : QString()));
        actions->addWidget(merge);
    }
    if (tab.banks)
        actions->addWidget(Button("Aktualizuj z danych KIR SA...", "bKir", [] { ImportBanksFromChosenKirFile(); }));
    actions->addStretch(1);

    auto* layout = new QGridLayout(page);
    layout->addWidget(description, 0, 0);
    layout->addWidget(info, 1, 0);
    // Actions span both rows of column 1. Column 0 and row 1 stretch, so the info label takes the
    // spare space.
    layout->addLayout(actions, 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    return page;
}

void TeModulBazyDanych::RefreshDescriptions()
{
    const QList<DatabaseTab>& tabs = DatabaseTabs();
    // Bounded by both lists, in case the tabs and the labels differ in number.
    for (int k = 0; k < tabs.size() && k < info_.size(); ++k) {
        QString text;
        // Each tab's text is fetched separately through RunGuarded; text stays empty unless
        // TabInfoText returns.
        RunGuarded([&] { text = TabInfoText(tabs[k]); });
        // CRLF pairs become single line breaks for the label.
        info_[k]->setText(text.replace("\r\n", "\n"));
    }
}

void OpenDatabaseEditor(QWidget* parent)
{
    TeModulBazyDanych window(parent);
    window.exec();
}
