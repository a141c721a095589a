#include "forms/ui/TeNowyPrzelew.h"

#include "text/ui/ButtonBox.h"
#include "forms/FormTexts.h"
#include "forms/PrintDispatcher.h"
#include "forms/TransferChecks.h"
#include "forms/ui/TransferPartyPage.h"
#include "forms/ui/TeZamowFormularze.h"
#include "payments/Journal.h"
#include "payments/TransferTitles.h"
#include "payments/ui/JournalFields.h"
#include "persons/Banks.h"
#include "persons/PersonBases.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "printing/PrintJob.h"
#include "printing/ui/PrintWindows.h"
#include "printing/PrintSettings.h"
#include "storage/ZunItem.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Formik\\NowyPrzelew");
enum Page { kFormPage, kPayerPage, kRecipientPage, kPaymentPage };
// The plain-paper forms in the order of their choices.
enum PlainForm { kPlainOldText, kPlainPostal, kPlainStandard, kPlainSimplified, kPlainPN, kPlainFormCount };

// Radio buttons show plain text: the captions' bold parts and small notes lose their mark-up.
QRadioButton* Radio(const QString& name, const QString& html, QWidget* parent, bool enabled = true)
{
    QString text = html;
    text.replace("<br>", "\n");
    text.remove(QRegularExpression("<[^>]*>"));
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setEnabled(enabled);
    return r;
}

QCheckBox* Check(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}
}  // namespace

TeNowyPrzelew::TeNowyPrzelew(const NewTransferPrefill* prefill, QWidget* parent) : QDialog(parent)
{
    setObjectName("TeNowyPrzelew");
    setWindowTitle("Nowy przelew");
    pages_ = new QTabWidget(this);
    pages_->setObjectName("nbStrony");
    tree_ = new QListWidget(this);
    tree_->setObjectName("tvStrony");
    tree_->addItems({"Wybór formularza", "Nadawca przelewu", "Odbiorca przelewu", "Kwota i data"});
    // As wide as its longest step in the font of the screen it is on: never a cut step name.
    tree_->setFixedWidth(tree_->sizeHintForColumn(0) + 2 * tree_->frameWidth() + 2 * tree_->spacing() + 8);

    payer_ = new TransferPartyPage(TransferParty::Payer, pages_);
    recipient_ = new TransferPartyPage(TransferParty::Recipient, pages_);
    pages_->addTab(FormPage(), "Formularz");
    pages_->addTab(payer_, "Kto płaci?");
    pages_->addTab(recipient_, "Komu?");
    pages_->addTab(PaymentPage(), "Przelew");
    connect(payer_, &TransferPartyPage::BaseChanged, this, [this] { recipient_->Refill(recipient_->ChosenPerson()); });
    connect(recipient_, &TransferPartyPage::BaseChanged, this, [this] { payer_->Refill(payer_->ChosenPerson()); });
    connect(tree_, &QListWidget::currentRowChanged, pages_, &QTabWidget::setCurrentIndex);
    // Ctrl+Tab and Ctrl+Shift+Tab switch to the next and the previous page from any field.
    connect(new QShortcut(QKeySequence("Ctrl+Tab"), this), &QShortcut::activated, this,
            [this] { pages_->setCurrentIndex((pages_->currentIndex() + 1) % pages_->count()); });
    connect(new QShortcut(QKeySequence("Ctrl+Shift+Tab"), this), &QShortcut::activated, this,
            [this] { pages_->setCurrentIndex((pages_->currentIndex() + pages_->count() - 1) % pages_->count()); });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { tree_->setCurrentRow(page); });

    next_ = new QPushButton("&Dalej >", this);
    next_->setObjectName("bDalej");
    next_->setDefault(true);
    auto* cancel = new QPushButton("Anuluj", this);
    cancel->setObjectName("bAnuluj");
    connect(next_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Next(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { Back(); });
    auto* body = new QHBoxLayout;
    body->addWidget(tree_);
    body->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(ButtonBox({{next_, QDialogButtonBox::ActionRole}, {cancel, QDialogButtonBox::RejectRole}}));

    // Opening: today, the bases' current persons, then the remembered values; a prefilled wizard
    // takes its values over them and remembers nothing.
    date_->setSelectedDate(Today());
    payer_->Refill(nullptr);
    recipient_->Refill(nullptr);
    if (tZunItem* u = CurrentUser())
        payer_->SetFields(DaneOf(*u));
    if (tZunItem* c = CurrentContractor())
        recipient_->SetFields(DaneOf(*c));
    Recall();
    if (CurrentPrintSettings().formsByDefault)
        preprinted_->setChecked(true);
    if (prefill) {
        prefilled_ = true;
        remember_ = false;
        if (prefill->payer) {
            payer_->Refill(prefill->payer);
            payer_->SetFields(DaneOf(*prefill->payer));
        }
        if (prefill->recipient) {
            recipient_->Refill(prefill->recipient);
            TDane r = DaneOf(*prefill->recipient);
            r.Bank = BankOfAccount(r.Konto);
            recipient_->SetFields(r);
        }
        if (!prefill->title.isEmpty())
            title_->setText(prefill->title);
        if (!prefill->amount.IsZero())
            amount_->SetAmount(prefill->amount);
        if (prefill->date != 0)
            date_->setSelectedDate(DateOfValue(prefill->date));
    }
    pages_->setCurrentIndex(kFormPage);
    tree_->setCurrentRow(kFormPage);
    Refresh();
    resize(760, 520);
}

TeNowyPrzelew::~TeNowyPrzelew() = default;

QWidget* TeNowyPrzelew::FormPage()
{
    auto* page = new QWidget(pages_);
    plainPaper_ = Radio("rbCzystaKartka",
                        "<b>wydruk na czystej kartce formatu A4</b><br><small>nie zalecany, niezgodny z Polską "
                        "Normą</small>",
                        page);
    preprinted_ = Radio("rbFormularz", "<b>wydruk na gotowym formularzu</b>", page);
    auto* choice = new QButtonGroup(page);
    choice->addButton(plainPaper_);
    choice->addButton(preprinted_);
    preprinted_->setChecked(true);

    // Each choice shows its own list of forms; the plain-paper forms print through the dispatcher
    // like the pre-printed ones.
    auto* plain = new QGroupBox("na czystej kartce", page);
    auto* plainLayout = new QVBoxLayout(plain);
    const char* plainForms[kPlainFormCount][2] = {
        {"rbPrzelew", "<b>klasyczny druk czarno-biały</b> (stary wzór, cztery jednakowe odcinki)"},
        {"rbWplataPocztowa", "<b>druk wpłaty pocztowej</b> (cztery jednakowe odcinki, poziomo)"},
        {"rbNowyPrzelew", "<b>druk WP standardowy</b> (cztery odcinki, czerwone tło, drukarka kolorowa)"},
        {"rbNowyPrzelewNASK", "<b>druk WP uproszczony</b> (cztery odcinki, czarno-biały)"},
        {"rbNowyPrzelewPN", "<b>druk WP/PN ze skróconym potwierdzeniem</b> (dwa pełne i dwa skrócone odcinki)"},
    };
    for (const auto& f : plainForms) {
        plainForms_ << Radio(f[0], f[1], plain);
        plainLayout->addWidget(plainForms_.last());
    }
    plainForms_[kPlainPN]->setChecked(true);
    for (QRadioButton* r : plainForms_)
        connect(r, &QRadioButton::toggled, this, [this] { Refresh(); });

    auto* ready = new QGroupBox("na gotowym formularzu", page);
    auto* readyLayout = new QVBoxLayout(ready);
    rbPN_ = Radio("rbPN", "<b>O2: WP w pionie</b> (dwa pełne odcinki i skrócone potwierdzenia)", ready);
    rbWP_ = Radio("rbWP", "<b>O4: WP w poziomie</b> (cztery pełne odcinki)", ready);
    rbSkladanka_ = Radio("rbSkladanka", "<b>pojedynczy przelew na składance</b> (tylko drukarki igłowe)", ready);
    rbPN_->setChecked(true);
    for (QRadioButton* r : {rbPN_, rbWP_, rbSkladanka_}) {
        readyLayout->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { Refresh(); });
    }
    const auto showChoice = [plain, ready, this] {
        plain->setEnabled(plainPaper_->isChecked());
        ready->setEnabled(preprinted_->isChecked());
    };
    connect(plainPaper_, &QRadioButton::toggled, this, [this, showChoice] {
        showChoice();
        Refresh();
    });
    showChoice();
    auto* order = FormsOrderLink(page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(plainPaper_);
    layout->addWidget(plain);
    layout->addWidget(preprinted_);
    layout->addWidget(ready);
    layout->addWidget(order, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* TeNowyPrzelew::PaymentPage()
{
    auto* page = new QWidget(pages_);
    amount_ = new TzunAmountEdit("Kwota przelewu", page);
    amount_->setObjectName("ceKwota");
    amount_->SetNegativeAllowed(false);
    amount_->SetFramed(true);
    amount_->SetAmount(Money());
    amountWords_ = new QLabel("-", page);
    amountWords_->setObjectName("lbKwotaSlownie");
    amountWords_->setWordWrap(true);
    date_ = new QCalendarWidget(page);
    date_->setObjectName("deData");
    date_->setGridVisible(true);
    printDate_ = Check("cbDrukujDate", "Drukuj datę na dokumencie...", page);
    printAmount_ = Check("cbDrukujKwote", "Drukuj kwotę...", page);
    printTitle_ = Check("cbDrukujTytul", "Drukuj tytuł płatności...", page);
    printDate_->setChecked(true);
    printAmount_->setChecked(true);
    printTitle_->setChecked(true);
    title_ = new QLineEdit(page);
    title_->setObjectName("eTYtulem");
    previousTitles_ = new QToolButton(page);
    previousTitles_->setObjectName("bPoprzednioUzyte");
    previousTitles_->setText("poprzednio użyte");
    previousTitles_->setPopupMode(QToolButton::InstantPopup);
    previousTitles_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // never narrower than its text
    titlesMenu_ = new QMenu(previousTitles_);
    previousTitles_->setMenu(titlesMenu_);
    connect(titlesMenu_, &QMenu::aboutToShow, this, [this] { ShowPreviousTitles(); });
    printedTitle_ = new QLabel(page);
    printedTitle_->setObjectName("lbTytulemWydruk");
    cash_ = Radio("rbGotowkowy", "płatność gotówkowa", page);
    transfer_ = Radio("rbBezgotowkowy", "przelew bezgotówkowy", page);
    transfer_->setChecked(true);
    plan_ = Check("cbPlanuj", "tylko zaplanuj", page);
    addressOnTop_ = Check("cbAdresOdbiorcy", "adres odbiorcy na górnej części druku, na formularzu ogólnym skróconym",
                          page);
    videoTel_ = new QCheckBox(page);
    videoTel_->setObjectName("cbVideoTel");
    elixirO_ = new QCheckBox(page);
    elixirO_->setObjectName("cbElixirO");
    auto* videoTelLabel = new QLabel("nie drukuj, dopisz do pliku w formacie <b>VideoTel</b>", page);
    auto* elixirLabel = new QLabel("nie drukuj, dopisz do pliku w formacie <b>Elixir-O</b>", page);
    auto* options = new QPushButton("Dodatkowe opcje wydruków...", page);
    options->setObjectName("bOpcjeWydrukow");
    // The print settings, whose payment options decide how the title and the amount print.
    connect(options, &QPushButton::clicked, this, [this] {
        RunGuarded([] { ShowPrintSettingsHub(); });
        Refresh();
    });

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel("Kwota:", page), 0, 0);
    grid->addWidget(amount_, 0, 1);
    grid->addWidget(amountWords_, 1, 0, 1, 2);
    grid->addWidget(date_, 0, 2, 4, 1);
    grid->addWidget(printDate_, 2, 0, 1, 2);
    grid->addWidget(printAmount_, 3, 0, 1, 2);
    grid->addWidget(printTitle_, 4, 0, 1, 2);
    grid->addWidget(new QLabel("Tytułem:", page), 5, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(previousTitles_);
    grid->addLayout(titleRow, 5, 1, 1, 2);
    grid->addWidget(printedTitle_, 6, 1, 1, 2);
    grid->addWidget(cash_, 7, 0, 1, 2);
    grid->addWidget(transfer_, 8, 0, 1, 2);
    grid->addWidget(plan_, 7, 2);
    grid->addWidget(addressOnTop_, 9, 0, 1, 3);
    auto* videoRow = new QHBoxLayout;
    videoRow->addWidget(videoTel_);
    videoRow->addWidget(videoTelLabel, 1);
    auto* elixirRow = new QHBoxLayout;
    elixirRow->addWidget(elixirO_);
    elixirRow->addWidget(elixirLabel, 1);
    grid->addLayout(videoRow, 10, 0, 1, 3);
    grid->addLayout(elixirRow, 11, 0, 1, 3);
    grid->addWidget(options, 12, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(13, 1);
    grid->setColumnStretch(1, 1);

    for (QLineEdit* e : {static_cast<QLineEdit*>(amount_), title_})
        connect(e, &QLineEdit::returnPressed, e, [e] { e->nextInFocusChain()->setFocus(); });
    connect(amount_, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(title_, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(printAmount_, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(cash_, &QRadioButton::toggled, this, [this] { Refresh(); });
    return page;
}

int TeNowyPrzelew::ChosenKind() const
{
    if (plainPaper_->isChecked()) {
        // The old black-and-white form has a cash variant of its own.
        static constexpr int kKinds[kPlainFormCount] = {1, 4, 0, 29, 22};
        for (int i = 0; i < kPlainFormCount; ++i)
            if (plainForms_[i]->isChecked())
                return i == kPlainOldText && cash_->isChecked() ? 2 : kKinds[i];
        return 22;
    }
    if (rbWP_->isChecked())
        return 27;
    if (rbSkladanka_->isChecked())
        return 28;
    return 26;
}

TransferOrder TeNowyPrzelew::Order() const
{
    TransferOrder o;
    PaymentPrintData& p = o.payment;
    p.kind = ChosenKind();
    p.issuer = payer_->Fields();
    p.recipient = recipient_->Fields();
    p.title = title_->text().trimmed();
    p.printDate = printDate_->isChecked();
    p.printAmount = printAmount_->isChecked();
    p.date = DayNumber(date_->selectedDate());
    p.amount = amount_->Amount().value_or(Money());
    p.cash = cash_->isChecked();
    o.planOnly = plan_->isChecked();
    o.elixirO = elixirO_->isChecked();
    o.videoTel = videoTel_->isChecked();
    o.addressOnTop = addressOnTop_->isChecked() && addressOnTop_->isVisible();
    return o;
}

void TeNowyPrzelew::Refresh()
{
    const Money amount = amount_->Amount().value_or(Money());
    amountWords_->setText(printAmount_->isChecked() ? EscapeMarkup(WordsForKind(ChosenKind(), amount)) : "-");
    const TitleLines lines = SplitFormTitle(title_->text().trimmed());
    printedTitle_->setText((FormCase(lines.first, CurrentPrintSettings()) + "\n" +
                            FormCase(lines.second, CurrentPrintSettings())).trimmed());
    printedTitle_->setTextFormat(Qt::PlainText);
    addressOnTop_->setVisible(preprinted_->isChecked());
    // The postal deposit form is for cash only.
    plainForms_[kPlainPostal]->setEnabled(cash_->isChecked());
    if (!cash_->isChecked() && plainForms_[kPlainPostal]->isChecked())
        plainForms_[kPlainPN]->setChecked(true);
}

void TeNowyPrzelew::ShowPreviousTitles()
{
    if (!titlesMenu_->isEmpty())
        return;  // built once, when first opened
    for (const QString& t : PreviouslyUsedTitles(JournalBase())) {
        QAction* a = titlesMenu_->addAction(QString(t).replace('&', "&&"));
        connect(a, &QAction::triggered, this, [this, t] { title_->setText(t); });
    }
    if (titlesMenu_->isEmpty())
        titlesMenu_->addAction("(brak)")->setEnabled(false);
}

bool TeNowyPrzelew::LeavePage(int page)
{
    if (page == kPayerPage && payer_->Name().isEmpty())
        RaiseUserError("Musisz podać nazwę dłużnika!\r\nDłużnik to ten, kto składa przelew - czyli płaci.");
    if (page == kRecipientPage) {
        const TDane r = recipient_->Fields();
        if (r.Nazwa.isEmpty())
            RaiseUserError(
                "Musisz podać nazwę wierzyciela!\r\nWierzyciel to ten, kto otrzymuje przelew - czyli beneficjent.");
        if (r.Konto.isEmpty() || r.Bank.isEmpty())
            RaiseUserError("Musisz podać numer konta i bank wierzyciela!");
        CheckRecipientAccount(r.Konto);
    }
    return true;
}

void TeNowyPrzelew::Next()
{
    const int page = pages_->currentIndex();
    if (page < kPaymentPage) {
        LeavePage(page);
        pages_->setCurrentIndex(page + 1);
        return;
    }
    LeavePage(kPayerPage);
    LeavePage(kRecipientPage);
    Complete();
}

void TeNowyPrzelew::Back()
{
    if (pages_->currentIndex() > kFormPage)
        pages_->setCurrentIndex(pages_->currentIndex() - 1);
    else
        reject();
}

void TeNowyPrzelew::Complete()
{
    if (TzunAmountEdit::RefuseInvalid(this))
        return;
    const TransferOrder order = Order();
    CheckFormTitle(order.payment.title);
    const TransferResult result = CompleteTransfer(order);
    Remember();
    if (result.success) {
        if (prefilled_) {
            accept();
            return;
        }
        const bool printed = !order.planOnly && !order.elixirO && !order.videoTel;
        const QString done = printed ? "Wydrukowano poprawnie." : "Zapisano zlecenie.";
        if (Warn(done + "\r\nNaciśnij OK, by wrócić na pierwszą stronę, lub Anuluj, by wydrukować jeszcze raz."))
            pages_->setCurrentIndex(kFormPage);
        return;
    }
    if (!result.previewed)
        Warn("Nie udało się wydrukować!");
}

void TeNowyPrzelew::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on from edit boxes (they do it themselves), combo boxes and check boxes; only on
    // a button does it press the button, so that no field completes the order by accident.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    if (enter && event->modifiers() == Qt::NoModifier && focus && !qobject_cast<QPushButton*>(focus)) {
        if (qobject_cast<QComboBox*>(focus) || qobject_cast<QAbstractButton*>(focus))
            focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TeNowyPrzelew::done(int result)
{
    Remember();  // the form keeps its values whether it was completed or closed
    QDialog::done(result);
}

// The radio buttons and check boxes the wizard remembers, by their element names.
QList<QAbstractButton*> TeNowyPrzelew::RememberedSwitches() const
{
    QList<QAbstractButton*> switches{printDate_, printAmount_, printTitle_, plan_, cash_, transfer_, plainPaper_,
                                     preprinted_, rbPN_, rbWP_, rbSkladanka_, elixirO_, videoTel_};
    for (QRadioButton* r : plainForms_)
        switches << r;
    return switches;
}

void TeNowyPrzelew::Remember() const
{
    if (!remember_)
        return;
    const TDane p = payer_->Fields(), r = recipient_->Fields();
    const QList<QPair<QString, QString>> texts{
        {"ceKwota", amount_->text()},       {"eTYtulem", title_->text()},
        {"eNazwaDluznika", p.Nazwa},        {"eAdresDluznika", p.Adres},
        {"eKodDluznika", p.Kod},            {"eMiastoDluznika", p.Miasto},
        {"eKontoDluznika", p.Konto},        {"eBankDluznika", p.Bank},
        {"eNazwaWierzyciela", r.Nazwa},     {"eAdresWierzyciela", r.Adres},
        {"eKodWierzyciela", r.Kod},         {"eMiastoWierzyciela", r.Miasto},
        {"eKontoWierzyciela", r.Konto},     {"eBankWierzyciela", r.Bank},
    };
    for (const auto& [name, value] : texts)
        WriteSetting(kSection, name, value);
    WriteSettingInt(kSection, "deData", int(DayNumber(date_->selectedDate())));
    WriteSettingInt(kSection, "pcRodzajDruku", preprinted_->isChecked() ? 1 : 0);
    for (const QAbstractButton* b : RememberedSwitches())
        WriteSettingBool(kSection, b->objectName(), b->isChecked());
}

void TeNowyPrzelew::Recall()
{
    if (ReadSetting(kSection, "rbPN", QString()).isEmpty())
        return;  // nothing remembered yet
    if (const QString amount = ReadSetting(kSection, "ceKwota", QString()); !amount.isEmpty()) {
        amount_->setText(amount);
        if (const auto value = amount_->Amount())
            amount_->SetAmount(*value);
    }
    title_->setText(ReadSetting(kSection, "eTYtulem", QString()));
    // A date chosen ahead comes back; a day gone by would print a stale date, so today stays.
    const int day = ReadSettingInt(kSection, "deData", 0);
    if (day >= DayNumber(Today()))
        date_->setSelectedDate(DateOfValue(day));
    for (QAbstractButton* b : RememberedSwitches())
        b->setChecked(ReadSettingBool(kSection, b->objectName(), b->isChecked()));
    if (ReadSettingInt(kSection, "pcRodzajDruku", 1) == 1)
        preprinted_->setChecked(true);
    else
        plainPaper_->setChecked(true);
    const auto recallParty = [](TransferPartyPage* page, const QString& suffix) {
        TDane d = page->Fields();
        const QString name = ReadSetting(kSection, "eNazwa" + suffix, d.Nazwa);
        if (name.isEmpty() || name == d.Nazwa)
            return;  // the base's current person stays
        d.Nazwa = name;
        d.Adres = ReadSetting(kSection, "eAdres" + suffix, QString());
        d.Kod = ReadSetting(kSection, "eKod" + suffix, QString());
        d.Miasto = ReadSetting(kSection, "eMiasto" + suffix, QString());
        d.Konto = ReadSetting(kSection, "eKonto" + suffix, QString());
        d.Bank = ReadSetting(kSection, "eBank" + suffix, QString());
        page->SetFields(d);
    };
    recallParty(payer_, "Dluznika");
    recallParty(recipient_, "Wierzyciela");
}

bool ShowNewTransfer(const NewTransferPrefill* prefill)
{
    TeNowyPrzelew wizard(prefill, QApplication::activeWindow());
    return wizard.exec() == QDialog::Accepted;
}
