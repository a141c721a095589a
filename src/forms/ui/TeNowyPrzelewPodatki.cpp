#include "forms/ui/TeNowyPrzelewPodatki.h"

#include "text/ui/ButtonBox.h"
#include "forms/TaxForms.h"
#include "forms/ui/TeZamowFormularze.h"
#include "forms/ui/TransferPartyPage.h"
#include "payments/LateInterest.h"
#include "payments/TaxHistory.h"
#include "payments/TaxPayment.h"
#include "persons/Banks.h"
#include "persons/NumberChecks.h"
#include "persons/PersonBases.h"
#include "persons/PersonTexts.h"
#include "persons/TUrzadSkarbowy.h"
#include "persons/TaxNumberExceptions.h"
#include "persons/TaxOffices.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printing/PrintSettings.h"
#include "printing/ui/RememberedControls.h"
#include "storage/ZunItem.h"
#include "text/Calendar.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"
#include "text/ui/LengthLimit.h"
#include "text/ui/TzunAmountEdit.h"
#include "text/ui/TzunDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Formik\\NowyPrzelew");
enum Page { kFormPage, kPayerPage, kOfficePage, kPaymentPage };
const char* kTypes[] = {"N: NIP", "R: Regon", "P: Pesel", "1: dowód osobisty", "2: paszport"};

QRadioButton* Radio(const QString& name, const QString& text, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

QComboBox* Combo(const QString& name, QWidget* parent, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    return c;
}

QLabel* Label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

TUrzadSkarbowy* OfficeOf(const QComboBox* c)
{
    return static_cast<TUrzadSkarbowy*>(c->currentData().value<void*>());
}

// The person field that feeds an identifier type.
QString FieldOfType(const TDane& d, QChar type)
{
    switch (type.unicode()) {
    case 'N': return d.NIP;
    case 'R': return d.Regon;
    case 'P': return d.PEsel;
    case '1': return d.Dowod;
    case '2': return d.Paszport;
    default: return {};
    }
}
}  // namespace

TeNowyPrzelewPodatki::TeNowyPrzelewPodatki(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeNowyPrzelewPodatki");
    setWindowTitle("Nowy przelew podatkowy");
    pages_ = new QTabWidget(this);
    pages_->setObjectName("nbStrony");
    pages_->tabBar()->hide();
    tree_ = new QListWidget(this);
    tree_->setObjectName("tvStrony");
    tree_->addItems({"Wybierz rodzaj formularza", "Dane do przelewu", "Nazwa i dane urzędu skarbowego, urzędu gminy",
                     "Kwota, drukowanie"});
    tree_->setFixedWidth(270);
    pages_->addTab(FormPage(), " Formularz ");
    pages_->addTab(PayerPage(), " Płatnik ");
    pages_->addTab(OfficePage(), " Urząd ");
    pages_->addTab(PaymentPage(), " Przelew");
    connect(tree_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row != pages_->currentIndex() && (row < pages_->currentIndex() || LeavePage(pages_->currentIndex())))
            pages_->setCurrentIndex(row);
        else
            tree_->setCurrentRow(pages_->currentIndex());
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { tree_->setCurrentRow(page); });

    next_ = new QPushButton("&Zakończ", this);
    next_->setObjectName("bDalej");
    next_->setDefault(true);
    auto* fastEnd = new QPushButton("Drukuj teraz", this);
    fastEnd->setObjectName("bSzybkiKoniec");
    auto* back = new QPushButton("Anuluj", this);
    back->setObjectName("bAnuluj");
    connect(next_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Next(); }); });
    connect(fastEnd, &QPushButton::clicked, this, [this] { RunGuarded([this] { Complete(); }); });
    connect(back, &QPushButton::clicked, this, [this] { Back(); });
    auto* buttons = new QHBoxLayout;
    auto* order = FormsOrderLink(this);
    buttons->addWidget(order);
    buttons->addStretch(1);
    buttons->addWidget(ButtonBox({{fastEnd, QDialogButtonBox::ActionRole},
                                  {next_, QDialogButtonBox::ActionRole},
                                  {back, QDialogButtonBox::RejectRole}}));
    auto* body = new QHBoxLayout;
    body->addWidget(tree_);
    body->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // Opening: the remembered settings, then the program's own steps.
    RestoreControls(kSection, Remembered());
    if (CurrentPrintSettings().formsByDefault)
        rbPelny_->setChecked(true);
    date_->SetValue(double(TodayNumber()));
    if (deadline_->Value() == 0) {
        const TSzybkaPlatnoscPodatki q = QuickTaxPayment(quick_->currentText(), double(TodayNumber()));
        deadline_->SetValue(q.valid ? q.deadline : double(TodayNumber()));
    }
    if (tZunItem* u = CurrentUser()) {
        payer_->Refill(u);
        payer_->SetFields(DaneOf(*u));
    }
    IdentifierRule(true, true);
    AccountRule();
    QuickPayment(false);
    opening_ = false;
    Refresh();
    pages_->setCurrentIndex(kFormPage);
    tree_->setCurrentRow(kFormPage);
    resize(900, 620);
}

TeNowyPrzelewPodatki::~TeNowyPrzelewPodatki() { StoreControls(kSection, Remembered()); }

QList<QWidget*> TeNowyPrzelewPodatki::Remembered() const
{
    return {printDate_, printAmount_, amount_,     rbGotowkowy_, rbPelny_,      rbKartka_,       rbBezgotowkowy_,
            symbol_,    period_,      idType_,     year_,        obligation_,   id_,             nip_,
            rbSkrocony_, suffix_,     withInterest_, quick_,     obligationAmount_, rbKontrahent_, rbUrzad_,
            rbMikroPN_, rbMikroWP_};
}

QWidget* TeNowyPrzelewPodatki::FormPage()
{
    auto* page = new QGroupBox("   Wybierz rodzaj wydruku:", pages_);
    rbSkrocony_ = Radio("rbFormularzSkrocony", "P2: wydruk na gotowym na formularzu skróconym\ndwa odcinki, wpłata Elixir", page);
    rbPelny_ = Radio("rbFormularz", "P4: wydruk na gotowym formularzu pełnym\nformularze zalecane opisuje strona producenta programu", page);
    rbKartka_ = Radio("rbCzystaKartka",
                      "wydruk na czystej kartce formatu A4\nnie zalecany, niezgodny z Polską Normą, zajmuje dwie "
                      "kartki formatu A4, musisz mieć kolorową drukarkę i nożyczki",
                      page);
    rbMikroPN_ = Radio("rbMikrorachunekPN",
                       "mikrorachunek podatkowy (PIT, CIT, VAT od 2020 r.): zwykły przelew na gotowym formularzu "
                       "z potwierdzeniami (O2)",
                       page);
    rbMikroWP_ = Radio("rbMikrorachunekWP",
                       "mikrorachunek podatkowy (PIT, CIT, VAT od 2020 r.): zwykły przelew na gotowym formularzu "
                       "w poziomie (O4)",
                       page);
    rbSkrocony_->setChecked(true);
    auto* kinds = new QVBoxLayout;
    for (QRadioButton* r : {rbSkrocony_, rbPelny_, rbKartka_, rbMikroPN_, rbMikroWP_})
        kinds->addWidget(r);
    auto* cashBox = new QGroupBox(page);
    rbGotowkowy_ = Radio("rbGotowkowy", "płatność gotówkowa\nwpłacasz gotówkę w okienku pocztowym, bankowym lub do kasy urzędu", cashBox);
    rbBezgotowkowy_ = Radio("rbBezgotowkowy",
                            "przelew bezgotówkowy\nbezgotówkowe przeksięgowanie między rachunkami bankowymi, zalecane",
                            cashBox);
    rbBezgotowkowy_->setChecked(true);
    auto* cashLayout = new QVBoxLayout(cashBox);
    cashLayout->addWidget(rbGotowkowy_);
    cashLayout->addWidget(rbBezgotowkowy_);
    auto* help = Label("lbPomoc", page);
    help->setText("Przelewów podatkowych i innych z tytułu prowadzonej działalności gospodarczej NIE MOŻESZ dokonywać "
                  "z konta prywatnego - a wyłącznie z konta zarejestrowanego na działalność gospodarczą, zgłoszonego w "
                  "urzędzie skarbowym.");
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(kinds);
    layout->addWidget(cashBox);
    layout->addWidget(help);
    layout->addStretch(1);
    for (QRadioButton* r : {rbGotowkowy_, rbBezgotowkowy_, rbMikroPN_, rbMikroWP_, rbSkrocony_, rbPelny_, rbKartka_})
        connect(r, &QRadioButton::toggled, this, [this] { AccountRule(); Refresh(); });
    return page;
}

QWidget* TeNowyPrzelewPodatki::PayerPage()
{
    auto* page = new QGroupBox("   Zleceniodawca przelewu / płatnik:", pages_);
    payer_ = new TransferPartyPage(TransferParty::Payer, page);
    payer_->Refill(nullptr);
    nip_ = new QLineEdit(page);
    nip_->setObjectName("eNIP");
    nip_->setMaxLength(20);
    nipOffice_ = Label("lbNazwaurzedu", page);
    idType_ = Combo("cbRodzajID", page, false);
    for (const char* t : kTypes)
        idType_->addItem(QString::fromUtf8(t));
    id_ = new QLineEdit(page);
    id_->setObjectName("eID");
    id_->setMaxLength(20);
    idPreview_ = Label("lbIDPodglad", page);
    auto* form = new QFormLayout;
    form->addRow("NIP:", nip_);
    form->addRow(QString(), nipOffice_);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(idType_);
    idRow->addWidget(id_, 1);
    form->addRow("Identyfikator zobowiązanego na wydruku:", idRow);
    form->addRow("Tak wyglądać będzie to pole na druku.", idPreview_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(payer_);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(nip_, &QLineEdit::textEdited, this, [this] { IdentifierRule(false, false); Refresh(); });
    connect(id_, &QLineEdit::textChanged, this, [this] { if (!opening_) IdentifierRule(false, false); Refresh(); });
    connect(idType_, qOverload<int>(&QComboBox::activated), this, [this] { IdentifierRule(false, true); Refresh(); });
    if (auto* name = payer_->findChild<QComboBox*>("cbNazwaDluznika"))
        connect(name, &QComboBox::activated, this, [this] {
            if (const tZunItem* p = payer_->ChosenPerson()) {
                const TDane d = DaneOf(*p);
                nip_->setText(d.NIP);
                if (!d.NIP.trimmed().isEmpty()) {
                    idType_->setCurrentIndex(0);
                    id_->setText(d.NIP);
                }
                IdentifierRule(false, false);
                Refresh();
            }
        });
    return page;
}

QWidget* TeNowyPrzelewPodatki::OfficePage()
{
    auto* page = new QGroupBox("   Odbiorca przelewu:", pages_);
    rbUrzad_ = Radio("rbUrzadSkarbowy", "płatność dla urzędu skarbowego\ngdy płacisz podatek dochodowy, VAT, akcyzę itp.", page);
    rbUrzad_->setChecked(true);
    offices_ = Combo("cbUrzedySkarbowe", page, false);
    offices_->addItem("-", QVariant::fromValue(static_cast<void*>(nullptr)));
    QList<TaxOfficeLine> lines;
    FillTaxOfficeList(lines, false);
    for (const TaxOfficeLine& l : lines)
        offices_->addItem(l.text, QVariant::fromValue(static_cast<void*>(l.office)));
    suffix_ = Combo("cbKonto", page, false);
    suffix_->addItems(TaxAccountSuffixLines());
    suffix_->setCurrentIndex(1);
    setOffice_ = new QPushButton("Ustaw ten urząd na stałe dla tego NIPu", page);
    setOffice_->setObjectName("bUstawUrzad");
    rbKontrahent_ = Radio("rbKontrahent", "płatność dla jednego z kontrahentów\ngdy płacisz podatki lokalne na rzecz gminy itp.", page);
    contractors_ = Combo("cbKontrahenci", page, false);
    if (ContractorsBase())
        FillPersonList(contractors_, ContractorsBase(), true);
    contractors_->insertItem(0, "-");
    contractors_->setCurrentIndex(0);
    contractorLine_ = Label("lbKontrahent", page);
    account_ = new QLineEdit(page);
    account_->setObjectName("lbKonto");
    bank_ = Label("lbBank", page);
    auto* form = new QFormLayout(page);
    form->addRow(rbUrzad_);
    form->addRow("Urząd skarbowy:", offices_);
    form->addRow("Końcówka konta:", suffix_);
    form->addRow(QString(), setOffice_);
    form->addRow(rbKontrahent_);
    form->addRow("Kontrahent:", contractors_);
    form->addRow(QString(), contractorLine_);
    form->addRow("Numer konta na przelewie:", account_);
    form->addRow(QString(), bank_);
    connect(offices_, qOverload<int>(&QComboBox::activated), this, [this] { rbUrzad_->setChecked(true); AccountRule(); });
    connect(suffix_, qOverload<int>(&QComboBox::activated), this, [this] { AccountRule(); });
    connect(contractors_, qOverload<int>(&QComboBox::activated), this, [this] {
        rbKontrahent_->setChecked(true);
        AccountRule();
    });
    connect(rbUrzad_, &QRadioButton::toggled, this, [this] { AccountRule(); });
    connect(account_, &QLineEdit::textChanged, this, [this] { bank_->setText(BankOfAccount(account_->text())); });
    connect(setOffice_, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            const TUrzadSkarbowy* office = OfficeOf(offices_);
            if (!office)
                RaiseUserError("Musisz wybrać odbiorcę przelewu!!");
            WriteTaxNumberException(nip_->text(), office->Nazwa, office->Miasto);
        });
    });
    return page;
}

QWidget* TeNowyPrzelewPodatki::PaymentPage()
{
    auto* page = new QWidget(pages_);
    auto* quickBox = new QGroupBox(" Szybka płatność", page);
    quick_ = Combo("cbSzybkaPlatnosc", quickBox, false);
    quick_->addItems(QuickTaxPaymentLines());
    quick_->setCurrentIndex(1);
    obligationAmount_ = new TzunAmountEdit(QString::fromUtf8("Kwota zobowiązania"), quickBox);
    obligationAmount_->SetPlain(true);
    obligationAmount_->SetNegativeAllowed(false);
    obligationAmount_->setObjectName("ceKwotaZobow");
    deadline_ = new TzunDateEdit(quickBox);
    deadline_->setObjectName("deTermin");
    withInterest_ = new QCheckBox("dolicz odsetki za przeterminowaną płatność", quickBox);
    withInterest_->setObjectName("cbOdsetki");
    withInterest_->setChecked(true);
    interestLabel_ = Label("lbMaleOdsetki", quickBox);
    auto* quickForm = new QFormLayout(quickBox);
    quickForm->addRow("Wybierz rodzaj płatności:", quick_);
    quickForm->addRow("Kwota zobowiązania:", obligationAmount_);
    quickForm->addRow("Termin:", deadline_);
    quickForm->addRow(withInterest_);
    quickForm->addRow(interestLabel_);

    symbol_ = Combo("cbFormularz", page, true);
    symbol_->addItems(TaxSymbolLines());
    for (const QString& typed : TaxHistory("Podatki"))
        if (symbol_->findText(typed) < 0)
            symbol_->addItem(typed);
    symbol_->setCurrentIndex(symbol_->count() - 1);  // "VAT7", as the default quick payment
    symbol_->setToolTip("Wybierz numer formularza, np. PIT5 albo VAT7. W razie potrzeby wpisz numer formularza spoza "
                        "listy, nie dłuższy jednak niż 6 znaków. Po dwukropku możesz podać własny opis, nie będzie "
                        "drukowany.");
    obligation_ = Combo("cbZobow", page, true);
    obligation_->addItems({"", "DEC.RYCZAŁT", "TYT.WYK.POD.DOCH.", "POD.OD POS. PSÓW"});
    for (const QString& typed : TaxHistory("Tytuły płatności"))
        if (obligation_->findText(typed) < 0)
            obligation_->addItem(typed);
    LimitLength(obligation_, kTaxObligationLength);
    obligation_->setToolTip("Wpisz dodatkowy opis zobowiązania. Nic nie wpisuj, jeśli płacisz podatek w ślad za "
                            "zeznaniem na standardowym formularzu. Wpisz numer decyzji albo wezwania, jeśli płacisz "
                            "na jej podstawie. ");
    period_ = Combo("cbOkres", page, false);
    period_->addItems(TaxPeriodLines());
    year_ = Combo("cbRok", page, true);
    year_->addItems({"2002", "2001", "2003", "2004", "2005"});
    for (int y = 2020; y <= Today().year() + 1; ++y)
        year_->addItem(QString::number(y));
    printed_ = Label("lbWydruk", page);
    printAmount_ = new QCheckBox("Drukuj kwotę...", page);
    printAmount_->setObjectName("cbDrukujKwote");
    printAmount_->setChecked(true);
    amount_ = new TzunAmountEdit("Kwota", page);
    amount_->SetPlain(true);
    amount_->SetNegativeAllowed(false);
    amount_->setObjectName("ceKwota");
    amountWords_ = Label("lbKwotaSlownie", page);
    printDate_ = new QCheckBox("Drukuj datę na dokumencie...", page);
    printDate_->setObjectName("cbDrukujDate");
    printDate_->setChecked(true);
    date_ = new TzunDateEdit(page);
    date_->setObjectName("deData");
    auto* form = new QFormLayout;
    form->addRow("Symbol formularza lub płatności:", symbol_);
    form->addRow("Identyfikacja zobowiązania:", obligation_);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(period_, 1);
    periodRow->addWidget(year_);
    form->addRow("Za okres:", periodRow);
    form->addRow("Na druku:", printed_);
    form->addRow(printAmount_, amount_);
    form->addRow(QString(), amountWords_);
    form->addRow(printDate_, date_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(quickBox);
    layout->addLayout(form);
    layout->addStretch(1);

    connect(quick_, qOverload<int>(&QComboBox::activated), this, [this] { QuickPayment(true); });
    connect(obligationAmount_, &QLineEdit::textEdited, this, [this] { Interest(); });
    connect(withInterest_, &QCheckBox::toggled, this, [this] { Interest(); });
    connect(deadline_, &TzunDateEdit::valueChanged, this, [this] { if (!opening_) Interest(); });
    connect(date_, &TzunDateEdit::valueChanged, this, [this] { if (!opening_) Interest(); });
    for (QComboBox* c : {symbol_, obligation_, year_})
        connect(c, &QComboBox::editTextChanged, this, [this] { Refresh(); });
    connect(period_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Refresh(); });
    connect(amount_, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(printAmount_, &QCheckBox::toggled, this, [this] { Refresh(); });
    return page;
}

void TeNowyPrzelewPodatki::IdentifierRule(bool opening, bool typeChanged)
{
    const QString nip = nip_->text().trimmed();
    const TaxPayerNipCheck nipCheck = CheckTaxPayerNip(nip);
    nipOffice_->setText(nipCheck.line);
    nip_->setStyleSheet(nipCheck.invalid ? "background: yellow" : QString());
    if (nipCheck.office) {
        const int i = offices_->findData(QVariant::fromValue(static_cast<void*>(const_cast<TUrzadSkarbowy*>(nipCheck.office))));
        if (i >= 0)
            offices_->setCurrentIndex(i);
    }
    if (IsValidNip(nip) && (opening || nip_->hasFocus())) {
        idType_->setCurrentIndex(0);
        id_->setText(nip);
    }
    if ((typeChanged || opening) && payer_->ChosenPerson()) {
        const QString value = FieldOfType(DaneOf(*payer_->ChosenPerson()), idType_->currentText().at(0));
        if (!value.isEmpty() || !opening)
            id_->setText(value);
    }
    const QChar type = idType_->currentText().at(0);
    id_->setStyleSheet(IsValidTaxIdentifier(type, id_->text()) ? QString() : "background: yellow");
    AccountRule();
}

void TeNowyPrzelewPodatki::AccountRule()
{
    const TaxPaymentOrder o = Order();
    const bool micro = o.microAccount;
    for (QWidget* w : {static_cast<QWidget*>(rbKontrahent_), static_cast<QWidget*>(contractors_),
                       static_cast<QWidget*>(suffix_)})
        w->setEnabled(!micro);
    account_->setReadOnly(micro);
    if (micro) {
        const QString a = AccountOf(o);
        account_->setText(a.isEmpty() ? "- (mikrorachunek wylicza się z NIP-u albo PESEL-u)" : a);
        contractorLine_->clear();
        return;
    }
    if (rbUrzad_->isChecked()) {
        const TUrzadSkarbowy* office = OfficeOf(offices_);
        account_->setText(office ? OfficeAccount(*office, suffix_->currentText().section(':', 0, 0).mid(1))
                                 : QString("- (wybierz urząd skarbowy)"));
        contractorLine_->clear();
    } else {
        const tZunItem* c = SelectedPerson(contractors_);
        account_->setText(c ? DaneOf(*c).Konto : QString("wybierz kontrahenta"));
        contractorLine_->setText(c ? AddressLine(DaneOf(*c)) : QString());
    }
}

void TeNowyPrzelewPodatki::QuickPayment(bool picked)
{
    if (picked) {
        const TSzybkaPlatnoscPodatki q = QuickTaxPayment(quick_->currentText(), double(TodayNumber()));
        if (q.valid) {
            deadline_->SetValue(q.deadline);
            symbol_->setEditText(q.symbol);
            for (int i = 0; i < suffix_->count(); ++i)
                if (suffix_->itemText(i).startsWith(q.suffix))
                    suffix_->setCurrentIndex(i);
            AccountRule();
        }
    }
    const double deadline = deadline_->Value();
    if (deadline > date_->Value())
        date_->SetValue(deadline);
    const QDate month = DateOfValue(AddMonths(-1, deadline));
    if (month.isValid()) {
        year_->setEditText(QString::number(month.year()));
        const QString code = QString("M%1").arg(month.month(), 2, 10, QChar('0'));
        for (int i = 0; i < period_->count(); ++i)
            if (period_->itemText(i).startsWith(code + ':'))
                period_->setCurrentIndex(i);
    }
    Interest();
}

void TeNowyPrzelewPodatki::Interest()
{
    // An obligation that is not an amount leaves the amount to pay as it was.
    if (!obligationAmount_->HoldsAmount())
        return;
    const Money owed = obligationAmount_->Value();
    const ChargedInterest i =
        withInterest_->isChecked() ? ChargedLateInterest(owed, deadline_->Value(), date_->Value()) : ChargedInterest();
    const InterestTexts t = InterestForObligation(i, obligation_->currentText());
    obligation_->setEditText(t.obligation);
    interestLabel_->setText(t.label);
    interestLabel_->setVisible(t.labelVisible);
    amount_->SetAmount(owed + t.interest);
    Refresh();
}

void TeNowyPrzelewPodatki::Refresh()
{
    const TaxPaymentOrder o = Order();
    printed_->setText(QString("symbol: %1   okres: %2   zobowiązanie: %3")
                          .arg(PrintedSymbolOf(o), PrintedPeriodOf(o), PrintedObligationOf(o)));
    idPreview_->setText(PrintedIdentifierOf(o) + "   typ: " + QString(o.typeLetter));
    amountWords_->setText(printAmount_->isChecked() ? AmountInWords(o.amount) : QString("-"));
}

TaxPaymentOrder TeNowyPrzelewPodatki::Order() const
{
    TaxPaymentOrder o;
    o.microAccount = rbMikroPN_->isChecked() || rbMikroWP_->isChecked();
    o.kind = rbMikroPN_->isChecked() ? 26 : rbMikroWP_->isChecked() ? 27 : rbPelny_->isChecked() ? kTaxKindFull
             : rbKartka_->isChecked()                                    ? kTaxKindGraphical
                                                                         : kTaxKindShortened;
    o.cash = rbGotowkowy_->isChecked();
    o.payer = payer_->Fields();
    o.payer.NIP = nip_->text().trimmed();
    if (rbKontrahent_->isChecked() && !o.microAccount) {
        if (const tZunItem* c = SelectedPerson(contractors_))
            o.recipient = DaneOf(*c);
    } else if (const TUrzadSkarbowy* office = OfficeOf(offices_)) {
        o.recipient = OfficeAsPerson(*office);
    } else if (o.microAccount) {
        o.recipient.Nazwa = "Urząd Skarbowy";
    }
    o.typeLetter = idType_->currentText().at(0);
    o.identifier = id_->text();
    o.symbolLine = symbol_->currentText();
    o.obligationLine = obligation_->currentText();
    o.year = year_->currentText();
    o.periodLine = period_->currentText();
    o.account = account_->text().startsWith('-') && account_->text().contains('(') ? QString() : account_->text();
    o.printDate = printDate_->isChecked();
    o.printAmount = printAmount_->isChecked();
    o.date = date_->Value();
    o.amount = amount_->Value();
    return o;
}

bool TeNowyPrzelewPodatki::LeavePage(int page)
{
    const QString problem = TaxPageProblem(Order(), static_cast<TaxWizardPage>(page));
    if (problem.isEmpty())
        return true;
    Warn("%" + problem);
    return false;
}

void TeNowyPrzelewPodatki::Next()
{
    const int page = pages_->currentIndex();
    if (page == kPaymentPage) {
        Complete();
        return;
    }
    if (LeavePage(page))
        pages_->setCurrentIndex(page + 1);
}

void TeNowyPrzelewPodatki::Back()
{
    if (pages_->currentIndex() == kFormPage)
        reject();
    else
        pages_->setCurrentIndex(pages_->currentIndex() - 1);
}

void TeNowyPrzelewPodatki::Complete()
{
    if (TzunAmountEdit::RefuseInvalid(this))
        return;
    const TaxPaymentOrder order = Order();
    const TaxPaymentResult r = CompleteTaxPayment(order);
    if (r.entry) {  // the typed texts are offered again next time
        if (TaxSymbolLines().indexOf(order.symbolLine) < 0)
            AddToTaxHistory("Podatki", order.symbolLine);
        if (!IsGeneratedObligation(order.obligationLine))
            AddToTaxHistory("Tytuły płatności", order.obligationLine);
    }
    if (r.previewed)
        return;
    if (!r.entry) {
        Warn("%Nie udało się wydrukować!");
        return;
    }
    if (Warn("?Wydrukowano poprawnie.\r\nNaciśnij OK, by wrócić na pierwszą stronę, lub Anuluj, by wydrukować jeszcze "
             "raz."))
        pages_->setCurrentIndex(kFormPage);
}

bool ShowNewTaxPayment()
{
    TeNowyPrzelewPodatki wizard(QApplication::activeWindow());
    return wizard.exec() == QDialog::Accepted;
}
