/*
 * Runs a four-page wizard, with pages for introduction, envelope type, addressee and extra text,
 * that prints an A4 address page for a window envelope. The tab bar cannot be clicked and only
 * mirrors the stacked page. Forward and Backward move between pages. Reaching page 2 refreshes the
 * address preview, and reaching page 3 refreshes the letter preview. On the last page, Forward
 * prints and leaves the wizard open. EnvelopeSketch redraws whenever the envelope type or window
 * position changes, and the remembered controls are stored under their own settings section when
 * the wizard is destroyed.
 */
#include "printing/ui/TeNowaStronaADresowa.h"
#include "text/ui/ButtonBox.h"
#include "persons/ui/RunGuarded.h"
#include "text/ui/WidgetNames.h"

#include "payments/Journal.h"
#include "persons/PersonBases.h"
#include "persons/PersonLists.h"
#include "persons/PersonPicking.h"
#include "persons/PersonTexts.h"
#include "persons/ui/PersonListControls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printing/AddressPage.h"
#include "printing/PrintJob.h"
#include "printing/ui/RememberedControls.h"
#include "printing/ui/WindowPositionButtons.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

// The sketch of page 2 at half scale (one pixel for two millimetres): the envelope in grey, the
// folded sheet hatched in its middle, the window where the address will show.
class EnvelopeSketch : public QWidget {
public:
    EnvelopeSketch() { setMinimumSize(200, 200); }
    // Stores the type code and window position and schedules a repaint; no drawing happens here.
    void Show(int typeCode, int position)
    {
        type_ = typeCode;
        position_ = position;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Envelope sizes in millimetres, in the order of the type codes; folded ones lie on their side.
        static const QSizeF envelopes[5] = {{229, 324}, {229, 162}, {250, 353}, {250, 176}, {220, 110}};
        // The sizes are indexed by type.code, so codes must stay within 0 to 4.
        const EnvelopeType& type = EnvelopeTypeOfCode(type_);
        // Halving turns millimetres into pixels; for example, code 4 gives 220 x 110 mm, drawn as
        // 110 x 55 px.
        const QSizeF env = envelopes[type.code] / 2.0;
        // 105 px is the 210 mm width of an A4 sheet at half scale.
        const QSizeF sheet(105.0, type.panelHeight / 20.0);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Centres the envelope in the widget, and the sheet is then centred on the envelope.
        const QPointF origin((width() - env.width()) / 2, (height() - env.height()) / 2);
        p.setPen(Qt::darkGray);
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(origin, env));
        const QRectF sheetRect(origin + QPointF((env.width() - sheet.width()) / 2, (env.height() - sheet.height()) / 2),
                               sheet);
        p.setBrush(QBrush(Qt::darkGray, Qt::BDiagPattern));
        p.drawRect(sheetRect);
        // The window: 90 x 46 mm, 10 mm from the sheet's edges, as the page is printed.
        const double w = 45, h = 23, m = 5;
        // Positions 0 to 2 use the left column and 3 to 5 the right. Positions 0 and 3 are at the
        // top, 1 and 4 in the middle, and 2 and 5 at the bottom. For example, position 5 on a
        // sheet 100 px high sits at left 105−45−5 = 55 and top 100−23−5 = 72.
        const double left = position_ <= 2 ? m : sheet.width() - w - m;
        double top = m;
        if (position_ == 1 || position_ == 4)
            top = (sheet.height() - m - h) / 2;
        else if (position_ == 2 || position_ == 5)
            top = sheet.height() - h - m;
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(sheetRect.topLeft() + QPointF(left, top), QSizeF(w, h)), 3, 3);
    }

private:
    // These values are drawn until the first Show call.
    int type_ = 3;
    int position_ = 5;
};

namespace {
constexpr const char* kSection = "Nowa strona adresowa";
constexpr int kAddressPageKind = 39;

QLabel* Text(const QString& markup)
{
    auto* label = new QLabel(MarkupToRichText(markup));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

// Keeps the current row's person across the refill, or the current contractor when nothing is
// selected yet. Without a contractors base the combo stays empty. simplified() collapses the
// description's line breaks, so each entry fits one row.
void FillAddressees(QComboBox* combo)
{
    const tZunItem* keep = combo->currentIndex() >= 0 ? ListedPerson(combo) : CurrentContractor();
    combo->clear();
    if (!ContractorsBase())
        return;
    const QList<PersonListEntry> entries = PersonListEntries(*ContractorsBase(), PersonListLook::Description);
    for (const PersonListEntry& e : entries)
        combo->addItem(MarkupPlainText(e.text).simplified(), ListedPersonData(ContractorsBase(), e.person));
    combo->setCurrentIndex(PreselectedPersonEntry(entries, keep));
}
}  // namespace

TeNowaStronaADresowa::TeNowaStronaADresowa(QWidget* parent)
    : QDialog(parent),
      tabs_(Named(new QTabBar, "tsStrony")),
      pages_(new QStackedWidget),
      cbKoperta_(Named(new QComboBox, "cbKoperta")),
      sketch_(new EnvelopeSketch),
      cbAdresat_(Named(new QComboBox, "cbAdresat")),
      lbAdres_(Named(new QLabel, "lbAdres")),
      eDopisek_(Named(new QLineEdit, "eDopisek")),
      cbDrukujObramowanie_(Named(new QCheckBox, "cbDrukujObramowanie")),
      mDodatkowaTresc_(Named(new QPlainTextEdit, "mDodatkowaTresc")),
      lbPodglad_(Named(new QListWidget, "lbPodglad")),
      bWstecz_(Named(new QPushButton, "bWstecz")),
      bDalej_(Named(new QPushButton, "bDalej"))
{
    setObjectName("eNowaStronaADresowa");
    setWindowTitle("Strona adresowa do koperty z okienkiem");
    for (const char* tab : {" Wprowadzenie ", " Rodzaj koperty", " Adresat ", " Dodatkowa treść "})
        tabs_->addTab(tab);
    tabs_->setEnabled(false);  // it only shows where the user is

    auto* intro = new QWidget;
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->addWidget(Text("<b>Strona adresowa</b> to kartka A4, którą składa się i wkłada do koperty z okienkiem "
                                "tak, by adres odbiorcy był widoczny w okienku. Nie trzeba wtedy drukować koperty."));
    introLayout->addWidget(Text("Stronę adresową drukuje się zawsze na kartce A4. Do koperty <b>C5</b> złóż ją na pół, "
                                "gdy wysyłasz kilka dokumentów; do większej <b>B5</b> przy grubszych przesyłkach; "
                                "do koperty <b>C4</b>, gdy dokumentów nie wolno zginać, a do podłużnej <b>DL</b> "
                                "złóż kartkę na trzy."));
    introLayout->addStretch();

    auto* kind = new QWidget;
    auto* kindLayout = new QHBoxLayout(kind);
    auto* kindLeft = new QVBoxLayout;
    kindLeft->addWidget(new QLabel("Strona adresowa:"));
    for (const EnvelopeType& type : EnvelopeTypes()) {
        // The entry is copied because replace works in place.
        QString entry = type.entry;
        cbKoperta_->addItem(MarkupPlainText(entry.replace("<br>", " – ")), type.code);
    }
    cbKoperta_->setCurrentIndex(kDefaultEnvelopeEntry);
    kindLeft->addWidget(cbKoperta_);
    kindLeft->addWidget(MakeWindowPositionButtons(rbOkienko_, [this] { ApplyWindowRule(); }));
    kindLeft->addWidget(Text("Zalecamy koperty z okienkiem po <b>prawej</b> stronie: adres nadawcy mieści się wtedy "
                             "w lewym górnym rogu, a adres odbiorcy tam, gdzie poczta go szuka."));
    kindLeft->addStretch();
    kindLayout->addLayout(kindLeft, 1);
    kindLayout->addWidget(sketch_, 1);
    connect(cbKoperta_, &QComboBox::currentIndexChanged, this, [this] { ApplyWindowRule(); });

    auto* who = new QWidget;
    auto* whoLayout = new QVBoxLayout(who);
    whoLayout->addWidget(new QLabel("dane adresata:"));
    auto* whoRow = new QHBoxLayout;
    whoRow->addWidget(cbAdresat_, 1);
    auto* bEdycja = Named(new QPushButton("dodaj, zmień, usuń..."), "bEdycja");
    bEdycja->setAutoDefault(false);
    bEdycja->setEnabled(CanOpenPersonBase());
    whoRow->addWidget(bEdycja);
    whoLayout->addLayout(whoRow);
    lbAdres_->setTextFormat(Qt::RichText);
    lbAdres_->setWordWrap(true);  // a long name wraps instead of widening the window
    lbAdres_->setFrameShape(QFrame::Box);
    lbAdres_->setMinimumHeight(110);
    lbAdres_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lbAdres_->setMargin(8);
    whoLayout->addWidget(lbAdres_);
    whoLayout->addWidget(new QLabel("dopisek nad adresem:"));
    whoLayout->addWidget(eDopisek_);
    auto* outlineRow = new QHBoxLayout;
    cbDrukujObramowanie_->setChecked(true);
    outlineRow->addWidget(cbDrukujObramowanie_, 0, Qt::AlignTop);
    outlineRow->addWidget(Text("<b>drukuj obramowanie</b><br>przerywana ramka wokół adresu na stronie adresowej "
                               "pomoże Ci dopasować położenie adresu na kopercie"),
                          1);
    whoLayout->addLayout(outlineRow);
    whoLayout->addStretch();
    connect(cbAdresat_, &QComboBox::currentIndexChanged, this, [this] { RefreshAddress(); });
    connect(eDopisek_, &QLineEdit::textChanged, this, [this] { RefreshAddress(); });
    // After editing, the bases are saved and the list is refilled, keeping the selected person
    // where it still exists. The address preview is then redrawn.
    connect(bEdycja, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            OpenPersonBaseWindow(ContractorsBase(), "Baza odbiorców");
            SaveAllBases();
            FillAddressees(cbAdresat_);
            RefreshAddress();
        });
    });

    auto* letter = new QWidget;
    auto* letterLayout = new QHBoxLayout(letter);
    auto* letterLeft = new QVBoxLayout;
    letterLeft->addWidget(new QLabel("dodatkowa treść na stronie:"));
    mDodatkowaTresc_->setPlainText(QString(DefaultLetter()).replace("\r\n", "\n"));
    letterLeft->addWidget(mDodatkowaTresc_, 1);
    letterLayout->addLayout(letterLeft, 1);
    letterLayout->addWidget(lbPodglad_, 1);
    // Lets eventFilter refresh the letter preview when this field loses focus.
    mDodatkowaTresc_->installEventFilter(this);

    // The page order must match the tab labels and the page-2 and page-3 checks in Forward.
    pages_->addWidget(intro);
    pages_->addWidget(kind);
    pages_->addWidget(who);
    pages_->addWidget(letter);

    bWstecz_->setAutoDefault(false);
    // Forward is the default, so Enter advances the wizard.
    bDalej_->setDefault(true);
    connect(bDalej_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Forward(); }); });
    connect(bWstecz_, &QPushButton::clicked, this, [this] { Backward(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages_, 1);
    layout->addWidget(ButtonBox({{bWstecz_, QDialogButtonBox::ActionRole}, {bDalej_, QDialogButtonBox::ActionRole}}));

    // The list is filled before RestoreControls. ApplyWindowRule runs after it, so the button
    // states and the sketch follow the restored type and position.
    FillAddressees(cbAdresat_);
    RestoreControls(kSection, Remembered());
    ApplyWindowRule();
    UpdateButtons();
    resize(820, 560);
}

// Unlike the envelope dialog, this wizard stores its controls on every destruction.
TeNowaStronaADresowa::~TeNowaStronaADresowa() { StoreControls(kSection, Remembered()); }

QList<QWidget*> TeNowaStronaADresowa::Remembered() const
{
    QList<QWidget*> controls{cbKoperta_};
    for (QRadioButton* rb : rbOkienko_)
        controls << rb;
    return controls << cbDrukujObramowanie_ << eDopisek_ << mDodatkowaTresc_;
}

int TeNowaStronaADresowa::Page() const { return pages_->currentIndex(); }
int TeNowaStronaADresowa::EnvelopeTypeCode() const { return cbKoperta_->currentData().toInt(); }

// The last checked button wins, and index 0 is used when none is checked.
int TeNowaStronaADresowa::WindowPosition() const
{
    int checked = 0;
    for (int i = 0; i < 6; ++i)
        if (rbOkienko_[i]->isChecked())
            checked = i;
    return WindowPositionOf(EnvelopeTypeCode(), checked);
}

// Also redraws the sketch with the position mapped for the new type.
void TeNowaStronaADresowa::ApplyWindowRule()
{
    for (int i = 0; i < 6; ++i)
        rbOkienko_[i]->setEnabled(WindowButtonEnabled(EnvelopeTypeCode(), i));
    sketch_->Show(EnvelopeTypeCode(), WindowPosition());
}

// Page 0 shows "Start" and "Anuluj", the last page "Zakończ", and the others "Dalej". The first
// page's back button reads "Anuluj" because Backward rejects there.
void TeNowaStronaADresowa::UpdateButtons()
{
    tabs_->setCurrentIndex(Page());
    const int last = pages_->count() - 1;
    bDalej_->setText(Page() == 0 ? "&Start >" : Page() == last ? "&Zakończ" : "&Dalej >");
    bWstecz_->setText(Page() == 0 ? "Anuluj" : "<< &Wstecz!");
}

// The result of Print is ignored, so a failed or previewed print simply leaves the wizard on the
// last page.
void TeNowaStronaADresowa::Forward()
{
    if (Page() == pages_->count() - 1) {
        Print();  // the wizard stays open after printing
        return;
    }
    pages_->setCurrentIndex(Page() + 1);
    UpdateButtons();
    // Each preview is rebuilt when its page is reached, so it reflects the choices made on earlier
    // pages.
    if (Page() == 2)
        RefreshAddress();
    else if (Page() == 3)
        RefreshLetter();
}

void TeNowaStronaADresowa::Backward()
{
    if (Page() == 0) {
        reject();
        return;
    }
    pages_->setCurrentIndex(Page() - 1);
    UpdateButtons();
}

tZunItem* TeNowaStronaADresowa::Addressee() const
{
    return SelectedPerson(cbAdresat_);
}

// Without an addressee, the prompt to add one is shown instead. A note goes above the address,
// separated by a horizontal rule.
void TeNowaStronaADresowa::RefreshAddress()
{
    QString text = Addressee() ? AddressBlock(DaneOf(*Addressee())) : QString("Dodaj nowego adresata!");
    if (!eDopisek_->text().isEmpty())
        text = eDopisek_->text() + "<hr>" + text;
    lbAdres_->setText(MarkupToRichText(text));
}

QString TeNowaStronaADresowa::PreparedLetter() const
{
    const tZunItem* user = RequireUser();  // "Musisz wybrać użytkownika!" when none is chosen
    const TDane userData = DaneOf(*user);
    std::optional<TDane> addressee;
    if (Addressee())
        addressee = DaneOf(*Addressee());
    // The letter text is passed with "\r\n" line ends; a missing addressee is passed as null.
    return PrepareLetter(&userData, addressee ? &*addressee : nullptr,
                         mDodatkowaTresc_->toPlainText().replace("\n", "\r\n"));
}

// Shows one list row per "\r\n"-separated line of the prepared letter, each as a rich-text label
// sized to its content.
void TeNowaStronaADresowa::RefreshLetter()
{
    lbPodglad_->clear();
    const QString text = PreparedLetter();
    for (const QString& line : text.split("\r\n")) {
        auto* item = new QListWidgetItem(lbPodglad_);
        auto* label = new QLabel(MarkupToRichText(line));
        label->setTextFormat(Qt::RichText);
        item->setSizeHint(label->sizeHint());
        lbPodglad_->setItemWidget(item, label);
    }
}

bool TeNowaStronaADresowa::Print()
{
    // Line ends become "<br>" so the letter prints as mark-up.
    const QString letter = QString(PreparedLetter()).replace("\r\n", "<br>");
    std::optional<TDane> addressee;
    if (Addressee())
        addressee = DaneOf(*Addressee());
    // Journal room is required before printing.
    RequireJournalRoom(false);
    if (!PrintAddressPageForPerson(EnvelopeTypeCode(), WindowPosition(), addressee ? &*addressee : nullptr,
                                   cbDrukujObramowanie_->isChecked(), eDopisek_->text(), {}, letter))
        return false;
    // The journal entry is written whenever the print call succeeds, before JobPrinted is checked.
    AddJournalEntryForPersons(kAddressPageKind, nullptr, Addressee(), nullptr, nullptr, {}, {}, Money(), NowValue(),
                              false, false, false, false);
    // Returns true only when the job reached the printer and preview mode is off.
    return JobPrinted() && !PreviewMode();
}

bool TeNowaStronaADresowa::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the letter field refreshes its preview.
    if (watched == mDodatkowaTresc_ && event->type() == QEvent::FocusOut)
        RunGuarded([this] { RefreshLetter(); });
    return QDialog::eventFilter(watched, event);
}

// The wizard is modal and lives on the stack; its destructor stores the remembered controls once
// exec returns.
void OpenAddressPageWizard(QWidget* parent)
{
    TeNowaStronaADresowa wizard(parent);
    wizard.exec();
}
