#include "payments/ui/TeOpcjeNumeracji.h"

#include "payments/SlipNumbering.h"
#include "platform/Clock.h"
#include "text/DocumentNumber.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TeOpcjeNumeracji::TeOpcjeNumeracji(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeOpcjeNumeracji");
    setWindowTitle("Numeracja dokumentów");
    auto* grid = new QGridLayout;
    const QStringList headings{"", "przed", "ostatni numer", "po", "numer na wydruku"};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel("<b>" + headings[c] + "</b>"), 0, c);
    int r = 1;
    for (const NumberingRow& row : NumberingRows()) {
        if (row.caption == "przychodząca:")
            grid->addWidget(new QLabel("Korespondencja:"), r++, 0);
        const Numbering n = ReadNumbering(row);
        RowFields f{new QLineEdit(n.prefix), new QSpinBox, new QLineEdit(n.suffix), new QLabel};
        f.prefix->setObjectName(row.prefixKey);
        f.suffix->setObjectName(row.suffixKey);
        f.counter->setObjectName(row.counterKey);
        f.counter->setRange(0, 2147483647);
        f.counter->setValue(n.last);
        grid->addWidget(new QLabel(row.caption), r, 0);
        grid->addWidget(f.prefix, r, 1);
        grid->addWidget(f.counter, r, 2);
        grid->addWidget(f.suffix, r, 3);
        grid->addWidget(f.preview, r, 4);
        connect(f.prefix, &QLineEdit::textChanged, this, [this] { RefreshPreviews(); });
        connect(f.suffix, &QLineEdit::textChanged, this, [this] { RefreshPreviews(); });
        connect(f.counter, &QSpinBox::valueChanged, this, [this] { RefreshPreviews(); });
        rows_ << f;
        ++r;
    }
    cbZeruj_ = new QCheckBox("zeruj numerację na przełomie roku - zacznij wszystko od numeru 1");
    cbZeruj_->setChecked(ReadResetAtYearEnd());
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Ustaw opcje!", QDialogButtonBox::AcceptRole)->setObjectName("bUstaw");
    buttons->addButton("Anuluj", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(cbZeruj_);
    layout->addWidget(buttons);
    RefreshPreviews();
}

void TeOpcjeNumeracji::RefreshPreviews()
{
    for (const RowFields& f : rows_)
        f.preview->setText(ComposeDocumentNumber(f.prefix->text(), QString::number(f.counter->value()),
                                                 f.suffix->text(), TodayNumber()));
}

void TeOpcjeNumeracji::accept()
{
    for (int i = 0; i < rows_.size(); ++i)
        WriteNumbering(NumberingRows()[i], {rows_[i].prefix->text(), rows_[i].suffix->text(), rows_[i].counter->value()});
    WriteResetAtYearEnd(cbZeruj_->isChecked());
    QDialog::accept();
}

bool OpenNumberingOptions(QWidget* parent)
{
    TeOpcjeNumeracji dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
