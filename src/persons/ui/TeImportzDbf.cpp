/*
 * A three-page import wizard: the first page takes a DBF file path and whether users or
 * contractors receive the data. The second shows up to 500 records of the opened table and maps
 * each target field to a source field, with text conversion options. The third shows the built
 * rows for hand editing and deleting. Next moves the wizard forward. It copies the widgets' state
 * into the shared import_ object and calls its OpenTable, RequireChoice, BuildRows and Finish in
 * page order. Back only steps the page index down. ImportPersonsFromDbf runs the wizard modally
 * and, when it is accepted, shows the target base and saves all bases.
 */
#include "persons/ui/TeImportzDbf.h"

#include "text/ui/ButtonBox.h"
#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Records shown on the fields page: enough to recognise the table.
constexpr int kShownRecords = 500;

// Turns the wizard's own mark-up into rich text and wraps it, so long bold captions fit the page
// width.
QLabel* MarkupCaption(const QString& markup)
{
    auto* label = new QLabel(MarkupToRichText(markup));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // With auto-default off, a focused button never takes Enter, so Enter reaches bDalej_, the one
    // default button.
    button->setAutoDefault(false);
    return button;
}

// Tables select whole rows, show no row-number header and stretch the last column to the table's
// width.
QTableWidget* Table(const char* name)
{
    auto* table = new QTableWidget;
    table->setObjectName(name);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}
}  // namespace

TeImportzDbf::TeImportzDbf(int targetKind, QWidget* parent)
    : QDialog(parent),
      tabs_(new QTabBar),
      pages_(new QStackedWidget),
      ePlik_(new QLineEdit),
      rbUzytkownicy_(new QRadioButton),
      rbKontrahenci_(new QRadioButton),
      sgTabela_(Table("sgTabela")),
      cbDos_(new QCheckBox("przekształć polskie litery z DOS (CP 852) na Windows (CP 1250)")),
      cbMazovia_(new QCheckBox("stary DOS (Mazovia)")),
      cbLitery_(new QCheckBox("duże/małe litery")),
      sgDane_(Table("sgDane")),
      bWstecz_(Button("<< &Wstecz", "bWstecz")),
      bDalej_(Button("&Dalej >", "bDalej")),
      bAnuluj_(Button("Anuluj", "bAnuluj"))
{
    setObjectName("eImportzDbf");
    setWindowTitle("Import bazy z DBF");
    resize(900, 600);
    // Only a starting value: Next on page 0 overwrites it from whichever radio button is checked.
    import_.targetKind = targetKind;

    // The tab strip only shows where the user is.
    tabs_->setObjectName("tsStrony");
    for (const char* tab : {" Baza ", " Pola ", " Treść "})
        tabs_->addTab(tab);
    // Disabled so that clicking a tab cannot change the page; UpdateButtons keeps its index in
    // step with pages_.
    tabs_->setEnabled(false);

    // Page " Baza ".
    auto* baza = new QWidget;
    auto* bazaLayout = new QVBoxLayout(baza);
    bazaLayout->addWidget(MarkupCaption("<b>Wybierz bazę danych</b>"));
    bazaLayout->addWidget(new QLabel("Wybierz zewnętrzną bazę danych, z której chcesz importować dane:"));
    ePlik_->setObjectName("ePlik");
    auto* bPlik = Button("...", "bPlik");
    connect(bPlik, &QPushButton::clicked, this, [this] {
        // The dialog opens at the current path; an empty result, as from cancelling, leaves the
        // path as it was.
        const QString file = Dialogs().OpenFileName({"Wybierz bazę danych", {}, ePlik_->text(), "Pliki dbf (*.dbf)"});
        if (!file.isEmpty())
            ePlik_->setText(file);
    });
    auto* plikRow = new QHBoxLayout;
    plikRow->addWidget(ePlik_);
    plikRow->addWidget(bPlik);
    bazaLayout->addLayout(plikRow);
    bazaLayout->addSpacing(16);
    bazaLayout->addWidget(new QLabel("Do której z podręcznych baz skopiować dane?"));
    const auto radio = [](QRadioButton* rb, const char* name, const QString& markup) {
        rb->setObjectName(name);
        auto* row = new QHBoxLayout;
        row->addWidget(rb);
        auto* caption = MarkupCaption(markup);
        caption->setBuddy(rb);
        row->addWidget(caption, 1);
        return row;
    };
    bazaLayout->addLayout(radio(rbUzytkownicy_, "rbUzytkownicy", "do bazy <b>użytkowników</b> czyli wystawców dokumentów"));
    bazaLayout->addLayout(radio(rbKontrahenci_, "rbKontrahenci", "do bazy <b>kontrahentów</b> czyli odbiorców dokumentów"));
    (targetKind == kUsersKind ? rbUzytkownicy_ : rbKontrahenci_)->setChecked(true);
    bazaLayout->addStretch();

    // Page " Pola ".
    auto* pola = new QWidget;
    auto* polaLayout = new QVBoxLayout(pola);
    polaLayout->addWidget(MarkupCaption("<b>Wybierz pola, które chcesz importować</b>"));
    sgTabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    polaLayout->addWidget(sgTabela_, 1);
    polaLayout->addWidget(new QLabel("   Z których pól bazy danych kopiować dane?"));
    auto* form = new QFormLayout;
    // One combo per DbfMappings entry, named cbPole1 onwards; their items are filled only in
    // EnterFieldsPage, once the table's fields are known.
    for (int i = 0; i < kDbfMappingCount; ++i) {
        cbPola_[i] = new QComboBox;
        cbPola_[i]->setObjectName(QString("cbPole%1").arg(i + 1));
        form->addRow(QString::fromUtf8(DbfMappings()[i].caption), cbPola_[i]);
    }
    auto* options = new QVBoxLayout;
    cbDos_->setObjectName("cbDos");
    cbMazovia_->setObjectName("cbMazovia");
    cbLitery_->setObjectName("cbLitery");
    options->addWidget(cbDos_);
    options->addWidget(cbMazovia_);
    options->addWidget(cbLitery_);
    options->addStretch();
    auto* below = new QHBoxLayout;
    below->addLayout(form, 1);
    below->addLayout(options, 1);
    polaLayout->addLayout(below);

    // Page " Treść ".
    auto* tresc = new QWidget;
    auto* trescLayout = new QVBoxLayout(tresc);
    trescLayout->addWidget(MarkupCaption("<b>Sprawdź importowane dane, nanieś poprawki</b>"));
    trescLayout->addWidget(new QLabel("Usuń te wiersze, których nie chcesz importować. Możesz poprawić ręcznie drobne "
                                      "błędy. Albo cofnij się i zmień ustawienia importu."));
    QStringList headers{"lp"};
    for (const DbfMapping& m : DbfMappings())
        headers << QString::fromUtf8(m.caption).chopped(1);
    sgDane_->setColumnCount(int(headers.size()));
    sgDane_->setHorizontalHeaderLabels(headers);
    trescLayout->addWidget(sgDane_, 1);
    auto* bUsun = Button("&Usuń zaznaczone wiersze", "bUsun");
    connect(bUsun, &QPushButton::clicked, this, [this] {
        QList<int> rows;
        for (const QModelIndex& index : sgDane_->selectionModel()->selectedRows())
            rows << index.row();
        // Removing from the highest row down keeps the other indices valid: with rows 2 and 5
        // selected, removing 2 first would move row 5 to 4.
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
            sgDane_->removeRow(row);
    });
    // Delete on the data table runs the same removal as the button.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, sgDane_);
    connect(deleteKey, &QShortcut::activated, bUsun, &QPushButton::click);
    trescLayout->addWidget(bUsun, 0, Qt::AlignLeft);

    pages_->addWidget(baza);
    pages_->addWidget(pola);
    pages_->addWidget(tresc);

    auto* buttons = ButtonBox({{bWstecz_, QDialogButtonBox::ActionRole},
                               {bDalej_, QDialogButtonBox::ActionRole},
                               {bAnuluj_, QDialogButtonBox::RejectRole}});
    bDalej_->setDefault(true);
    // Only Next goes through RunGuarded; it is the step that opens the file and builds rows, and
    // EnterReviewPage rethrows what BuildRows throws.
    connect(bDalej_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Next(); }); });
    connect(bWstecz_, &QPushButton::clicked, this, [this] { Back(); });
    connect(bAnuluj_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    // Puts the first page's state in place: Back disabled and Next captioned "Dalej".
    UpdateButtons();
}

// The stacked widget's index is the wizard's only record of its page: 0 base, 1 fields, 2 review.
int TeImportzDbf::Page() const { return pages_->currentIndex(); }

void TeImportzDbf::UpdateButtons()
{
    tabs_->setCurrentIndex(Page());
    bWstecz_->setEnabled(Page() > 0);
    // On the last page Next calls Finish, so its caption becomes the import command.
    bDalej_->setText(Page() == 2 ? "&Importuj!" : "&Dalej >");
}

void TeImportzDbf::SetNavigationEnabled(bool enabled)
{
    // Back stays disabled on page 0 even when navigation is enabled again.
    bWstecz_->setEnabled(enabled && Page() > 0);
    bDalej_->setEnabled(enabled);
    bAnuluj_->setEnabled(enabled);
}

void TeImportzDbf::Next()
{
    switch (Page()) {
    case 0:
        // File and target are stored in import_ before OpenTable is called; if OpenTable throws,
        // the page switch below is skipped and the wizard stays on page 0.
        import_.file = ePlik_->text().trimmed();
        import_.targetKind = rbUzytkownicy_->isChecked() ? kUsersKind : kContractorsKind;
        import_.OpenTable();
        pages_->setCurrentIndex(1);
        EnterFieldsPage();
        break;
    case 1:
        for (int i = 0; i < kDbfMappingCount; ++i)
            import_.choices[i] = std::max(0, cbPola_[i]->currentIndex());
        import_.conversion = {cbDos_->isChecked(), cbMazovia_->isChecked(), cbLitery_->isChecked()};
        // If RequireChoice throws, EnterReviewPage is not reached and the wizard stays on page 1.
        import_.RequireChoice();
        EnterReviewPage();
        break;
    default:
        Finish();
        // Returns without UpdateButtons, since Finish has already accepted the dialog.
        return;
    }
    UpdateButtons();
}

void TeImportzDbf::Back()
{
    // Nothing is reset on the way back. Next from page 0 refills the combos from import_.choices,
    // so combo changes not yet taken by Next on page 1 are dropped.
    if (Page() > 0)
        pages_->setCurrentIndex(Page() - 1);
    UpdateButtons();
}

void TeImportzDbf::EnterFieldsPage()
{
    // Entry 0 of the list is not a field; entry k + 1 names the table's field k, which is why the
    // headers below use entries.mid(1).
    const DbfContents& table = import_.Table();
    const QStringList entries = import_.ChoiceEntries();
    for (int i = 0; i < kDbfMappingCount; ++i) {
        cbPola_[i]->clear();
        cbPola_[i]->addItems(entries);
        cbPola_[i]->setCurrentIndex(import_.choices[i]);
    }
    // clear drops the previous table's items and headers before the new column count is set.
    sgTabela_->clear();
    sgTabela_->setColumnCount(int(table.fields.size()));
    sgTabela_->setHorizontalHeaderLabels(entries.mid(1));
    // At most kShownRecords rows: a table of 12000 records shows 500, one of 30 shows all 30.
    const int shown = int(std::min<qsizetype>(table.records.size(), kShownRecords));
    sgTabela_->setRowCount(shown);
    for (int r = 0; r < shown; ++r)
        for (int f = 0; f < table.fields.size(); ++f)
            sgTabela_->setItem(r, f, new QTableWidgetItem(ConvertDbfValue(table.records[r][f], {})));
}

void TeImportzDbf::EnterReviewPage()
{
    // The rows are built with the window responding; nothing may move the wizard meanwhile.
    SetNavigationEnabled(false);
    QList<DbfRow> rows;
    try {
        // The progress callback ignores both numbers and only processes pending non-input events,
        // so the window repaints while its buttons are off.
        rows = import_.BuildRows([](int, int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    } catch (...) {
        SetNavigationEnabled(true);
        pages_->setCurrentIndex(0);  // an empty table: back to the first page
        UpdateButtons();
        // Rethrows only after the buttons are back on and the page is reset, so the wizard stays
        // usable whatever the caller does with the exception.
        throw;
    }
    SetNavigationEnabled(true);
    // Every cell is set anew, so hand edits from an earlier visit to this page are replaced.
    sgDane_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        // The number column is read-only and ReviewRows skips it. Numbers are not renumbered after
        // deletions.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        sgDane_->setItem(r, 0, number);
        for (int i = 0; i < kDbfMappingCount; ++i)
            sgDane_->setItem(r, i + 1, new QTableWidgetItem(rows[r][i]));
    }
    sgDane_->resizeColumnsToContents();
    // The page changes only once all rows are in place, so a failure never leaves a half-filled
    // review page showing.
    pages_->setCurrentIndex(2);
}

QList<DbfRow> TeImportzDbf::ReviewRows() const
{
    QList<DbfRow> rows;
    for (int r = 0; r < sgDane_->rowCount(); ++r) {
        DbfRow row;
        for (int i = 0; i < kDbfMappingCount; ++i)
            row[i] = sgDane_->item(r, i + 1) ? sgDane_->item(r, i + 1)->text() : QString();
        rows << row;
    }
    return rows;
}

void TeImportzDbf::Finish()
{
    // Finish receives the rows as the user left them; its count is kept for ImportedCount and
    // reported before the dialog closes.
    imported_ = import_.Finish(ReviewRows());
    Warn("Ilość zaimportowanych danych: " + QString::number(imported_));
    accept();
}

bool ImportPersonsFromDbf(int targetKind, QWidget* parent)
{
    TeImportzDbf wizard(targetKind, parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    // Read after exec, since page 0 may have switched the target from the one passed in.
    const int kind = wizard.Import().targetKind;
    // The base window opens only when CanOpenPersonBase allows it; the bases are saved either way.
    if (CanOpenPersonBase())
        OpenPersonBaseWindow(wizard.Import().TargetBase(), kind == kUsersKind ? "Użytkownicy" : "Kontrahenci");
    SaveAllBases();
    return true;
}
