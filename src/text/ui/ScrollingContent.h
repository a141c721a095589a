#pragma once
#include <QScrollArea>

class QLayout;

// A window's content that may be taller or wider than the screen: shown whole where it fits (the
// area asks for the content's full size), scrolled where the window is held smaller. The window's
// buttons stay outside it, always in reach.
QScrollArea* ScrollingContent(QWidget* content);
QScrollArea* ScrollingContent(QLayout* content);
