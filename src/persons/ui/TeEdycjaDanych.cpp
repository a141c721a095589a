#include "persons/ui/TeEdycjaDanych.h"

#include "text/ui/ButtonBox.h"
#include "persons/ContactLinks.h"
#include "persons/NameCase.h"
#include "persons/PersonItem.h"
#include "persons/ui/OptionalDateField.h"
#include "persons/ui/PersonDialogs.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "text/ui/LengthLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using D = TDane;

QLabel* Link(const QString& caption, const char* name)
{
    auto* label = new QLabel(QString("<a href=\"#\">%1</a>").arg(caption));
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QLabel* HelpMark(const QString& text)
{
    auto* label = new QLabel("<b>(?)</b>");
    label->setToolTip(text);
    label->setCursor(Qt::WhatsThisCursor);
    return label;
}

QPushButton* Button(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void Mark(QWidget* field, bool invalid)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, invalid ? QColor(Qt::yellow) : QColor(Qt::white));
    field->setPalette(palette);
}

QSpinBox* Spin(const char* name, int maximum, const QString& suffix)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(0, maximum);
    spin->setSuffix(suffix);
    spin->setMaximumWidth(110);
    return spin;
}
}  // namespace

TeEdycjaDanych::TeEdycjaDanych(Mode mode, bool isNew, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName("eEdycjaDanych");
    setWindowTitle(isNew ? "Nowe dane" : "Edycja danych");

    nbStrony_ = new QTabWidget;
    nbStrony_->setObjectName("nbStrony");
    nbStrony_->addTab(BuildAddressPage(), " Dane adresowe ");
    nbStrony_->addTab(BuildSalesPage(), " Opcje sprzedaży ");

    bLitery_ = Button("Ustaw litery po ludzku", "bLitery");
    bLitery_->setToolTip("Zamienia WIELKIE LITERY w nazwach i adresach na pisownię zwykłą.");
    connect(bLitery_, &QPushButton::clicked, this, &TeEdycjaDanych::ApplyNameCase);
    auto* bAnuluj = Button("Anuluj", "bAnuluj");
    connect(bAnuluj, &QPushButton::clicked, this, &TeEdycjaDanych::reject);
    auto* bOK = Button("Zastosuj i zamknij", "bOK");
    connect(bOK, &QPushButton::clicked, this, &TeEdycjaDanych::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bLitery_);
    bottom->addStretch(1);
    bottom->addWidget(ButtonBox({{bAnuluj, QDialogButtonBox::RejectRole}, {bOK, QDialogButtonBox::AcceptRole}}));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildTop());
    layout->addWidget(nbStrony_, 1);
    layout->addLayout(bottom);

    const bool itemMode = mode_ == Mode::Item;
    for (QWidget* w : itemOnly_)
        w->setVisible(itemMode);
    nbStrony_->setTabVisible(1, itemMode);
    if (mode_ == Mode::NewRecord)
        for (QWidget* w : detailed_)
            w->setVisible(false);
    bLitery_->setVisible(mode_ != Mode::NewRecord);
    nbStrony_->setCurrentIndex(0);
    CheckNumbers();
    // Wide enough for long firm names side by side with the contacts; no taller than it needs.
    resize(qMax(sizeHint().width(), 1000), sizeHint().height() + 20);
}

QLineEdit* TeEdycjaDanych::AddEdit(TDane::Member member, const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->installEventFilter(this);
    edits_.append({member, edit});
    return edit;
}

QLineEdit* TeEdycjaDanych::Field(TDane::Member member) const
{
    for (const auto& [m, edit] : edits_)
        if (m == member)
            return edit;
    return nullptr;
}

QWidget* TeEdycjaDanych::WithButton(QLineEdit* edit, const QString& caption, const char* name,
                                    std::function<void()> action)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [action] { RunGuarded(action); });
    row->addWidget(button);
    return box;
}

QWidget* TeEdycjaDanych::BuildTop()
{
    auto* top = new QWidget;
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(4, 2);

    QLineEdit* eId = AddEdit(&D::id, "eId");
    LimitLength(eId, kShortNameLength);
    QLineEdit* eImie = AddEdit(&D::ImieNazwisko, "eImieNazwisko");
    QLineEdit* eFirma = AddEdit(&D::Firma, "eFirma");
    QLineEdit* eNazwa = AddEdit(&D::Nazwa, "eNazwa");
    connect(eImie, &QLineEdit::textEdited, this, &TeEdycjaDanych::NamesChanged);
    connect(eFirma, &QLineEdit::textEdited, this, &TeEdycjaDanych::NamesChanged);

    grid->addWidget(new QLabel("Skrót:"), 0, 0);
    grid->addWidget(eId, 0, 1);
    grid->addWidget(new QLabel("Imię i nazwisko:"), 1, 0);
    grid->addWidget(eImie, 1, 1);
    grid->addWidget(new QLabel("Firma lub instytucja:"), 2, 0);
    grid->addWidget(eFirma, 2, 1);
    grid->addWidget(new QLabel("Nazwa do przelewów i faktur:"), 3, 0);
    grid->addWidget(eNazwa, 3, 1);

    // The captions that copy a name into the name for transfers.
    auto* lbPrywatny = Link("Użytkownik prywatny", "lbPrywatny");
    lbPrywatny->setToolTip("Nazwą do przelewów i faktur będzie imię i nazwisko.");
    connect(lbPrywatny, &QLabel::linkActivated, this, [this] {
        Field(&D::Nazwa)->setText(Field(&D::ImieNazwisko)->text());
    });
    auto* lbFirma = Link("Firma", "lbFirma");
    lbFirma->setToolTip("Nazwą do przelewów i faktur będzie nazwa firmy.");
    connect(lbFirma, &QLabel::linkActivated, this, [this] { Field(&D::Nazwa)->setText(Field(&D::Firma)->text()); });
    auto* links = new QHBoxLayout;
    links->addWidget(lbPrywatny);
    links->addWidget(new QLabel("·"));
    links->addWidget(lbFirma);
    links->addStretch(1);
    grid->addLayout(links, 4, 1);

    // Item mode: the group, the default flag and the tax data.
    auto* lbGrupa = new QLabel("Grupa:");
    cbGrupa_ = new QComboBox;
    cbGrupa_->setObjectName("cbGrupa");
    cbGrupa_->setEditable(true);
    cbGrupa_->setInsertPolicy(QComboBox::NoInsert);
    cbGrupa_->addItems(GroupHistory());
    cbGrupa_->setCurrentText(QString());
    cbGrupa_->lineEdit()->installEventFilter(this);
    auto* help = HelpMark("Wprowadź nazwę grupy, aby łatwo manipulować zbiorem danych.\n"
                          "Możesz łatwo wydrukować na przykład serię nalepek adresowych dla całej grupy kontrahentów.");
    cbDomyslny_ = new QCheckBox("domyślny");
    cbDomyslny_->setObjectName("cbDomyslny");
    cbDomyslny_->setToolTip("Domyślna osoba jest zaznaczana na listach.");
    cbDomyslny_->installEventFilter(this);
    bSkarbowe_ = Button("Dane skarbowe... >", "bSkarbowe");
    connect(bSkarbowe_, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditTax(); }); });

    grid->addWidget(lbGrupa, 0, 3, Qt::AlignRight);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(cbGrupa_, 1);
    groupRow->addWidget(help);
    grid->addLayout(groupRow, 0, 4);
    grid->addWidget(cbDomyslny_, 1, 4);
    grid->addWidget(bSkarbowe_, 2, 4, Qt::AlignLeft);
    grid->setColumnMinimumWidth(2, 24);
    itemOnly_ << lbGrupa << cbGrupa_ << help << cbDomyslny_ << bSkarbowe_;
    detailed_ << bSkarbowe_;
    return top;
}

QWidget* TeEdycjaDanych::BuildAddressPage()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);

    // Left: numbers and addresses.
    auto* left = new QFormLayout;
    left->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QLineEdit* eNip = AddEdit(&D::NIP, "eNIP");
    QLineEdit* eRegon = AddEdit(&D::Regon, "eRegon");
    QLineEdit* ePesel = AddEdit(&D::PEsel, "ePesel");
    lbUrzad_ = new QLabel;
    lbUrzad_->setObjectName("lbUrzad");
    lbUrzad_->setWordWrap(true);
    QFont small = lbUrzad_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    lbUrzad_->setFont(small);
    for (QLineEdit* e : {eNip, eRegon, ePesel})
        connect(e, &QLineEdit::textChanged, this, &TeEdycjaDanych::CheckNumbers);
    left->addRow("NIP:", eNip);
    left->addRow(QString(), lbUrzad_);
    left->addRow("Regon:", eRegon);
    left->addRow("Pesel:", ePesel);
    detailed_ << ePesel << left->labelForField(ePesel);

    auto addressRows = [&](TDane::Member adres, TDane::Member kod, TDane::Member miasto, const char* nAdres,
                           const char* nKod, const char* nMiasto, const char* nRozpoznaj, const QString& adresCaption) {
        QLineEdit* eAdres = AddEdit(adres, nAdres);
        QLineEdit* eKod = AddEdit(kod, nKod);
        eKod->setMaximumWidth(90);
        QLineEdit* eMiasto = AddEdit(miasto, nMiasto);
        connect(eKod, &QLineEdit::textEdited, this, &TeEdycjaDanych::CodeChanged);
        auto* rozpoznaj = Link("Rozpoznaj po kodzie", nRozpoznaj);
        connect(rozpoznaj, &QLabel::linkActivated, this, &TeEdycjaDanych::RecogniseCities);
        auto* codeRow = new QWidget;
        auto* row = new QHBoxLayout(codeRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(eKod);
        row->addWidget(rozpoznaj);
        row->addStretch(1);
        left->addRow(adresCaption, eAdres);
        left->addRow("Kod pocztowy:", codeRow);
        left->addRow("Miejscowość:", eMiasto);
        return QList<QWidget*>{eAdres, left->labelForField(eAdres), codeRow, left->labelForField(codeRow), eMiasto,
                               left->labelForField(eMiasto)};
    };
    addressRows(&D::Adres, &D::Kod, &D::Miasto, "eAdres", "eKod", "eMiasto", "lbRozpoznaj",
                "Adres:   (ulica/wieś i nr domu)");
    QLineEdit* ePaszport = AddEdit(&D::Paszport, "ePaszport");
    left->addRow("Paszport:", ePaszport);
    detailed_ << ePaszport << left->labelForField(ePaszport);
    auto* lbWysylka = new QLabel("<b>Adres wysyłkowy</b> (wpisz tylko jeśli inny niż normalny adres):");
    lbWysylka->setWordWrap(true);
    left->addRow(lbWysylka);
    detailed_ << lbWysylka
              << addressRows(&D::AdresWysylki, &D::KodWysylki, &D::MiastoWysylki, "eAdresWysylki", "eKodWysylki",
                             "eMiastoWysylki", "lbRozpoznajWysylki", "Adres:");

    // Right: bank, contacts, identity.
    auto* right = new QFormLayout;
    right->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QLineEdit* eKonto = AddEdit(&D::Konto, "eKonto");
    connect(eKonto, &QLineEdit::textEdited, this, &TeEdycjaDanych::AccountEdited);
    connect(eKonto, &QLineEdit::textChanged, this, &TeEdycjaDanych::CheckNumbers);
    QLineEdit* eBank = AddEdit(&D::Bank, "eBank");
    // A bank's full name is long: the field shows it from its beginning and the whole of it as its
    // tooltip.
    connect(eBank, &QLineEdit::textChanged, eBank, [eBank](const QString& text) { eBank->setToolTip(text); });
    auto* bankRow = new QWidget;
    auto* bankLayout = new QHBoxLayout(bankRow);
    bankLayout->setContentsMargins(0, 0, 0, 0);
    bankLayout->addWidget(eBank, 1);
    auto* ustaw = Link("Ustaw automatycznie", "lbUstawBank");
    connect(ustaw, &QLabel::linkActivated, this, [this] { RunGuarded([this] { SetBankAutomatically(); }); });
    bankLayout->addWidget(ustaw);
    right->addRow("Konto:", eKonto);
    right->addRow("Bank:", bankRow);

    QLineEdit* eTelefon = AddEdit(&D::telefon, "eTelefon");
    QLineEdit* eFaks = AddEdit(&D::faks, "eFaks");
    QLineEdit* eKomorka = AddEdit(&D::komorka, "eKomorka");
    QLineEdit* eEmail = AddEdit(&D::email, "eEmail");
    QLineEdit* eWww = AddEdit(&D::www, "eWWW");
    right->addRow("Telefon:", WithButton(eTelefon, "zadzwoń", "bTelefon", [eTelefon] { DialNumber(eTelefon->text(), "Telefon"); }));
    right->addRow("Faks:", WithButton(eFaks, "zadzwoń", "bFaks", [eFaks] { DialNumber(eFaks->text(), "Faks"); }));
    right->addRow("Komórka:", WithButton(eKomorka, "zadzwoń", "bKomorka", [eKomorka] { DialNumber(eKomorka->text(), "Komórka"); }));
    right->addRow("Email:", WithButton(eEmail, "napisz", "bEmail", [eEmail] { OpenMail(eEmail->text()); }));
    right->addRow("WWW:", WithButton(eWww, "otwórz", "bWWW", [eWww] { OpenWebPage(eWww->text()); }));

    QLineEdit* eDowod = AddEdit(&D::Dowod, "eDowod");
    QLineEdit* eWystawca = AddEdit(&D::dowodWystawca, "eDowodWystawca");
    QLineEdit* eDataW = AddEdit(&D::dowodDataW, "eDowodDataW");
    QLineEdit* eSamochod = AddEdit(&D::samochod, "eSamochod");
    for (QLineEdit* e : {eDowod, eWystawca, eDataW, eSamochod}) {
        detailed_ << e;
        if (e == eDowod)
            right->addRow("Dowód osobisty:", e);
        else if (e == eWystawca)
            right->addRow("Wydany przez:", e);
        else if (e == eDataW)
            right->addRow("Data wydania:", e);
        else
            right->addRow("Numer rejestracyjny pojazdu:", e);
        detailed_ << right->labelForField(e);
    }

    // Item mode: the place of issue, the parents and the birth.
    eMiejsceWystawienia_ = new QLineEdit;
    eMiejsceWystawienia_->setObjectName("eMiejsceWystawienia");
    eMiejsceWystawienia_->installEventFilter(this);
    connect(eMiejsceWystawienia_, &QLineEdit::textChanged, this, &TeEdycjaDanych::CheckNumbers);
    auto* placeRow = new QWidget;
    auto* placeLayout = new QHBoxLayout(placeRow);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    placeLayout->addWidget(eMiejsceWystawienia_, 1);
    placeLayout->addWidget(HelpMark("jeśli puste, miejscem wystawienia faktury będzie miejscowość, gdzie sprzedawca ma siedzibę"));
    eImionaRodzicow_ = new QLineEdit;
    eImionaRodzicow_->setObjectName("eImionaRodzicow");
    eImionaRodzicow_->installEventFilter(this);
    eDataUrodzenia_ = new OptionalDateField;
    eDataUrodzenia_->setObjectName("eDataUrodzenia");
    eDataUrodzenia_->installEventFilter(this);
    eMiejsceUrodzenia_ = new QLineEdit;
    eMiejsceUrodzenia_->setObjectName("eMiejsceUrodzenia");
    eMiejsceUrodzenia_->installEventFilter(this);
    auto* birthRow = new QWidget;
    auto* birthLayout = new QHBoxLayout(birthRow);
    birthLayout->setContentsMargins(0, 0, 0, 0);
    birthLayout->addWidget(eDataUrodzenia_);
    birthLayout->addWidget(new QLabel("miejsce:"));
    birthLayout->addWidget(eMiejsceUrodzenia_, 1);
    right->addRow("Miejsce wystawienia faktury:", placeRow);
    right->addRow("Imiona rodziców:", eImionaRodzicow_);
    right->addRow("Data urodzenia:", birthRow);
    for (QWidget* w : {static_cast<QWidget*>(placeRow), static_cast<QWidget*>(eImionaRodzicow_), birthRow})
        itemOnly_ << w << right->labelForField(w);

    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    return page;
}

QWidget* TeEdycjaDanych::BuildSalesPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    cbPoziomCen_ = new QComboBox;
    cbPoziomCen_->setObjectName("cbPoziomCen");
    cbPoziomCen_->addItems({"standardowy", "cena 2", "cena 3"});
    cbPoziomCen_->setMaximumWidth(180);
    cbPoziomCen_->installEventFilter(this);
    eRabat_ = Spin("eRabat", kMaxFixedPercent, " %");
    eMarza_ = Spin("eMarza", kMaxFixedPercent, " %");
    eTermin_ = Spin("eTermin", kMaxPaymentTermDays, " dni");
    auto* termRow = new QWidget;
    auto* termLayout = new QHBoxLayout(termRow);
    termLayout->setContentsMargins(0, 0, 0, 0);
    termLayout->addWidget(eTermin_);
    termLayout->addWidget(new QLabel("zero jeśli brak"));
    termLayout->addStretch(1);
    cbUpowaznienie_ = new QCheckBox("złożył upoważnienie VAT");
    cbUpowaznienie_->setObjectName("cbUpowaznienie");
    cbUpowaznienie_->installEventFilter(this);
    eUwagi_ = new QPlainTextEdit;
    eUwagi_->setObjectName("eUwagi");
    for (QWidget* w : {static_cast<QWidget*>(eRabat_), static_cast<QWidget*>(eMarza_), static_cast<QWidget*>(eTermin_)})
        w->installEventFilter(this);
    form->addRow("Poziom cen:", cbPoziomCen_);
    form->addRow("Stały rabat:", eRabat_);
    form->addRow("Stała marża:", eMarza_);
    form->addRow("Stały termin płatności:", termRow);
    form->addRow(QString(), cbUpowaznienie_);
    form->addRow("Uwagi:", eUwagi_);
    return page;
}

void TeEdycjaDanych::Load(const TDane& dane, tZunItem* item)
{
    item_ = item;
    for (const auto& [member, edit] : edits_)
        edit->setText(dane.*member);
    lastBankFilled_.clear();
    if (item && mode_ == Mode::Item) {
        const PersonItemSettings s = SettingsOf(*item);
        cbDomyslny_->setChecked(s.isDefault);
        cbGrupa_->setCurrentText(s.group);
        eMiejsceWystawienia_->setText(s.issuePlace);
        eImionaRodzicow_->setText(s.parents);
        eMiejsceUrodzenia_->setText(s.birthPlace);
        eDataUrodzenia_->SetValue(s.birthDate);
        cbPoziomCen_->setCurrentIndex(qBound(0, s.priceLevel, 2));
        eRabat_->setValue(s.discount);
        eMarza_->setValue(s.margin);
        eTermin_->setValue(s.paymentDays);
        cbUpowaznienie_->setChecked(s.vatAuthorisation);
        eUwagi_->setPlainText(s.remarks);
    }
    nbStrony_->setCurrentIndex(0);
    CheckNumbers();
}

TDane TeEdycjaDanych::Dane() const
{
    TDane dane;
    for (const auto& [member, edit] : edits_)
        dane.*member = edit->text();
    return dane;
}

PersonItemSettings TeEdycjaDanych::Settings() const
{
    PersonItemSettings s;
    s.isDefault = cbDomyslny_->isChecked();
    s.group = cbGrupa_->currentText().trimmed();
    s.issuePlace = eMiejsceWystawienia_->text();
    s.parents = eImionaRodzicow_->text();
    s.birthPlace = eMiejsceUrodzenia_->text();
    s.birthDate = eDataUrodzenia_->Value();
    s.priceLevel = cbPoziomCen_->currentIndex();
    s.discount = eRabat_->value();
    s.margin = eMarza_->value();
    s.paymentDays = eTermin_->value();
    s.vatAuthorisation = cbUpowaznienie_->isChecked();
    s.remarks = eUwagi_->toPlainText();
    return s;
}

void TeEdycjaDanych::NamesChanged()
{
    Field(&D::Nazwa)->setText(NameForTransfers(Field(&D::ImieNazwisko)->text(), Field(&D::Firma)->text()));
}

void TeEdycjaDanych::CodeChanged()
{
    for (auto [kod, miasto] : {std::pair{&D::Kod, &D::Miasto}, std::pair{&D::KodWysylki, &D::MiastoWysylki}})
        if (const auto city = CityToFill(Field(kod)->text(), Field(miasto)->text()))
            Field(miasto)->setText(*city);
}

void TeEdycjaDanych::RecogniseCities()
{
    for (auto [kod, miasto] : {std::pair{&D::Kod, &D::Miasto}, std::pair{&D::KodWysylki, &D::MiastoWysylki}})
        Field(miasto)->setText(CityRecognised(Field(kod)->text(), Field(miasto)->text()));
}

void TeEdycjaDanych::AccountEdited()
{
    QLineEdit* bank = Field(&D::Bank);
    const QString next = BankAfterAccountChange(Field(&D::Konto)->text(), bank->text(), lastBankFilled_);
    if (next != bank->text())
        bank->setText(next);
    lastBankFilled_ = RecognisedBank(Field(&D::Konto)->text());
}

void TeEdycjaDanych::SetBankAutomatically()
{
    const QString bank = RecognisedBank(Field(&D::Konto)->text());
    if (bank.isEmpty())
        RaiseUserError("Nie rozpoznałem banku po tym numerze konta.");
    Field(&D::Bank)->setText(bank);
    Field(&D::Bank)->setCursorPosition(0);
    lastBankFilled_ = bank;
}

void TeEdycjaDanych::CheckNumbers()
{
    if (edits_.isEmpty() || !lbUrzad_ || !Field(&D::Konto))
        return;
    const PersonNumberMarks marks =
        CheckPersonNumbers(Field(&D::NIP)->text(), Field(&D::Regon)->text(), Field(&D::PEsel)->text(),
                           Field(&D::Konto)->text());
    Mark(Field(&D::NIP), marks.nipInvalid);
    Mark(Field(&D::Konto), marks.accountInvalid);
    Mark(Field(&D::Regon), marks.regonInvalid);
    Mark(Field(&D::PEsel), marks.peselInvalid);
    lbUrzad_->setText(marks.nipLine);
}

void TeEdycjaDanych::ApplyNameCase()
{
    TDane dane = Dane();
    NameCasePersonData(dane);
    for (const auto& [member, edit] : edits_)
        if (edit->text() != dane.*member)
            edit->setText(dane.*member);
    if (mode_ == Mode::Item)
        for (QLineEdit* edit : {eMiejsceWystawienia_, eImionaRodzicow_, eMiejsceUrodzenia_})
            if (!edit->text().contains('@'))
                edit->setText(NameCase(edit->text()));
}

void TeEdycjaDanych::EditTax()
{
    if (!item_)
        RaiseInternalError("AFK41: Brak elementu.");
    EditTaxData(item_, this);
}

void TeEdycjaDanych::accept()
{
    if (LacksImportantData(Dane()) && !ConfirmWithoutImportantData())
        return;
    const QString account = Field(&D::Konto)->text();
    if (CheckPersonNumbers({}, {}, {}, account).accountInvalid && !ConfirmInvalidAccount(account))
        return;
    if (mode_ == Mode::Item)
        RememberGroup(cbGrupa_->currentText());
    QDialog::accept();
}

bool TeEdycjaDanych::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a field moves on to the next one, as on a paper form.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
