#include "payments/ui/TeNowaZbiorowka.h"

#include "text/ui/ButtonBox.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "printing/ui/PrintWindows.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Formik\\NowyPrzelew");
enum { kPayerPage, kPlanPage, kListPage, kPrintPage, kPageCount };

QLabel* Wrapped(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QCheckBox* Box(const QString& caption, const char* name, bool on)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}
}  // namespace

TeNowaZbiorowka::TeNowaZbiorowka(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeNowaZbiorowka");
    setWindowTitle("Nowa zbiorówka");
    resize(760, 520);

    tree_ = new QListWidget;
    tree_->addItems({"Dane zleceniodawcy przelewów, data zbiorówki", "Przelewy zaplanowane na dany dzień",
                     "Data zbiorówki i zlecający", "Drukuj zbiorówkę"});
    tree_->setMaximumWidth(230);
    tree_->setWordWrap(true);
    tree_->setEnabled(false);  // shows where the user is; pages change with the buttons
    pages_ = new QStackedWidget;

    // "Kto, kiedy?"
    auto* payerPage = new QWidget;
    auto* payerLayout = new QVBoxLayout(payerPage);
    auto* payerBox = new QGroupBox("   Zleceniodawca przelewów");
    auto* payerForm = new QFormLayout(payerBox);
    cbUser_ = new QComboBox;
    cbUser_->setObjectName("cbUser");
    cbUser_->setMinimumContentsLength(30);
    auto* edycja = new QPushButton("Edycja bazy...");
    edycja->setAutoDefault(false);
    edycja->setEnabled(CanOpenPersonBase());
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(cbUser_, 1);
    userRow->addWidget(edycja);
    payerForm->addRow(userRow);
    lbKonto_ = new QLabel;
    lbKonto_->setObjectName("lbKonto");
    lbBank_ = new QLabel;
    for (QLabel* data : {lbKonto_, lbBank_})
        data->setWordWrap(true);  // a long bank name wraps instead of widening the window
    payerForm->addRow("numer konta:", lbKonto_);
    payerForm->addRow("bank:", lbBank_);
    payerLayout->addWidget(payerBox);
    auto* dateBox = new QGroupBox("   Data zbiorówki");
    auto* dateLayout = new QVBoxLayout(dateBox);
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName("deData");
    calendar_->setSelectedDate(Today());
    cbDrukujDate_ = Box("Drukuj datę na dokumencie...", "cbDrukujDate", true);
    dateLayout->addWidget(calendar_);
    dateLayout->addWidget(cbDrukujDate_);
    payerLayout->addWidget(dateBox);
    pages_->addWidget(payerPage);

    // " Plan "
    auto* planPage = new QWidget;
    auto* planLayout = new QVBoxLayout(planPage);
    planLayout->addWidget(Wrapped("Zaznacz poniżej już drukowane przelewy, które chcesz dodać do zbiorówki. Przelewy "
                                  "pochodzą z Dziennika dokumentów."));
    lista_ = new QListWidget;
    lista_->setObjectName("lbPrzelewy");
    planLayout->addWidget(lista_, 1);
    auto* wybierz = new QPushButton("   Wybierz przelewy");
    wybierz->setAutoDefault(false);
    auto* menu = new QMenu(wybierz);
    menu->addAction("Zaznacz wszystkie", this, [this] { SetAllChecked(true); });
    menu->addAction("Odznacz wszystkie", this, [this] { SetAllChecked(false); });
    wybierz->setMenu(menu);
    planLayout->addWidget(wybierz, 0, Qt::AlignLeft);
    cbTylko7dni_ = Box("pokaż tylko przelewy z ostatniego tygodnia", "cbTylko7dni",
                       ReadSettingBool(kSection, "cbTylko7dni.Checked", true));
    cbTylkoSwieze_ = Box("pokaż tylko te przelewy, których jeszcze nie było na zbiorówce", "cbTylkoSwieze",
                         ReadSettingBool(kSection, "cbTylkoSwieze.Checked", true));
    cbKontatEz_ = Box("podawaj na zbiorówce numery rachunków", "cbKontatEz",
                      ReadSettingBool(kSection, "cbKontatEz.Checked", true));
    for (QCheckBox* box : {cbTylko7dni_, cbTylkoSwieze_, cbKontatEz_}) {
        planLayout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { BuildCandidates(); });
    }
    pages_->addWidget(planPage);

    // " Zbiorówka "
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(Wrapped("Dopisz kwoty przelewów nie ujętych w Dzienniku dokumentów lub zmień w inny sposób "
                                  "treść zbiorówki."));
    memo_ = new QPlainTextEdit;
    memo_->setObjectName("mZbiorowka");
    listLayout->addWidget(memo_, 1);
    lbSuma_ = new QLabel;
    lbSuma_->setObjectName("lbSuma");
    listLayout->addWidget(lbSuma_);
    pages_->addWidget(listPage);

    // " Drukuj "
    auto* printPage = new QWidget;
    auto* printLayout = new QVBoxLayout(printPage);
    auto* prepBox = new QGroupBox("   Przygotowanie dokumentu");
    auto* prepLayout = new QVBoxLayout(prepBox);
    prepLayout->addWidget(new QLabel("treść tekstu przewodniego:"));
    mTekstZbiorowki_ = new QLineEdit(ReadSetting(kSection, "mTekstZbiorowki.Text", DefaultBulkLeadText()));
    mTekstZbiorowki_->setObjectName("mTekstZbiorowki");
    prepLayout->addWidget(mTekstZbiorowki_);
    cbZapamietaj_ = Box("zapamiętaj, które przelewy były już na zbiorówce", "cbZapamietaj", true);
    prepLayout->addWidget(cbZapamietaj_);
    auto* opcje = new QPushButton("Dodatkowe opcje wydruków...");
    opcje->setAutoDefault(false);
    connect(opcje, &QPushButton::clicked, this, [] { RunGuarded([] { ShowPrintSettingsHub(); }); });
    prepLayout->addWidget(opcje, 0, Qt::AlignLeft);
    printLayout->addWidget(prepBox);
    printLayout->addStretch();
    pages_->addWidget(printPage);

    auto* anuluj = new QPushButton("Anuluj");
    anuluj->setObjectName("bAnuluj");
    anuluj->setAutoDefault(false);
    bDalej_ = new QPushButton("&Dalej >");
    bDalej_->setObjectName("bDalej");
    bDalej_->setDefault(true);
    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addWidget(ButtonBox({{bDalej_, QDialogButtonBox::ActionRole}, {anuluj, QDialogButtonBox::RejectRole}}));
    auto* main = new QHBoxLayout(this);
    main->addWidget(tree_);
    main->addLayout(right, 1);

    connect(anuluj, &QPushButton::clicked, this, [this] { Back(); });
    connect(bDalej_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Next(); }); });
    connect(cbUser_, &QComboBox::currentIndexChanged, this, [this] { ShowPayer(); });
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { ShowSum(); });
    connect(edycja, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            OpenPersonBaseWindow(UsersBase(), "Baza użytkowników");
            SaveAllBases();
            FillPersonList(cbUser_, UsersBase(), false);
        });
    });
    connect(new QShortcut(QKeySequence("Ctrl+Tab"), this), &QShortcut::activated, this,
            [this] { RunGuarded([this] { Next(); }); });
    connect(new QShortcut(QKeySequence("Ctrl+Shift+Tab"), this), &QShortcut::activated, this, [this] {
        if (Page() > 0)
            Back();
    });

    FillPersonList(cbUser_, UsersBase(), true);
    ShowPayer();
    ShowSum();
    GoTo(kPayerPage);
}

int TeNowaZbiorowka::Page() const { return pages_->currentIndex(); }

void TeNowaZbiorowka::GoTo(int page)
{
    pages_->setCurrentIndex(page);
    tree_->setCurrentRow(page);
}

void TeNowaZbiorowka::ShowPayer()
{
    tZunItem* payer = SelectedPerson(cbUser_);
    const TDane d = payer ? DaneOf(*payer) : TDane();
    lbKonto_->setText(d.Konto);
    lbBank_->setText(d.Bank);
}

void TeNowaZbiorowka::BuildCandidates()
{
    BulkListOptions options;
    options.date = DayNumber(calendar_->selectedDate());
    options.lastWeekOnly = cbTylko7dni_->isChecked();
    options.notYetListed = cbTylkoSwieze_->isChecked();
    options.withAccounts = cbKontatEz_->isChecked();
    bool truncated = false;
    candidates_ = BulkListCandidates(options, &truncated);
    lista_->clear();
    for (int i = 0; i < candidates_.size(); ++i) {
        const TDziennikItem& entry = *candidates_[i].entry;
        auto* item = new QListWidgetItem(candidates_[i].line + "   —   " + entry.Recipient.Nazwa + ", " +
                                         entry.Title().simplified());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, i);
        lista_->addItem(item);
    }
    if (truncated && !toldTooMany_) {
        toldTooMany_ = true;
        WarnKeyed("Za dużo przelewów! Wybrałem tylko 350 ostatnich.\r\nZaznacz stare przelewy w Dzienniku dokumentów jako "
                  "już drukowane na zbiorówce, żeby się tu nie plątały.",
                  "TYlko350na zbior");
    }
}

void TeNowaZbiorowka::SetAllChecked(bool on)
{
    for (int i = 0; i < lista_->count(); ++i)
        lista_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QString TeNowaZbiorowka::ListText() const { return memo_->toPlainText(); }

void TeNowaZbiorowka::FillListText()
{
    QStringList lines;
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->checkState() == Qt::Checked)
            lines << candidates_[lista_->item(i)->data(Qt::UserRole).toInt()].line;
    memo_->setPlainText(lines.join('\n'));
}

void TeNowaZbiorowka::ShowSum() { lbSuma_->setText(MarkupToRichText(BulkListSumLabel(memo_->toPlainText()))); }

void TeNowaZbiorowka::LeavePayerPage()
{
    if (!SelectedPerson(cbUser_))
        RaiseUserError("Musisz podać nazwę dłużnika!\r\nDłużnik to ten, kto składa przelew - czyli płaci.");
    BuildCandidates();
    if (candidates_.isEmpty() && cbTylkoSwieze_->isChecked()) {
        cbTylkoSwieze_->setChecked(false);
        BuildCandidates();
    }
}

void TeNowaZbiorowka::Next()
{
    switch (Page()) {
    case kPayerPage: LeavePayerPage(); break;
    case kPlanPage: FillListText(); break;
    case kListPage: break;
    default: Complete(); return;
    }
    GoTo(Page() + 1);
}

void TeNowaZbiorowka::Back()
{
    if (Page() == kPayerPage)
        reject();
    else
        GoTo(Page() - 1);
}

void TeNowaZbiorowka::Complete()
{
    BulkListJob job;
    job.payer = DaneOf(*SelectedPerson(cbUser_));
    job.date = DayNumber(calendar_->selectedDate());
    job.printDate = cbDrukujDate_->isChecked();
    job.listText = memo_->toPlainText();
    job.leadText = mTekstZbiorowki_->text();
    job.markListed = cbZapamietaj_->isChecked();
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->checkState() == Qt::Checked)
            job.listed << candidates_[lista_->item(i)->data(Qt::UserRole).toInt()].entry;
    if (CompleteBulkList(job))
        accept();
}

void TeNowaZbiorowka::done(int result)
{
    WriteSetting(kSection, "mTekstZbiorowki.Text", mTekstZbiorowki_->text());
    WriteSettingBool(kSection, "cbKontatEz.Checked", cbKontatEz_->isChecked());
    WriteSettingBool(kSection, "cbTylko7dni.Checked", cbTylko7dni_->isChecked());
    WriteSettingBool(kSection, "cbTylkoSwieze.Checked", cbTylkoSwieze_->isChecked());
    QDialog::done(result);
}

bool OpenNewBulkList()
{
    TeNowaZbiorowka wizard;
    return wizard.exec() == QDialog::Accepted;
}
