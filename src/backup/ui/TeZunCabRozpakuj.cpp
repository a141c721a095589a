#include "backup/ui/TeZunCabRozpakuj.h"

#include "text/ui/ButtonBox.h"
#include "backup/ui/BackupMarkup.h"
#include "platform/Cabinet.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TeZunCabRozpakuj::TeZunCabRozpakuj(const QString& cabinetPath, QWidget* parent)
    : QDialog(parent), cabinetPath_(cabinetPath)
{
    setObjectName("eZunCabRozpakuj");
    setWindowTitle("Odtwarzanie danych z kopii zapasowej");
    resize(760, 520);
    Cabinet cabinet;
    QString error;
    if (!cabinet.Load(cabinetPath, &error))
        RaiseUserError("Nie mogę odczytać archiwum " + cabinetPath + "\r\n" + error);
    lines_ = RestoreLines(cabinet);

    auto* name = new QLabel("Archiwum: <b>" + QFileInfo(cabinetPath).fileName().toHtmlEscaped() + "</b><br>" +
                                cabinetPath.toHtmlEscaped(),
                            this);
    name->setObjectName("lbArchiwum");
    name->setWordWrap(true);

    auto* list = new QWidget;
    list->setObjectName("clbPliki");
    auto* rows = new QVBoxLayout(list);
    for (const RestoreLine& line : lines_) {
        auto* row = new QHBoxLayout;
        auto* box = new QCheckBox(list);
        box->setEnabled(!line.target.isEmpty());
        boxes_.append(box);
        QLabel* label = MarkupLinkLabel(line.markup, list);
        connect(label, &QLabel::linkActivated, this, [this](const QString& link) { RestoreLink(link); });
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        rows->addLayout(row);
    }
    rows->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);

    auto* restore = new QPushButton("Odtwórz zaznaczone pliki", this);
    restore->setObjectName("bOdtworz");
    connect(restore, &QPushButton::clicked, this, [this] { RestoreChecked(); });
    auto* close = new QPushButton("Zamknij", this);
    close->setObjectName("bZamknij");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonBox({{restore, QDialogButtonBox::AcceptRole}, {close, QDialogButtonBox::RejectRole}}));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
}

void TeZunCabRozpakuj::RestoreLink(const QString& link)
{
    for (const RestoreLine& line : lines_) {
        if (line.link == link) {
            RunBackupAction([&] { restored_ += RestoreChosenFiles(cabinetPath_, {line}); });
            break;
        }
    }
    if (restored_ > 0)
        accept();
}

void TeZunCabRozpakuj::RestoreChecked()
{
    QList<RestoreLine> checked;
    for (int k = 0; k < lines_.size(); ++k) {
        if (boxes_[k]->isChecked())
            checked.append(lines_[k]);
    }
    RunBackupAction([&] { restored_ += RestoreCheckedFiles(cabinetPath_, checked); });
    if (restored_ > 0)
        accept();
}
