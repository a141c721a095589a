#pragma once
#include <QLabel>

class QAction;

// A clickable label of a window's action panel: it shows its action's caption as a link, runs the
// action when clicked and follows the action's enabled state, so the panel, the pop-up menu and
// the keyboard all share one action.
class ActionLink : public QLabel {
public:
    explicit ActionLink(QAction* action, QWidget* parent = nullptr);

private:
    void Update();
    QAction* action_;
};
