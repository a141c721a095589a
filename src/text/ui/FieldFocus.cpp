#include "text/ui/FieldFocus.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

void ShowFieldState(QLineEdit* field, bool accepted, const QString& tooltip)
{
    field->setStyleSheet(accepted ? QString() : QString("QLineEdit { background: #ffd8d8; border: 1px solid #c00000; }"));
    field->setToolTip(tooltip);
}

void FocusRefusedField(QWidget* window, QWidget* field)
{
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(field))
                pages->setCurrentIndex(i);
    for (QStackedWidget* pages : window->findChildren<QStackedWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(field))
                pages->setCurrentIndex(i);
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}
