#pragma once
#include <QDialogButtonBox>
#include <initializer_list>
#include <utility>

class QAbstractButton;

// The buttons that end a window or move through its steps, in a box that orders them as the desktop
// does, so that "OK" and "Anuluj" stand in the same places in every window. Steps ("< Wstecz",
// "Dalej >") are given the action role, in their order, so that back stays left of forward.
QDialogButtonBox* ButtonBox(std::initializer_list<std::pair<QAbstractButton*, QDialogButtonBox::ButtonRole>> buttons,
                            Qt::Orientation orientation = Qt::Horizontal);
