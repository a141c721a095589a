#include "text/ui/FieldFocus.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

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
