#include "forms/ui/TeOpcjePrzelewow.h"

#include "text/ui/ButtonBox.h"
#include "forms/PaymentPrintOptions.h"
#include "persons/ui/RunGuarded.h"
#include "printing/PrinterTestPage.h"
#include "text/MarkupHtml.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QLabel* Rich(const QString& markup, QWidget* parent)
{
    auto* label = new QLabel(MarkupToRichText(markup), parent);
    label->setWordWrap(true);
    return label;
}

QDoubleSpinBox* Offset(const QString& name, const QString& suffix, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-kMaxOffsetMm, kMaxOffsetMm);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(suffix);
    return box;
}
}  // namespace

TeOpcjePrzelewow::TeOpcjePrzelewow(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeOpcjePrzelewow");
    setWindowTitle("Opcje druków: przelewy i wpłaty");
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("nbOpcjePrzelewow");

    auto* general = new QWidget(tabs);
    auto* grid = new QGridLayout(general);
    int row = 0;
    auto* machine = new QCheckBox(general);
    machine->setObjectName("cbCzerwoneMaszynowo");
    machine->setChecked(true);
    machine->setEnabled(false);  // pre-printed forms are always filled as running text
    grid->addWidget(machine, row, 0);
    grid->addWidget(Rich("druki nowego typu wypełniaj z pominięciem kratek<br><small>zalecane, wymagane przy "
                         "wydrukach komputerowych</small>",
                         general),
                    row++, 1);
    for (const PaymentOptionSwitch& s : PaymentOptionSwitches()) {
        auto* box = new QCheckBox(general);
        box->setObjectName(s.control);
        auto* label = Rich(QString::fromUtf8(s.caption), general);
        label->setBuddy(box);
        grid->addWidget(box, row, 0);
        grid->addWidget(label, row++, 1);
        switches_ << box;
    }
    grid->setColumnStretch(1, 1);
    tabs->addTab(general, "Opcje");

    auto* fonts = new QWidget(tabs);
    auto* fontGrid = new QGridLayout(fonts);
    fillFace_ = new QFontComboBox(fonts);
    fillFace_->setObjectName("fontCzerwone");
    fillSize_ = new QSpinBox(fonts);
    fillSize_->setObjectName("fontCzerwoneSize");
    fillSize_->setRange(kFillSizeMin, kFillSizeMax);
    captionFace_ = new QFontComboBox(fonts);
    captionFace_->setObjectName("fontCzerwoneOpis");
    captionSize_ = new QSpinBox(fonts);
    captionSize_->setObjectName("fontCzerwoneOpisSize");
    captionSize_->setRange(kCaptionSizeMin, kCaptionSizeMax);
    fontGrid->addWidget(new QLabel("Czcionka wypełnienia pól nowych przelewów:", fonts), 0, 0);
    fontGrid->addWidget(fillFace_, 0, 1);
    fontGrid->addWidget(fillSize_, 0, 2);
    auto* fillSample = new QLabel("NAZWA WPŁACAJĄCEGO: JAN KOWALSKI 1234,56", fonts);
    fontGrid->addWidget(fillSample, 1, 0, 1, 3);
    fontGrid->addWidget(new QLabel("Czcionka opisów pól nowych przelewów:", fonts), 2, 0);
    fontGrid->addWidget(captionFace_, 2, 1);
    fontGrid->addWidget(captionSize_, 2, 2);
    auto* captionSample = new QLabel("Nazwa wpłacającego:", fonts);
    captionSample->setStyleSheet("color: red");
    fontGrid->addWidget(captionSample, 3, 0, 1, 3);
    fontGrid->setRowStretch(4, 1);
    const auto sampleFont = [](QLabel* sample, QFontComboBox* face, QSpinBox* size) {
        QFont f = face->currentFont();
        f.setPointSize(size->value());
        sample->setFont(f);
    };
    connect(fillFace_, &QFontComboBox::currentFontChanged, this, [this, sampleFont, fillSample] { sampleFont(fillSample, fillFace_, fillSize_); });
    connect(fillSize_, &QSpinBox::valueChanged, this, [this, sampleFont, fillSample] { sampleFont(fillSample, fillFace_, fillSize_); });
    connect(captionFace_, &QFontComboBox::currentFontChanged, this,
            [this, sampleFont, captionSample] { sampleFont(captionSample, captionFace_, captionSize_); });
    connect(captionSize_, &QSpinBox::valueChanged, this, [this, sampleFont, captionSample] { sampleFont(captionSample, captionFace_, captionSize_); });
    tabs->addTab(fonts, "Czcionki");

    // One page per form, one row per section.
    QMap<QString, QGridLayout*> pages;
    for (const SectionOffsetField& f : SectionOffsetFields()) {
        const QString page = QString::fromUtf8(f.page);
        if (!pages.contains(page)) {
            auto* w = new QWidget(tabs);
            auto* layout = new QVBoxLayout(w);
            layout->addWidget(new QLabel("Przesunięcie odcinków formularza względem ich położenia:", w));
            auto* g = new QGridLayout;
            layout->addLayout(g);
            layout->addWidget(new QLabel(QString::fromUtf8(
                "Wpisz wartość ujemną, jeśli w przeciwnym kierunku (w lewo/w górę')"), w));
            layout->addStretch(1);
            pages.insert(page, g);
            tabs->addTab(w, page);
        }
        QGridLayout* g = pages.value(page);
        QWidget* w = g->parentWidget();
        const int r = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(f.section), w), r, 0);
        offsetsX_ << Offset(f.controlX, " mm w prawo", w);
        offsetsY_ << Offset(f.controlY, " mm w dół", w);
        g->addWidget(offsetsX_.last(), r, 1);
        g->addWidget(offsetsY_.last(), r, 2);
    }

    auto* test = new QPushButton("Wydrukuj arkusz testowy drukarki", this);
    test->setObjectName("bArkuszTestowy");
    connect(test, &QPushButton::clicked, this, [] { RunGuarded([] { PrinterTestPage(); }); });
    auto* ok = new QPushButton("Ustaw opcje!", this);
    ok->setObjectName("bUstawOpcje");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { RunGuarded([this] { Store(); accept(); }); });
    auto* cancel = new QPushButton("Anuluj", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch(1);
    buttons->addWidget(ButtonBox({{ok, QDialogButtonBox::AcceptRole}, {cancel, QDialogButtonBox::RejectRole}}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    Show();
}

void TeOpcjePrzelewow::Show()
{
    const PaymentOptionsValues v = ReadPaymentOptions();
    for (int i = 0; i < switches_.size() && i < v.switches.size(); ++i)
        switches_[i]->setChecked(v.switches[i]);
    fillFace_->setCurrentFont(QFont(v.fillFace));
    fillSize_->setValue(v.fillSize);
    captionFace_->setCurrentFont(QFont(v.captionFace));
    captionSize_->setValue(v.captionSize);
    for (int i = 0; i < offsetsX_.size() && i < v.offsetsXmm.size(); ++i) {
        offsetsX_[i]->setValue(v.offsetsXmm[i]);
        offsetsY_[i]->setValue(v.offsetsYmm[i]);
    }
}

void TeOpcjePrzelewow::Store()
{
    PaymentOptionsValues v;
    for (QCheckBox* box : switches_)
        v.switches << box->isChecked();
    v.fillFace = fillFace_->currentFont().family();
    v.fillSize = fillSize_->value();
    v.captionFace = captionFace_->currentFont().family();
    v.captionSize = captionSize_->value();
    for (int i = 0; i < offsetsX_.size(); ++i) {
        v.offsetsXmm << offsetsX_[i]->value();
        v.offsetsYmm << offsetsY_[i]->value();
    }
    ApplyPaymentOptions(v);
}
