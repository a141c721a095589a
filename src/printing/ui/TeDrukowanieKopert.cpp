/*
 * Builds and runs a dialog that prints either an envelope or an A4 address page for a window
 * envelope. The sender comes from the users base, and the addressee from the contractors base, a
 * tax office or hand-typed fields. RefreshAddressee copies the chosen record into the editable
 * fields, and Print reads only those fields. Choosing a printer rebuilds the paper-size and tray
 * lists, and the envelope type decides which of the six window-position buttons are enabled.
 * Control values and up to 20 lower-left notes are restored from the "Koperta" settings section in
 * the constructor and written back in the destructor.
 */
#include "printing/ui/TeDrukowanieKopert.h"
#include "text/ui/ButtonBox.h"
#include "persons/ui/RunGuarded.h"
#include "text/ui/WidgetNames.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "persons/PersonBases.h"
#include "persons/PersonLists.h"
#include "persons/PersonPicking.h"
#include "persons/PersonTexts.h"
#include "persons/TaxOffices.h"
#include "persons/TUrzadSkarbowy.h"
#include "persons/ui/PersonListControls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/Settings.h"
#include "printing/AddressPage.h"
#include "printing/PrintJob.h"
#include "printing/ui/PrintWindows.h"
#include "printing/ui/RememberedControls.h"
#include "printing/ui/WindowPositionButtons.h"
#include "storage/ZunItem.h"
#include "text/MarkupHtml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(TUrzadSkarbowy*)

namespace {
// Settings section shared by RestoreControls, StoreControls and the lower-left note history keys.
constexpr const char* kSection = "Koperta";
// Journal entry kind that Print writes for an envelope; kAddressPageKind is the kind it writes for
// an address page.
constexpr int kEnvelopeKind = 18;
constexpr int kAddressPageKind = 39;
// The printer list shows only this entry when the system reports no printers. PrinterChanged
// compares against this exact text to offer the built-in envelope formats instead of asking a
// printer.
const QString kPdfPrinter = "(zapis do pliku PDF)";
constexpr int kHistoryLength = 20;  // lower-left notes remembered

// The stored count is clamped to kHistoryLength, so a stored count of 35 reads only keys 0 to 19.
// A missing count gives 0 and an empty list. Index 0 is the entry the destructor took from the top
// of the combo.
QStringList ReadHistory()
{
    QStringList history;
    const int count = std::min(ReadSettingInt(kSection, "eLewy.Historia.Count", 0), kHistoryLength);
    for (int i = 0; i < count; ++i)
        history << ReadSetting(kSection, "eLewy.Historia." + QString::number(i), {});
    return history;
}

// With autoDefault off, a focused helper button does not take over as the dialog's default, so
// Enter still goes to bDrukuj.
QPushButton* Button(const QString& caption, const char* name)
{
    auto* button = Named(new QPushButton(caption), name);
    button->setAutoDefault(false);
    return button;
}

QLabel* MarkupCaption(const QString& markup)
{
    auto* label = new QLabel(MarkupToRichText(markup));
    label->setTextFormat(Qt::RichText);
    return label;
}

// A list entry of an envelope type: its mark-up as one plain line.
QString PlainEntry(const QString& markup)
{
    // The mark-up is copied because replace works in place. "a<br>b" becomes "a – b", so two-line
    // entries fit one combo row.
    QString text = markup;
    text.replace("<br>", " – ");
    return MarkupPlainText(text);
}

// Rebuilds the combo from the base; a null base leaves it empty. User rows show the first line of
// the plain list description. Other rows show the first non-empty of Nazwa, Firma and
// ImieNazwisko. Each row carries ListedPersonData, which SelectedPerson and ListedPersonOf read
// back, and PreselectedPersonEntry chooses the row for keep.
void FillPersons(QComboBox* combo, tZunList* base, const tZunItem* keep, bool users)
{
    combo->clear();
    if (!base)
        return;
    const QList<PersonListEntry> entries = PersonListEntries(*base, PersonListLook::LookUp);
    for (const PersonListEntry& e : entries) {
        const TDane d = DaneOf(*e.person);
        const QString text = users ? MarkupPlainText(ListDescription(d)).section('\n', 0, 0)
                             : !d.Nazwa.isEmpty() ? d.Nazwa
                             : !d.Firma.isEmpty() ? d.Firma
                                                  : d.ImieNazwisko;
        combo->addItem(text, ListedPersonData(base, e.person));
    }
    combo->setCurrentIndex(PreselectedPersonEntry(entries, keep));
}

// Compares each row's person pointer with item and selects every match, so the last match wins.
// With no match the current row stays. For cbUser_ the index change also runs SenderChanged
// through the currentIndexChanged connection.
void Select(QComboBox* combo, const void* item)
{
    for (int i = 0; i < combo->count(); ++i)
        if (ListedPersonOf(combo->itemData(i)) == item)
            combo->setCurrentIndex(i);
}
}  // namespace

TeDrukowanieKopert::TeDrukowanieKopert(QWidget* parent)
    : QDialog(parent),
      cbUser_(Named(new QComboBox, "cbUser")),
      lbUser_(Named(new QLabel, "lbUser")),
      cbDrukujDAneNadawcy_(Named(new QCheckBox, "cbDrukujDAneNadawcy")),
      rbAdresat_(Named(new QRadioButton, "rbAdresat")),
      rbUrzad_(Named(new QRadioButton("urząd skarbowy:"), "rbUrzad")),
      cbAdresat_(Named(new QComboBox, "cbAdresat")),
      cbUrzadSkarbowy_(Named(new QComboBox, "cbUrzadSkarbowy")),
      cbTytul_(Named(new QComboBox, "cbTytul")),
      eAdresatImieNazwisko_(Named(new QLineEdit, "eAdresatImieNazwisko")),
      eAdresatFirma_(Named(new QLineEdit, "eAdresatFirma")),
      eAdresatAdres_(Named(new QLineEdit, "eAdresatAdres")),
      eAdresatKod_(Named(new QLineEdit, "eAdresatKod")),
      eAdresatMiasto_(Named(new QLineEdit, "eAdresatMiasto")),
      cbMiastoWielkimi_(Named(new QCheckBox("zawsze WIELKIMI LITERAMI"), "cbMiastoWielkimi")),
      cbDrukarka_(Named(new QComboBox, "cbDrukarka")),
      lbKopertyBin_(new QLabel("Z podajnika...")),
      cbKopertyBin_(Named(new QComboBox, "cbKopertyBin")),
      pcCo_(Named(new QTabWidget, "pcCo")),
      cbKopertyDrukarki_(Named(new QComboBox, "cbKopertyDrukarki")),
      cbKopertyOrientation_(Named(new QComboBox, "cbKopertyOrientation")),
      mPrawy_(Named(new QPlainTextEdit, "mPrawy")),
      eLewy_(Named(new QComboBox, "eLewy")),
      cbKoperta_(Named(new QComboBox, "cbKoperta")),
      eDopisekStrony_(Named(new QLineEdit, "eDopisekStrony")),
      cbZbiorowka_(Named(new QCheckBox("dodaj tę przesyłkę do bieżącej zbiorówki"), "cbZbiorowka")),
      cbZwrotna_(Named(new QCheckBox("przesyłka zwrotna (czyli kontrahent do użytkownika)"), "cbZwrotna"))
{
    setObjectName("eDrukowanieKopert");
    setWindowTitle("Drukowanie kopert");
    const CursorScope wait(-1);

    // Sender.
    auto* nadawca = new QGroupBox("Nadawca");
    auto* nadawcaLayout = new QVBoxLayout(nadawca);
    auto* senderCaption = new QHBoxLayout;
    cbDrukujDAneNadawcy_->setChecked(true);
    senderCaption->addWidget(cbDrukujDAneNadawcy_);
    senderCaption->addWidget(MarkupCaption("drukuj dane <b>nadawcy</b>:"), 1);
    nadawcaLayout->addLayout(senderCaption);
    auto* senderRow = new QHBoxLayout;
    senderRow->addWidget(cbUser_, 1);
    auto* bZnajdzUser = Button("znajdź", "bZnajdzUser");
    auto* bEdytujUser = Button("edytuj", "bEdytujUser");
    // Editing users is offered only when the person base window can be opened.
    bEdytujUser->setEnabled(CanOpenPersonBase());
    senderRow->addWidget(bZnajdzUser);
    senderRow->addWidget(bEdytujUser);
    nadawcaLayout->addLayout(senderRow);
    lbUser_->setTextFormat(Qt::RichText);
    lbUser_->setWordWrap(true);
    lbUser_->setMinimumHeight(60);
    lbUser_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    nadawcaLayout->addWidget(lbUser_);
    nadawcaLayout->addStretch();

    // Addressee.
    auto* adresat = new QGroupBox("Adresat");
    auto* grid = new QGridLayout(adresat);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(rbAdresat_);
    sourceRow->addWidget(MarkupCaption("wybierz <b>adresata</b> z bazy kontrahentów:"), 1);
    grid->addLayout(sourceRow, 0, 0, 1, 3);
    auto* bZnajdzAdresat = Button("znajdź", "bZnajdzAdresat");
    grid->addWidget(cbAdresat_, 1, 0, 1, 2);
    grid->addWidget(bZnajdzAdresat, 1, 2);
    grid->addWidget(rbUrzad_, 2, 0);
    grid->addWidget(cbUrzadSkarbowy_, 2, 1);
    // A link label serves as the button; the href text is not read, and any activation runs the
    // NIP search.
    auto* bPoNipie = Named(new QLabel("<a href=\"nip\">znajdź po NIPie</a>"), "bZnajdzPoNipie");
    grid->addWidget(bPoNipie, 2, 2);
    cbTytul_->setEditable(true);
    cbTytul_->addItems(EnvelopeTitles());
    // "Pan" is only the starting title; cbTytul_ is remembered, so RestoreControls can replace it.
    cbTytul_->setCurrentText("Pan");
    auto* form = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(cbTytul_);
    nameRow->addWidget(eAdresatImieNazwisko_, 1);
    form->addRow("imię i nazwisko:", nameRow);
    form->addRow("firma (albo druga linia adresu):", eAdresatFirma_);
    form->addRow("adres:", eAdresatAdres_);
    form->addRow("kod:", eAdresatKod_);
    form->addRow("miejscowość:", eAdresatMiasto_);
    cbMiastoWielkimi_->setChecked(true);
    form->addRow(QString(), cbMiastoWielkimi_);
    grid->addLayout(form, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    // Printer and the two pages.
    auto* printerForm = new QFormLayout;
    printerForm->addRow("Drukarka...", cbDrukarka_);
    printerForm->addRow(lbKopertyBin_, cbKopertyBin_);

    auto* koperta = Named(new QWidget, "tsKoperta");
    auto* kopertaLayout = new QVBoxLayout(koperta);
    auto* kopertaForm = new QFormLayout;
    kopertaLayout->addLayout(kopertaForm);
    kopertaLayout->addStretch();
    kopertaForm->addRow(new QLabel("Ta drukarka akceptuje następujące formaty papieru:"));
    kopertaForm->addRow(cbKopertyDrukarki_);
    cbKopertyOrientation_->addItem("w pionie");
    cbKopertyOrientation_->addItem(MarkupPlainText("w poziomie</b> (zalecana)"));
    // Index 1 is landscape, and PaperOfJob tests for exactly index 1, so the item order must stay.
    cbKopertyOrientation_->setCurrentIndex(1);
    kopertaForm->addRow("Orientacja wydruku...", cbKopertyOrientation_);
    // The editor works with "\n" line ends; Print turns them back into "\r\n".
    mPrawy_->setPlainText(QString(DefaultUpperRightNote()).replace("\r\n", "\n"));
    mPrawy_->setMaximumHeight(70);
    kopertaForm->addRow(new QLabel("dopisek w prawym górnym rogu (zamiast znaczka):"));
    kopertaForm->addRow(mPrawy_);
    eLewy_->setEditable(true);
    kopertaForm->addRow(new QLabel("dopisek w lewym dolnym rogu koperty:"));
    kopertaForm->addRow(eLewy_);

    auto* strona = Named(new QWidget, "tsStronaAdresowa");
    auto* stronaLayout = new QVBoxLayout(strona);
    stronaLayout->addWidget(new QLabel("strona adresowa A4 do koperty:"));
    for (const EnvelopeType& type : EnvelopeTypes())
        cbKoperta_->addItem(PlainEntry(type.entry), type.code);
    cbKoperta_->setCurrentIndex(kDefaultEnvelopeEntry);
    stronaLayout->addWidget(cbKoperta_);
    // This fills rbOkienko_ with the six buttons. It must come before PrinterChanged below,
    // because ApplyWindowRule dereferences all six.
    stronaLayout->addWidget(MakeWindowPositionButtons(rbOkienko_, [this] { ApplyWindowRule(); }));
    stronaLayout->addWidget(new QLabel("dopisek na stronie adresowej (nad adresem):"));
    stronaLayout->addWidget(eDopisekStrony_);
    stronaLayout->addStretch();
    // The tab order matters: Print treats tab index 1 as the address page and any other index as
    // the envelope.
    pcCo_->addTab(koperta, "Koperta");
    pcCo_->addTab(strona, "Strona adresowa");

    auto* opcje = new QGroupBox("Opcje");
    auto* opcjeLayout = new QVBoxLayout(opcje);
    opcjeLayout->addWidget(cbZbiorowka_);
    opcjeLayout->addWidget(cbZwrotna_);

    auto* bUstawienia = Button("Czcionki i ustawienia drukowania...", "bUstawienia");
    auto* bAnuluj = Button("Anuluj", "bAnuluj");
    auto* bDrukuj = Named(new QPushButton("Drukuj!"), "bDrukuj");
    bDrukuj->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(nadawca);
    left->addWidget(adresat, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(printerForm);
    right->addWidget(pcCo_, 1);
    right->addWidget(opcje);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bUstawienia);
    buttons->addStretch();
    buttons->addWidget(ButtonBox({{bAnuluj, QDialogButtonBox::RejectRole}, {bDrukuj, QDialogButtonBox::AcceptRole}}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The lists.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // With no system printers, only the PDF entry exists, and PrinterChanged then offers the
    // built-in envelope formats.
    if (printers.isEmpty()) {
        cbDrukarka_->addItem(kPdfPrinter);
    } else {
        cbDrukarka_->addItems(printers);
        // If the default printer is not in the list, indexOf gives -1 and std::max falls back to
        // the first printer.
        cbDrukarka_->setCurrentIndex(std::max(0, int(printers.indexOf(QPrinterInfo::defaultPrinterName()))));
    }
    // This is called by hand because the connection below uses activated, which fires only on a
    // user's choice.
    PrinterChanged();
    FillPersons(cbUser_, UsersBase(), CurrentUser(), true);
    FillPersons(cbAdresat_, ContractorsBase(), CurrentContractor(), false);
    QList<TaxOfficeLine> offices;
    FillTaxOfficeList(offices, true);
    for (const TaxOfficeLine& line : offices)
        cbUrzadSkarbowy_->addItem(MarkupPlainText(line.text), QVariant::fromValue(line.office));
    // No office starts selected, so RefreshAddressee's tax-office branch does nothing until one is
    // chosen.
    cbUrzadSkarbowy_->setCurrentIndex(-1);

    // currentIndexChanged also fires on programmatic changes from Select and FillPersons, so the
    // label and the current user stay in step.
    connect(cbUser_, &QComboBox::currentIndexChanged, this, [this] { SenderChanged(); });
    connect(bZnajdzUser, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (tZunItem* found = FindUser())
                Select(cbUser_, found);
        });
    });
    connect(bEdytujUser, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditUsers(); }); });
    connect(rbAdresat_, &QRadioButton::toggled, this, [this] { RefreshAddressee(); });
    // activated fires only on a user's pick; code paths that select a contractor call
    // RefreshAddressee themselves. Focus moves to the name field so the copied data can be edited.
    connect(cbAdresat_, &QComboBox::activated, this, [this] {
        RefreshAddressee();
        eAdresatImieNazwisko_->setFocus();
    });
    // Picking an office also switches the source radio, otherwise RefreshAddressee would still
    // read the contractor.
    connect(cbUrzadSkarbowy_, &QComboBox::activated, this, [this] {
        rbUrzad_->setChecked(true);
        RefreshAddressee();
    });
    connect(bZnajdzAdresat, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (tZunItem* found = FindContractor()) {
                rbAdresat_->setChecked(true);
                Select(cbAdresat_, found);
                RefreshAddressee();
            }
        });
    });
    connect(bPoNipie, &QLabel::linkActivated, this, [this] { RunGuarded([this] { FindTaxOfficeByNip(); }); });
    connect(eAdresatImieNazwisko_, &QLineEdit::textEdited, this, [this] { GuessTitleIfTyping(); });
    // textEdited is not emitted by setText, so the upper-casing does not re-trigger itself. The
    // cursor is put back because setText moves it to the end; for example, typing in the middle of
    // "Łódź" keeps the caret there.
    connect(eAdresatMiasto_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (cbMiastoWielkimi_->isChecked() && text != text.toUpper()) {
            const int cursor = eAdresatMiasto_->cursorPosition();
            eAdresatMiasto_->setText(text.toUpper());
            eAdresatMiasto_->setCursorPosition(cursor);
        }
    });
    // Unticking leaves the current text in capitals; only ticking converts it.
    connect(cbMiastoWielkimi_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            eAdresatMiasto_->setText(eAdresatMiasto_->text().toUpper());
    });
    connect(cbDrukarka_, &QComboBox::activated, this, [this] { PrinterChanged(); });
    connect(cbKoperta_, &QComboBox::currentIndexChanged, this, [this] { ApplyWindowRule(); });
    connect(pcCo_, &QTabWidget::currentChanged, this, [this] { ApplyWindowRule(); });
    connect(bUstawienia, &QPushButton::clicked, this, [] { OpenPrintSettingsHub(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog closes only when Print returns true. A false result, or an error caught by
    // RunGuarded, keeps it open.
    connect(bDrukuj, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (Print())
                accept();
        });
    });

    // Runs only after every list is filled.
    RestoreControls(kSection, Remembered());
    eLewy_->addItems(ReadHistory());
    // Clears the edit text, so history entries are offered in the list but no note is prefilled.
    eLewy_->setCurrentText({});
    // The contractor source is forced on, whatever radio state was restored.
    rbAdresat_->setChecked(true);
    // Set only after construction gets this far, so the destructor stores nothing if the
    // constructor stopped earlier.
    remember_ = true;
    RefreshAddressee();
    SenderChanged();
    ApplyWindowRule();
    // A remembered town may be in mixed case, so it is upper-cased here when the option is ticked.
    if (cbMiastoWielkimi_->isChecked())
        eAdresatMiasto_->setText(eAdresatMiasto_->text().toUpper());
    resize(1060, 640);
}

// Writes the remembered controls and then the note history. The history is at most kHistoryLength
// items, taken in combo order from the top, with the count key written before the items.
TeDrukowanieKopert::~TeDrukowanieKopert()
{
    if (!remember_)
        return;
    StoreControls(kSection, Remembered());
    QStringList history;
    for (int i = 0; i < eLewy_->count() && i < kHistoryLength; ++i)
        history << eLewy_->itemText(i);
    WriteSettingInt(kSection, "eLewy.Historia.Count", int(history.size()));
    for (int i = 0; i < history.size(); ++i)
        WriteSetting(kSection, "eLewy.Historia." + QString::number(i), history[i]);
}

// The constructor and the destructor both pass this same list to RestoreControls and
// StoreControls.
QList<QWidget*> TeDrukowanieKopert::Remembered() const
{
    QList<QWidget*> controls{cbDrukarka_, cbKopertyBin_, cbKopertyDrukarki_, mPrawy_, cbMiastoWielkimi_, cbTytul_,
                             cbKoperta_};
    for (QRadioButton* rb : rbOkienko_)
        controls << rb;
    controls << pcCo_ << cbKopertyOrientation_ << cbDrukujDAneNadawcy_ << cbZbiorowka_ << cbZwrotna_
             << eAdresatAdres_ << eAdresatFirma_ << eAdresatImieNazwisko_ << eAdresatKod_ << eAdresatMiasto_
             << rbAdresat_ << rbUrzad_;
    return controls;
}

// With a null user, the FillPersons preselection stays. SenderChanged still runs so the current
// user and the label match the combo.
void TeDrukowanieKopert::SelectSender(const tZunItem* user)
{
    if (user)
        Select(cbUser_, user);
    SenderChanged();
}

// A null contractor leaves the addressee source and fields untouched.
void TeDrukowanieKopert::SelectAddressee(const tZunItem* contractor)
{
    if (!contractor)
        return;
    rbAdresat_->setChecked(true);
    Select(cbAdresat_, contractor);
    RefreshAddressee();
}

// Fills only the editable fields; the radio buttons and combos keep their selections.
void TeDrukowanieKopert::FillFromRecord(const TDane& person) { ShowAddressee(AddresseeOfRecord(person)); }

// Makes the combo's person the current user, which Print later reads through CurrentUser. With no
// selection the label is cleared.
void TeDrukowanieKopert::SenderChanged()
{
    tZunItem* user = SelectedPerson(cbUser_);
    SetCurrentUser(user);
    lbUser_->setText(user ? MarkupToRichText(ListDescription(DaneOf(*user))) : QString());
}

void TeDrukowanieKopert::ShowAddressee(const EnvelopeAddressee& a)
{
    cbTytul_->setCurrentText(a.title);
    eAdresatImieNazwisko_->setText(a.name);
    eAdresatFirma_->setText(a.firm);
    eAdresatAdres_->setText(a.address);
    eAdresatKod_->setText(a.code);
    // The town is upper-cased here too, so filled-in data follows the same rule as typed data.
    eAdresatMiasto_->setText(cbMiastoWielkimi_->isChecked() ? a.town.toUpper() : a.town);
}

void TeDrukowanieKopert::RefreshAddressee()
{
    // Nothing selected: the fields stay as they are.
    if (rbAdresat_->isChecked()) {
        if (tZunItem* contractor = SelectedPerson(cbAdresat_))
            ShowAddressee(AddresseeOfContractor(DaneOf(*contractor)));
    } else if (cbUrzadSkarbowy_->currentIndex() >= 0) {
        // A row holding a null office pointer is skipped.
        if (auto* office = cbUrzadSkarbowy_->currentData().value<TUrzadSkarbowy*>())
            ShowAddressee(AddresseeOfTaxOffice(OfficeAsPerson(*office)));
    }
}

// Runs on every edit of the name, so a title chosen by hand is overwritten as soon as the name
// changes.
void TeDrukowanieKopert::GuessTitleIfTyping() { cbTytul_->setCurrentText(GuessTitle(eAdresatImieNazwisko_->text())); }

// The office selection is cleared first, so a NIP that matches nothing leaves no office chosen.
// The radio still switches to the tax office, and the fields then stay as they were.
void TeDrukowanieKopert::FindTaxOfficeByNip()
{
    const QString nip = InputText("Znajdź urząd po NIPie", "NIP:", {});
    cbUrzadSkarbowy_->setCurrentIndex(-1);
    if (TUrzadSkarbowy* office = ::FindTaxOfficeByNip(nip)) {
        for (int i = 0; i < cbUrzadSkarbowy_->count(); ++i)
            if (cbUrzadSkarbowy_->itemData(i).value<TUrzadSkarbowy*>() == office)
                cbUrzadSkarbowy_->setCurrentIndex(i);
    }
    rbUrzad_->setChecked(true);
    RefreshAddressee();
}

// Remembers the user current before editing, so the refilled list preselects that user again.
void TeDrukowanieKopert::EditUsers()
{
    tZunItem* before = CurrentUser();
    OpenPersonBaseWindow(UsersBase(), "Użytkownicy");
    FillPersons(cbUser_, UsersBase(), before, true);
    SenderChanged();
}

// For the PDF entry or an empty name, the sizes come from EnvelopeFormats with DL preselected, and
// no trays are listed. For a real printer, the list holds the sizes it supports with its default
// size preselected (or the first row), followed by a fixed list of trays. The tray label and combo
// are hidden whenever the tray list is empty.
void TeDrukowanieKopert::PrinterChanged()
{
    const CursorScope cursor(131);
    const QString name = cbDrukarka_->currentText();
    cbKopertyDrukarki_->clear();
    cbKopertyBin_->clear();
    if (name == kPdfPrinter || name.isEmpty()) {
        for (const EnvelopeFormat& f : EnvelopeFormats())
            cbKopertyDrukarki_->addItem(PaperSizeCaption(QPageSize(QPageSize::PageSizeId(f.pageSizeId)).name()), f.pageSizeId);
        // If DL is not among the formats, findData gives -1 and nothing is selected; PaperOfJob
        // then passes -1 as the size.
        cbKopertyDrukarki_->setCurrentIndex(cbKopertyDrukarki_->findData(EnvelopePageSizeOf("DL")));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        for (const QPageSize& size : info.supportedPageSizes())
            cbKopertyDrukarki_->addItem(PaperSizeCaption(size.name()), int(size.id()));
        cbKopertyDrukarki_->setCurrentIndex(std::max(0, cbKopertyDrukarki_->findData(int(info.defaultPageSize().id()))));
        // The printer system does not list a driver's trays here: the usual ones are offered and the
        // driver takes the one it has.
        const std::pair<const char*, QPrinter::PaperSource> sources[] = {
            {"automatycznie", QPrinter::Auto}, {"podajnik kopert", QPrinter::Envelope},
            {"podawanie ręczne", QPrinter::Manual}, {"górny podajnik", QPrinter::Upper},
            {"dolny podajnik", QPrinter::Lower}};
        for (const auto& [caption, source] : sources)
            cbKopertyBin_->addItem(caption, int(source));
    }
    lbKopertyBin_->setVisible(cbKopertyBin_->count() > 0);
    cbKopertyBin_->setVisible(cbKopertyBin_->count() > 0);
    ApplyWindowRule();
}

void TeDrukowanieKopert::ApplyWindowRule()
{
    // Disabled buttons keep their checked state; WindowPositionOf receives both the type and the
    // checked index.
    const int type = cbKoperta_->currentData().toInt();
    for (int i = 0; i < 6; ++i)
        rbOkienko_[i]->setEnabled(WindowButtonEnabled(type, i));
}

// The last checked button wins, and index 0 is used when none is checked. WindowPositionOf then
// maps the button index to a position for the current envelope type.
int TeDrukowanieKopert::WindowPosition() const
{
    int checked = 0;
    for (int i = 0; i < 6; ++i)
        if (rbOkienko_[i]->isChecked())
            checked = i;
    return WindowPositionOf(cbKoperta_->currentData().toInt(), checked);
}

EnvelopeAddressee TeDrukowanieKopert::Addressee() const
{
    // Every field is trimmed, so an addressee typed with stray spaces prints without them.
    return {cbTytul_->currentText().trimmed(), eAdresatImieNazwisko_->text().trimmed(), eAdresatFirma_->text().trimmed(),
            eAdresatAdres_->text().trimmed(),  eAdresatKod_->text().trimmed(),          eAdresatMiasto_->text().trimmed()};
}

JobPaper TeDrukowanieKopert::PaperOfJob() const
{
    JobPaper paper;
    // -1 marks "no choice", both for a size with no selected row and for a tray when the tray list
    // is empty.
    paper.pageSizeId = cbKopertyDrukarki_->currentIndex() >= 0 ? cbKopertyDrukarki_->currentData().toInt() : -1;
    paper.landscape = cbKopertyOrientation_->currentIndex() == 1;
    paper.paperSource = cbKopertyBin_->count() > 0 ? cbKopertyBin_->currentData().toInt() : -1;
    return paper;
}

// Stops with a user error when no sender is chosen. The journal room is checked before anything is
// printed. The blocks are composed from the edited fields, and the current tab decides between the
// address page and the envelope. A journal entry is written only after a successful print.
bool TeDrukowanieKopert::Print()
{
    tZunItem* user = CurrentUser();
    if (!user)
        RaiseUserError("Wybierz użytkownika, czyli nadawcę!");
    const bool journal = cbZbiorowka_->isChecked();
    if (journal)
        RequireJournalRoom(false);
    const EnvelopeAddressee addressee = Addressee();
    const TDane userData = DaneOf(*user);
    const EnvelopeBlocks blocks = ComposeEnvelopeBlocks(AddressBlock(userData), RecipientBlock(addressee),
                                                        cbDrukujDAneNadawcy_->isChecked(), cbZwrotna_->isChecked());
    const bool addressPage = pcCo_->currentIndex() == 1;
    bool printed = false;
    if (addressPage) {
        printed = PrintAddressPage(cbKoperta_->currentData().toInt(), WindowPosition(), blocks.recipient, {}, {},
                                   eDopisekStrony_->text(), true);
    } else {
        const QString lowerLeft = eLewy_->currentText();
        // A new non-empty note goes to the top of the history, and a known note stays where it is.
        // The destructor keeps only the first 20, so the oldest notes fall off.
        if (!lowerLeft.isEmpty() && eLewy_->findText(lowerLeft) < 0)
            eLewy_->insertItem(0, lowerLeft);
        // The chosen paper, orientation and tray apply while the scope lives, which covers
        // PrintEnvelope.
        const JobPaperScope paper(PaperOfJob());
        printed = PrintEnvelope(blocks.recipient, blocks.sender, lowerLeft,
                                mPrawy_->toPlainText().replace("\n", "\r\n"));
    }
    // Both the print call and JobPrinted must report success before anything is journalled.
    if (!printed || !JobPrinted())
        return false;
    if (journal) {
        // For a return shipment, the journal records the user as the recipient rather than the
        // typed addressee.
        const TDane recipient = cbZwrotna_->isChecked() ? userData : JournalRecipientOf(addressee);
        JournalEntryData entry;
        entry.kind = addressPage ? kAddressPageKind : kEnvelopeKind;
        entry.recipient = &recipient;
        entry.date = NowValue();
        AddJournalEntry(entry);
    }
    return true;
}

// Enter without modifiers moves focus to the next control, for example from the postcode field to
// the town field. In the multi-line note, Enter still adds a line, and on a button it still
// presses it. Everything else goes to QDialog, where Enter triggers the default button.
void TeDrukowanieKopert::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    if (enter && event->modifiers() == Qt::NoModifier && focus && !qobject_cast<QPlainTextEdit*>(focus) &&
        !qobject_cast<QPushButton*>(focus)) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog is modal and lives on the stack; its destructor stores the settings after exec
// returns.
void OpenEnvelopeDialog(const tZunItem* sender, const tZunItem* addressee, QWidget* parent)
{
    TeDrukowanieKopert dialog(parent);
    dialog.SelectSender(sender);
    dialog.SelectAddressee(addressee);
    dialog.exec();
}

// Only the addressee fields are filled, with the contractor source radio still checked.
void OpenEnvelopeDialogForPerson(const TDane& person, QWidget* parent)
{
    TeDrukowanieKopert dialog(parent);
    dialog.FillFromRecord(person);
    dialog.exec();
}
