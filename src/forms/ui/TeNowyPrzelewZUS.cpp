#include "forms/ui/TeNowyPrzelewZUS.h"

#include "text/ui/ButtonBox.h"
#include "forms/ui/TeZamowFormularze.h"
#include "persons/NumberChecks.h"
#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/TaxOffices.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "printing/PrintSettings.h"
#include "printing/ui/PrintWindows.h"
#include "printing/ui/RememberedControls.h"
#include "storage/ZunItem.h"
#include "text/MarkupHtml.h"
#include "text/MoneyText.h"
#include "text/ui/LengthLimit.h"
#include "text/ui/TzunAmountEdit.h"
#include "text/ui/TzunDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Formik\\NowyPrzelew");
const char* const kAccountCaptions[3] = {"Ubezpieczenie społeczne:", "Ubezpieczenie zdrowotne:", "Fundusz Pracy i FGŚP:"};

template <typename W>
W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

void Paint(QLabel* label, bool accepted)
{
    label->setAutoFillBackground(true);
    label->setStyleSheet(accepted ? "background: white" : "background: yellow");
}

double PercentOf(const QLineEdit* e) { return QString(e->text()).replace(',', '.').trimmed().toDouble(); }
Money MoneyOf(const TzunAmountEdit* e) { return e->Value(); }

// The amounts are shown as "223,11" and are never negative.
TzunAmountEdit* ZusAmountField(const QString& caption)
{
    auto* field = new TzunAmountEdit(caption);
    field->SetPlain(true);
    field->SetNegativeAllowed(false);
    field->SetAmount(Money());
    return field;
}
}  // namespace

TeNowyPrzelewZUS::TeNowyPrzelewZUS(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeNowyPrzelewZUS");
    setWindowTitle("Nowy przelew ZUS");

    // The form.
    auto* forms = new QGroupBox("Formularz", this);
    rbZUSdonadruku_ = Named(new QRadioButton("gotowy formularz do nadruku - ZALECANE"), "rbZUSdonadruku");
    rbGraficznyZUS_ = Named(new QRadioButton("graficzny formularz ZUS"), "rbGraficznyZUS");
    rbZUSalaZUN_ = Named(new QRadioButton("alternatywny druk formularza"), "rbZUSalaZUN");
    rbNRS_ = Named(new QRadioButton(QString::fromUtf8("jeden przelew na numer rachunku składkowego (NRS) - "
                                                      "obowiązuje od 1 stycznia 2018")),
                   "rbNRS");
    rbZUSdonadruku_->setChecked(true);
    eNRS_ = Named(new QLineEdit, "eNRS");
    eNRS_->setPlaceholderText(QString::fromUtf8("26 cyfr z informacji ZUS o numerze rachunku składkowego"));
    cbFormularzNRS_ = Named(new QComboBox, "cbFormularzNRS");
    cbFormularzNRS_->addItems({QString::fromUtf8("WP nadruk, 2 odcinki w pionie i 2 potwierdzenia"),
                               QString::fromUtf8("WP nadruk w poziomie, cztery odcinki"),
                               QString::fromUtf8("WP nadruk na składance")});
    cbElixirNRS_ = Named(new QCheckBox("nie drukuj, dopisz do pliku w formacie Elixir-O"), "cbElixirNRS");
    auto* formsLayout = new QGridLayout(forms);
    formsLayout->addWidget(rbZUSdonadruku_, 0, 0, 1, 2);
    formsLayout->addWidget(rbGraficznyZUS_, 1, 0, 1, 2);
    formsLayout->addWidget(rbZUSalaZUN_, 2, 0, 1, 2);
    formsLayout->addWidget(rbNRS_, 3, 0, 1, 2);
    formsLayout->addWidget(new QLabel("NRS:"), 4, 0);
    formsLayout->addWidget(eNRS_, 4, 1);
    formsLayout->addWidget(cbFormularzNRS_, 5, 1);
    formsLayout->addWidget(cbElixirNRS_, 6, 1);
    const auto nrsChosen = [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{eNRS_, cbFormularzNRS_, cbElixirNRS_})
            w->setEnabled(on);
    };
    connect(rbNRS_, &QRadioButton::toggled, this, nrsChosen);
    nrsChosen(false);

    // The payer.
    auto* payer = new QGroupBox(QString::fromUtf8("Płatnik"), this);
    cbUser_ = Named(new QComboBox, "cbUser");
    auto* bEdytuj = Named(new QPushButton("edytuj"), "bEdytuj");
    auto* bZnajdz = Named(new QPushButton(QString::fromUtf8("znajdź")), "bZnajdz");
    bEdytuj->setEnabled(CanOpenPersonBase());
    lbNIP_ = Named(new QLabel, "lbNIP");
    lbUrzad_ = Named(new QLabel, "lbUrzad");
    eDluznikTypIdUzup_ = Named(new QComboBox, "eDluznikTypIdUzup");
    for (const ZusChoice& c : ZusIdentifierTypes())
        eDluznikTypIdUzup_->addItem(QString::fromUtf8(c.caption), QString(c.letter));
    lbIDuzup_ = Named(new QLabel, "lbIDuzup");
    rbGotowkowy_ = Named(new QRadioButton(QString::fromUtf8("płatność gotówkowa")), "rbGotowkowy");
    rbBezgotowkowy_ = Named(new QRadioButton(QString::fromUtf8("przelew bezgotówkowy\nlub wpłata przez konto GIRO")),
                            "rbBezgotowkowy");
    rbBezgotowkowy_->setChecked(true);
    auto* payerLayout = new QGridLayout(payer);
    payerLayout->addWidget(cbUser_, 0, 0, 1, 2);
    payerLayout->addWidget(bEdytuj, 0, 2);
    payerLayout->addWidget(bZnajdz, 0, 3);
    payerLayout->addWidget(new QLabel("NIP:"), 1, 0);
    payerLayout->addWidget(lbNIP_, 1, 1);
    payerLayout->addWidget(lbUrzad_, 1, 2, 1, 2);
    payerLayout->addWidget(new QLabel(QString::fromUtf8("Identyfikator uzupełniający:")), 2, 0);
    payerLayout->addWidget(eDluznikTypIdUzup_, 2, 1);
    payerLayout->addWidget(lbIDuzup_, 2, 2, 1, 2);
    payerLayout->addWidget(rbGotowkowy_, 3, 0, 1, 2);
    payerLayout->addWidget(rbBezgotowkowy_, 3, 2, 1, 2);

    // The amounts.
    auto* amounts = new QGroupBox(QString::fromUtf8("Kwoty wpłaty na poszczególne  konta:"), this);
    auto* amountsLayout = new QGridLayout(amounts);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(kZusAccounts[i]);
        cb_[i] = Named(new QCheckBox(QString::fromUtf8(kAccountCaptions[i])), "cb" + n);
        cb_[i]->setChecked(true);
        proc_[i] = Named(new QLineEdit(ZusPercentText(kZusDefaultPercent[i])), "zus" + n + "proc");
        kwota_[i] = Named(ZusAmountField("Kwota na konto " + n), "zus" + n + "kwota");
        amountsLayout->addWidget(cb_[i], i, 0);
        amountsLayout->addWidget(proc_[i], i, 1);
        amountsLayout->addWidget(new QLabel("%"), i, 2);
        amountsLayout->addWidget(kwota_[i], i, 3);
        connect(cb_[i], &QCheckBox::clicked, this, [this] { Recalculate(); });
        connect(proc_[i], &QLineEdit::textEdited, this, [this] { Recalculate(); });
        connect(kwota_[i], &QLineEdit::textEdited, this, [this, i] { AmountTyped(i); });
    }
    podstawa_ = Named(ZusAmountField(QString::fromUtf8("Podstawa wymiaru składek")), "zusPodstawaWymiaru");
    cbPrzeliczSkladki_ = Named(new QCheckBox("przeliczaj składki automatycznie"), "cbPrzeliczSkladki");
    cbPrzeliczSkladki_->setChecked(true);
    lbSumaZUSproc_ = Named(new QLabel, "lbSumaZUSproc");
    lbSumaZUS_ = Named(new QLabel, "lbSumaZUS");
    amountsLayout->addWidget(lbSumaZUSproc_, 3, 1, 1, 2);
    amountsLayout->addWidget(lbSumaZUS_, 3, 3);
    amountsLayout->addWidget(new QLabel(QString::fromUtf8("Podstawa wymiaru składek:")), 4, 0);
    amountsLayout->addWidget(podstawa_, 4, 3);
    amountsLayout->addWidget(cbPrzeliczSkladki_, 5, 0, 1, 4);
    connect(podstawa_, &QLineEdit::textEdited, this, [this] { Recalculate(); });
    connect(cbPrzeliczSkladki_, &QCheckBox::clicked, this, [this] { Recalculate(); });

    // The document.
    auto* document = new QGroupBox("Przygotowanie dokumentu", this);
    eNrDekl_ = Named(new QLineEdit("01"), "eNrDekl");
    ceRR_ = Named(new QLineEdit, "ceRR");
    ceMM_ = Named(new QLineEdit, "ceMM");
    // The block keeps the declaration's number and the period as year and month.
    LimitLength(eNrDekl_, kZusDeclarationLength);
    LimitLength(ceRR_, kZusPeriodLength - 2);
    LimitLength(ceMM_, 2);
    luTypWplaty_ = Named(new QComboBox, "luTypWplaty");
    for (const ZusChoice& c : ZusPaymentTypes())
        luTypWplaty_->addItem(QString::fromUtf8(c.caption), QString(c.letter));
    cbDrukujDate_ = Named(new QCheckBox(QString::fromUtf8("Drukuj datę na dokumencie...")), "cbDrukujDate");
    cbDrukujDate_->setChecked(true);
    deData_ = Named(new TzunDateEdit, "deData");
    auto* documentLayout = new QGridLayout(document);
    documentLayout->addWidget(new QLabel("Nr deklaracji:"), 0, 0);
    documentLayout->addWidget(eNrDekl_, 0, 1);
    documentLayout->addWidget(new QLabel("Za okres:"), 1, 0);
    documentLayout->addWidget(ceRR_, 1, 1);
    documentLayout->addWidget(ceMM_, 1, 2);
    documentLayout->addWidget(new QLabel(QString::fromUtf8("Typ wpłaty:")), 2, 0);
    documentLayout->addWidget(luTypWplaty_, 2, 1, 1, 2);
    documentLayout->addWidget(cbDrukujDate_, 3, 0);
    documentLayout->addWidget(deData_, 3, 1, 1, 2);

    auto* options = Named(new QPushButton(QString::fromUtf8("Opcje wydruków...")), "bOpcje");
    auto* print = Named(new QPushButton("Drukuj"), "bDrukuj");
    auto* cancel = Named(new QPushButton("Anuluj"), "bAnuluj");
    print->setDefault(true);
    connect(options, &QPushButton::clicked, this, [] { RunGuarded([] { ShowPrintSettingsHub(); }); });
    auto* order = FormsOrderLink();
    connect(print, &QPushButton::clicked, this, [this] { RunGuarded([this] { Print(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(options);
    buttons->addWidget(order);
    buttons->addStretch(1);
    buttons->addWidget(ButtonBox({{print, QDialogButtonBox::AcceptRole}, {cancel, QDialogButtonBox::RejectRole}}));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(forms);
    left->addWidget(payer);
    auto* right = new QVBoxLayout;
    right->addWidget(amounts);
    right->addWidget(document);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connect(cbUser_, &QComboBox::currentIndexChanged, this, [this] { PayerChanged(); });
    connect(eDluznikTypIdUzup_, &QComboBox::currentIndexChanged, this, [this] { IdentifierChanged(); });
    connect(bZnajdz, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (tZunItem* found = FindUser())
                for (int i = 0; i < cbUser_->count(); ++i)
                    if (ListedPersonOf(cbUser_->itemData(i)) == found)
                        cbUser_->setCurrentIndex(i);
        });
    });
    connect(bEdytuj, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            OpenPersonBaseWindow(UsersBase(), QString::fromUtf8("Użytkownicy"));
            FillPersonList(cbUser_, UsersBase(), true);
            PayerChanged();
        });
    });

    // Opening: the previous month, today, the payers; then the remembered values.
    form_ = NewZusPaymentForm();
    ceRR_->setText(QString::number(form_.year));
    ceMM_->setText(QString::number(form_.month).rightJustified(2, '0'));
    deData_->SetValue(form_.date);
    FillPersonList(cbUser_, UsersBase(), true);
    PayerChanged();
    RestoreControls(kSection, Remembered());
    if (CurrentPrintSettings().formsByDefault)
        rbZUSdonadruku_->setChecked(true);
    IdentifierChanged();
    Recalculate();
}

TeNowyPrzelewZUS::~TeNowyPrzelewZUS() { StoreControls(kSection, Remembered()); }

QList<QWidget*> TeNowyPrzelewZUS::Remembered() const
{
    return {cb_[0],        cb_[1],         cb_[2],          ceMM_,          ceRR_,          eDluznikTypIdUzup_,
            eNrDekl_,      luTypWplaty_,   kwota_[0],       proc_[0],       kwota_[1],      proc_[1],
            kwota_[2],     proc_[2],       podstawa_,       cbDrukujDate_,  cbPrzeliczSkladki_, rbBezgotowkowy_,
            rbGotowkowy_,  rbGraficznyZUS_, rbZUSalaZUN_,   rbZUSdonadruku_, rbNRS_,        eNRS_,
            cbFormularzNRS_, cbElixirNRS_};
}

ZusPaymentForm TeNowyPrzelewZUS::Form() const
{
    ZusPaymentForm f = form_;
    f.kind = rbGraficznyZUS_->isChecked() ? 3 : rbZUSalaZUN_->isChecked() ? 13 : 25;
    f.cash = rbGotowkowy_->isChecked();
    for (int i = 0; i < 3; ++i) {
        f.checked[size_t(i)] = cb_[i]->isChecked();
        f.percent[size_t(i)] = PercentOf(proc_[i]);
        f.amounts[size_t(i)] = MoneyOf(kwota_[i]);
    }
    f.base = MoneyOf(podstawa_);
    f.autoRecalc = cbPrzeliczSkladki_->isChecked();
    f.declaration = eNrDekl_->text().trimmed().toInt();
    f.year = ceRR_->text().trimmed().toInt();
    f.month = ceMM_->text().trimmed().toInt();
    const QString type = luTypWplaty_->currentData().toString();
    f.paymentType = type.isEmpty() ? QChar(' ') : type.at(0);
    const QString idType = eDluznikTypIdUzup_->currentData().toString();
    f.idType = idType.isEmpty() ? QChar(' ') : idType.at(0);
    f.printDate = cbDrukujDate_->isChecked();
    f.date = deData_->Value();
    return f;
}

void TeNowyPrzelewZUS::PayerChanged()
{
    tZunItem* item = SelectedPerson(cbUser_);
    SetCurrentUser(item);
    const TDane d = item ? DaneOf(*item) : TDane();
    SetZusPayer(form_, item ? &d : nullptr);
    lbNIP_->setText(d.NIP);
    Paint(lbNIP_, ZusNipAccepted(form_));
    lbUrzad_->setText(item ? QString::fromUtf8("NIP:   »") + TaxOfficeOfNip(d.NIP) : QString());
    const QSignalBlocker block(eDluznikTypIdUzup_);
    eDluznikTypIdUzup_->setCurrentIndex(eDluznikTypIdUzup_->findData(QString(form_.idType)));
    IdentifierChanged();
}

void TeNowyPrzelewZUS::IdentifierChanged()
{
    const QString type = eDluznikTypIdUzup_->currentData().toString();
    form_.idType = type.isEmpty() ? QChar(' ') : type.at(0);
    lbIDuzup_->setText(form_.Identifier());
    Paint(lbIDuzup_, ZusIdentifierAccepted(form_));
}

void TeNowyPrzelewZUS::Recalculate()
{
    form_ = Form();
    RecalculateZus(form_);
    ShowAmounts();
}

void TeNowyPrzelewZUS::AmountTyped(int i)
{
    form_ = Form();
    TypeZusAmount(form_, i, MoneyOf(kwota_[i]));
    ShowAmounts();
}

void TeNowyPrzelewZUS::ShowAmounts()
{
    for (int i = 0; i < 3; ++i) {
        cb_[i]->setChecked(form_.checked[size_t(i)]);
        // The field being typed in, and one holding refused text, keep the text as typed.
        if (!kwota_[i]->hasFocus() && kwota_[i]->HoldsAmount())
            kwota_[i]->SetAmount(form_.amounts[size_t(i)]);
    }
    if (!podstawa_->hasFocus() && podstawa_->HoldsAmount())
        podstawa_->SetAmount(form_.base);
    lbSumaZUSproc_->setText(MarkupToRichText(ZusPercentTotalText(form_)));
    lbSumaZUS_->setText(MarkupToRichText(ZusAmountTotalText(form_)));
}

void TeNowyPrzelewZUS::Print()
{
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return;
    form_ = Form();
    bool done = false;
    if (rbNRS_->isChecked()) {
        const int kinds[] = {26, 27, 28};
        done = CompleteZusNrsTransfer(form_, {eNRS_->text(), kinds[std::max(0, cbFormularzNRS_->currentIndex())], {},
                                              cbElixirNRS_->isChecked()});
    } else {
        done = CompleteZusPayment(form_);
    }
    if (done)
        accept();
}

bool OpenNewZusPayment()
{
    TeNowyPrzelewZUS window(QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
