#pragma once
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Every window fits the screen it opens on: its frame inside the screen's available area (the
// taskbar left out), its buttons in reach. A window whose content may be larger than that shows the
// content in a scroll area (text/ui/ScrollingContent.h) and can be resized.

// The title bar and borders a window manager puts around a window, allowed for before the window is
// shown and its real frame is known.
inline constexpr QSize kWindowFrameAllowance{16, 40};

// Combo boxes as wide as a sensible number of characters, never as their longest entry (a remembered
// title or a person's name of hundreds of characters would widen the window past any screen).
inline constexpr int kComboBoxCharacters = 30;

// Makes the window fit the available area (in logical pixels, as QScreen::availableGeometry gives):
// long combo boxes narrowed to kComboBoxCharacters, the window's size kept within the area less the
// frame allowance and, once placed, the window moved inside it. A window whose content cannot shrink
// that far keeps its minimum size; WindowFitsIn tells.
void FitWindowToScreen(QWidget* window, const QRect& available);

// True when the window, with the frame allowance, lies inside the available size (a maximized one
// by its least size) and every action button outside a scroll area lies inside the window;
// otherwise why, in problem.
bool WindowFitsIn(QWidget* window, const QSize& available, QString* problem);

// From now on every window is fitted to the available area of its screen when it is first shown, and
// once more as soon as the shown window has laid out its content (texts set before the show can
// change its size). Tests pass the area of the screen they stand for.
using AvailableArea = std::function<QRect(const QWidget* window)>;
void InstallWindowFitting(AvailableArea area = {});
