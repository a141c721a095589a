#include "text/ui/ButtonBox.h"

#include <QAbstractButton>

QDialogButtonBox* ButtonBox(std::initializer_list<std::pair<QAbstractButton*, QDialogButtonBox::ButtonRole>> buttons,
                            Qt::Orientation orientation)
{
    auto* box = new QDialogButtonBox(orientation);
    for (const auto& [button, role] : buttons) {
        // The box shows what it is given; a button its window has hidden stays hidden.
        const bool hidden = button->testAttribute(Qt::WA_WState_ExplicitShowHide) && button->isHidden();
        box->addButton(button, role);
        if (hidden)
            button->hide();
    }
    return box;
}
