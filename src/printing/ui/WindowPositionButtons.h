#pragma once
#include <array>
#include <functional>

class QGroupBox;
class QRadioButton;

// The six window-position buttons of the envelope dialogs ("rbOkLeweGora" ... "rbOkPraweDol") in a
// group box "Okienko:", left positions in the first column, right in the second; onChange runs when
// any of them is toggled. The first one is checked.
QGroupBox* MakeWindowPositionButtons(std::array<QRadioButton*, 6>& buttons, const std::function<void()>& onChange);
