#include "forms/ui/TeZamowFormularze.h"

#include "text/ui/ButtonBox.h"
#include "persons/ui/RunGuarded.h"
#include "text/MoneyText.h"
#include "text/ui/WidgetNames.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TeZamowFormularze::TeZamowFormularze(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeZamowFormularze");
    setWindowTitle("Formularze do nadruku");
    auto* grid = new QGridLayout;
    const QList<OrderedFormKind>& kinds = OrderedFormKinds();
    for (int k = 0; k < kinds.size(); ++k) {
        auto* caption = new QLabel("<b>" + kinds[k].caption.toHtmlEscaped() + "</b><br><small>" +
                                   kinds[k].description.toHtmlEscaped() + "</small>");
        caption->setWordWrap(true);
        auto* quantity = Named(new QComboBox, QString("cbIlosc%1").arg(k + 1));
        quantity->addItems(FormQuantityChoices());
        connect(quantity, &QComboBox::currentIndexChanged, this, [this] { ShowTotal(); });
        quantities_ << quantity;
        grid->addWidget(caption, k, 0);
        grid->addWidget(quantity, k, 1, Qt::AlignTop);
    }
    grid->setColumnStretch(0, 1);
    lbSumaZam_ = Named(new QLabel, "lbSumaZam");
    auto* prepare = Named(new QPushButton(QString::fromUtf8("Przygotuj zamówienie >")), "bPrzygotuj");
    prepare->setDefault(true);
    auto* cancel = Named(new QPushButton("Anuluj"), "bAnuluj");
    connect(prepare, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrepareOrder(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbSumaZam_, 1);
    buttons->addWidget(ButtonBox({{prepare, QDialogButtonBox::AcceptRole}, {cancel, QDialogButtonBox::RejectRole}}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Wybierz rodzaje formularzy i ich ilość:")));
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    ShowTotal();
    resize(620, 380);
}

FormsOrderChoice TeZamowFormularze::Choice() const
{
    FormsOrderChoice choice;
    for (const QComboBox* q : quantities_)
        choice << q->currentIndex();
    return choice;
}

void TeZamowFormularze::ShowTotal()
{
    lbSumaZam_->setText(QString::fromUtf8("Razem: <b>%1</b>").arg(MoneyText(FormsOrderTotal(Choice()))));
}

void TeZamowFormularze::PrepareOrder()
{
    const FormsOrderChoice choice = Choice();
    const QString text = FormsOrderText(choice);
    if (SendFormsOrder(text, FormsOrderTotal(choice)))
        accept();
}

bool OpenFormsOrder()
{
    TeZamowFormularze window(QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}

QPushButton* FormsOrderLink(QWidget* parent)
{
    auto* link = Named(new QPushButton("Zamów formularze przelewu", parent), "bZamowFormularze");
    link->setFlat(true);
    QObject::connect(link, &QPushButton::clicked, link, [] { RunGuarded([] { OpenFormsOrder(); }); });
    return link;
}
