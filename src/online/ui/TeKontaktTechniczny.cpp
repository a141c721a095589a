/*
 * Builds the contact wizard, a dialog of six tab pages stepped through by Back and Next. A bold
 * title label shows the hint of the current page. PageChanged keeps Back, Next and the delivery
 * choices in step with the current tab. Message gathers the checked topic, the typed text and both
 * grids into a ContactMessage, and Document renders it with today's date. Send refreshes the
 * allowed deliveries, then hands the document to the mail client or to the printer, depending on
 * which radio is both checked and enabled.
 */
#include "online/ui/TeKontaktTechniczny.h"

#include "text/ui/ButtonBox.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "text/MarkupHtml.h"
#include "text/ui/WidgetNames.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The markup is converted to Qt rich text, and the format is forced to RichText so Qt does not
// guess it. Word wrap keeps the long texts within the page width.
QLabel* TextLabel(const QString& markup, QWidget* parent)
{
    auto* label = new QLabel(MarkupToRichText(markup), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

// Builds a grid with one row per InfoRow and no visible headers. Column 0 is fixed at 150 px and
// holds labels; the stretched column 1 holds the values.
QTableWidget* TwoColumnGrid(const QString& name, const QList<InfoRow>& rows, QWidget* parent)
{
    auto* grid = Named(new QTableWidget(int(rows.size()), 2, parent), name);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 150);
    for (int r = 0; r < rows.size(); ++r) {
        auto* header = new QTableWidgetItem(rows[r].header);
        // With only ItemIsEnabled, the label cell can be neither edited nor selected; only the
        // value cell in column 1 is editable.
        header->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, 0, header);
        grid->setItem(r, 1, new QTableWidgetItem(rows[r].value));
    }
    return grid;
}

// Reads every row back as label and value. A missing value item gives an empty string, but column
// 0 is read unchecked, so each row needs a label item as TwoColumnGrid creates.
QList<InfoRow> GridRows(const QTableWidget* grid)
{
    QList<InfoRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.append({grid->item(r, 0)->text(), grid->item(r, 1) ? grid->item(r, 1)->text() : QString()});
    return rows;
}
}  // namespace

TeKontaktTechniczny::TeKontaktTechniczny(const QString& familyKey, const ProgramFacts& program, QWidget* parent)
    : QDialog(parent), familyKey_(familyKey)
{
    setObjectName("TeKontaktTechniczny");
    setWindowTitle("Kontakt techniczny");
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    title_ = Named(new QLabel(this), "lbTytul");
    QFont font = title_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title_->setFont(font);
    layout->addWidget(title_);
    pages_ = Named(new QTabWidget(this), "nbStrony");
    layout->addWidget(pages_, 1);
    // Tab indexes follow the order of these calls; hints_ is indexed the same way. PageChanged
    // treats the last page added here as the sending page.
    AddPage(WelcomePage(), " Witamy |Napisz do nas");
    AddPage(SenderPage(), " Twoje dane |Kto pisze");
    AddPage(InfoPage(program), " Informacje |Informacje o programie i komputerze");
    AddPage(MessagePage(), " Meritum |Treść wiadomości");
    AddPage(AnswerPage(), " Odpowiedź |Jak odpowiemy");
    AddPage(SendPage(), " Wyślij |Wyślij wiadomość");
    back_ = Named(new QPushButton("< &Wstecz", this), "bWstecz");
    next_ = Named(new QPushButton("&Dalej >", this), "bDalej");
    auto* close = Named(new QPushButton("Z&amknij", this), "bZamknij");
    layout->addWidget(ButtonBox({{back_, QDialogButtonBox::ActionRole},
                                 {next_, QDialogButtonBox::ActionRole},
                                 {close, QDialogButtonBox::RejectRole}}));
    connect(back_, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(pages_->currentIndex() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(pages_->currentIndex() + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after all tabs exist, so the currentChanged emitted while adding the first
    // tab never reaches PageChanged before back_ and next_ are created.
    connect(pages_, &QTabWidget::currentChanged, this, &TeKontaktTechniczny::PageChanged);
    // Called by hand because no signal fires at start: it shows the first hint and disables Back.
    PageChanged(0);
}

// The text before the first bar becomes the tab caption and everything after it becomes the hint.
// For example, " Witamy |Napisz do nas" gives the tab " Witamy " and the hint "Napisz do nas".
void TeKontaktTechniczny::AddPage(QWidget* page, const QString& captionAndHint)
{
    pages_->addTab(page, captionAndHint.section('|', 0, 0));
    hints_ << captionAndHint.section('|', 1);
}

void TeKontaktTechniczny::PageChanged(int index)
{
    // value() yields an empty title for an index without a hint, such as -1 when no tab is
    // current.
    title_->setText(hints_.value(index));
    back_->setEnabled(index > 0);
    // Back and Next are disabled at the ends, so their lambdas never move the index out of range.
    next_->setEnabled(index < pages_->count() - 1);
    // The sender grid may have changed on earlier pages, so the allowed deliveries are
    // re-evaluated each time the last page is entered.
    if (index == pages_->count() - 1)
        UpdateDeliveries();
}

QWidget* TeKontaktTechniczny::WelcomePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel("Ten kreator pomoże Ci napisać do nas wiadomość. Na kolejnych stronach podaj swoje dane, "
                                "sprawdź informacje o programie i komputerze i opisz sprawę. Wiadomość wydrukujesz albo "
                                "przekażesz do swojego programu pocztowego – wyśle ją dopiero, gdy naciśniesz w nim "
                                "„Wyślij”.<br><br><b>O czym chcesz napisać?</b>",
                                page));
    technical_ = Named(new QRadioButton("kwestie techniczne", page), "rbTechniczne");
    wishes_ = Named(new QRadioButton("Uwagi i życzenia", page), "rbVedoz");
    general_ = Named(new QRadioButton("inne sprawy", page), "rbOgolne");
    auto* orders = Named(new QRadioButton("zamówienia i marketing", page), "rbZamowienia");
    orders->setEnabled(false);  // the ordering window is not part of this program
    // Technical is preselected. Orders is disabled, so when neither technical nor wishes is
    // checked, Message reports General.
    technical_->setChecked(true);
    for (QRadioButton* b : {technical_, wishes_, general_, orders})
        layout->addWidget(b);
    layout->addStretch(1);
    return page;
}

QWidget* TeKontaktTechniczny::SenderPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel("Podaj co najmniej <b>imię, nazwisko i adres e-mail</b>.", page));
    QList<InfoRow> rows;
    // One row per sender label, each with an empty value for the user to type in column 1.
    for (const QString& label : SenderLabels())
        rows.append({label, {}});
    sender_ = TwoColumnGrid("sgDane", rows, page);
    layout->addWidget(sender_, 1);
    return page;
}

QWidget* TeKontaktTechniczny::InfoPage(const ProgramFacts& program)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel("Te informacje pomogą nam odpowiedzieć. Możesz usunąć każdą z nich przed wysłaniem.", page));
    info_ = TwoColumnGrid("sgInformacje", SystemInfoRows(program), page);
    layout->addWidget(info_, 1);
    return page;
}

QWidget* TeKontaktTechniczny::MessagePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel("Opisz sprawę jak najdokładniej:", page));
    message_ = Named(new QPlainTextEdit(page), "eTresc");
    layout->addWidget(message_, 1);
    return page;
}

QWidget* TeKontaktTechniczny::AnswerPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel("Odpowiemy na adres e-mail podany na stronie „Twoje dane”; na wydruk wysłany pocztą lub "
                                "faksem odpowiemy tą samą drogą, zwykle w ciągu kilku lub kilkunastu dni.",
                                page));
    layout->addStretch(1);
    return page;
}

QWidget* TeKontaktTechniczny::SendPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel("Jak przesłać wiadomość?", page));
    byMail_ = Named(new QRadioButton("e-mailem – przekaż do mojego programu pocztowego", page), "rbEmail");
    byPrint_ = Named(new QRadioButton("wydrukuj, wyślę pocztą lub faksem", page), "rbDrukuj");
    // Neither delivery is checked at start, so pressing Send before choosing one ends in the
    // no-delivery branch.
    auto* group = new QButtonGroup(page);
    group->addButton(byMail_);
    group->addButton(byPrint_);
    layout->addWidget(byMail_);
    layout->addWidget(byPrint_);
    auto* send = Named(new QPushButton("&Wyślij", page), "bWyslij");
    connect(send, &QPushButton::clicked, this, &TeKontaktTechniczny::Send);
    layout->addWidget(send, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

// Each delivery is enabled only if the current sender rows allow it. A disabled radio can stay
// checked, which is why Send also tests isEnabled.
void TeKontaktTechniczny::UpdateDeliveries()
{
    const QList<InfoRow> sender = GridRows(sender_);
    byMail_->setEnabled(SenderAllowsMail(sender));
    byPrint_->setEnabled(SenderAllowsPrint(sender));
}

QRadioButton* TeKontaktTechniczny::Topic(ContactTopic topic) const
{
    // Technical and Wishes map to their own radios; General, and any other value, falls through to
    // general_.
    switch (topic) {
    case ContactTopic::Technical:
        return technical_;
    case ContactTopic::Wishes:
        return wishes_;
    case ContactTopic::General:
        break;
    }
    return general_;
}

ContactMessage TeKontaktTechniczny::Message() const
{
    const ContactTopic topic =
        technical_->isChecked() ? ContactTopic::Technical : wishes_->isChecked() ? ContactTopic::Wishes : ContactTopic::General;
    return {ContactCategory(topic), message_->toPlainText(), GridRows(sender_), GridRows(info_)};
}

// Composed afresh on each call, dated Today() at that moment.
QString TeKontaktTechniczny::Document() const { return ComposeContactDocument(Message(), Today()); }

void TeKontaktTechniczny::Send()
{
    // Picks up sender edits made since the last page change before the delivery is chosen.
    UpdateDeliveries();
    try {
        const ContactMessage message = Message();
        if (byMail_->isChecked() && byMail_->isEnabled()) {
            // If the hand-over fails, the dialog stays open after the warning.
            if (!HandToMailClient(ContactSubject(familyKey_, message.category), ContactPlainText(Document()))) {
                Warn(QString("%") + kMailFailedText);
                return;
            }
            Warn(kMailHandedText);
            accept();
        } else if (byPrint_->isChecked() && byPrint_->isEnabled()) {
            // A false result returns quietly, leaving the dialog open.
            if (!PrintContactDocument(Document()))
                return;
            Warn(kPrintedText);
            accept();
        } else {
            RaiseUserError(kNoDeliveryText);
        }
    } catch (const ZunError& e) {
        ShowError(e);
    }
}
