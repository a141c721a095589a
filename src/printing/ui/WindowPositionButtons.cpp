/*
 * Builds the group box of six radio buttons for the window position and fills the caller's array,
 * so the caller can read and set the choice later.
 */
#include "printing/ui/WindowPositionButtons.h"

#include "printing/AddressPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

QGroupBox* MakeWindowPositionButtons(std::array<QRadioButton*, 6>& buttons, const std::function<void()>& onChange)
{
    auto* box = new QGroupBox("Okienko:");
    auto* grid = new QGridLayout(box);
    const char* names[6] = {"rbOkLeweGora", "rbOkLeweSrodek", "rbOkLeweDol",
                            "rbOkPraweGora", "rbOkPraweSrodek", "rbOkPraweDol"};
    for (int i = 0; i < 6; ++i) {
        buttons[size_t(i)] = new QRadioButton(WindowButtonCaptions()[i]);
        buttons[size_t(i)]->setObjectName(names[i]);
        // Indices 0-2 go down column 0 and 3-5 down column 1, so index 4 lands in row 1, column 1.
        grid->addWidget(buttons[size_t(i)], i % 3, i / 3);
        QObject::connect(buttons[size_t(i)], &QRadioButton::toggled, box, [onChange] { onChange(); });
    }
    // This is checked after the connections, so onChange already runs once while the box is built.
    buttons[0]->setChecked(true);
    return box;
}
