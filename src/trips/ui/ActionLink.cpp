/*
 * Shows a QAction as a rich-text link label: clicking the link triggers the action, and every
 * change of the action redraws the label through Update.
 */
#include "trips/ui/ActionLink.h"

#include <QAction>

ActionLink::ActionLink(QAction* action, QWidget* parent) : QLabel(parent), action_(action)
{
    // The label takes the action's object name, so the panel control can be found under that name.
    setObjectName(action->objectName());
    setTextFormat(Qt::RichText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The link's href is ignored; any activation triggers the action.
    connect(this, &QLabel::linkActivated, action_, [this] { action_->trigger(); });
    connect(action_, &QAction::changed, this, [this] { Update(); });
    Update();
}

void ActionLink::Update()
{
    const QString caption = action_->text().toHtmlEscaped();
    // A disabled action shows its caption as plain text without a link, so there is nothing to
    // click; the caption is HTML-escaped in both cases.
    setText(action_->isEnabled() ? "<a href=\"run\" style=\"text-decoration:none\">" + caption + "</a>" : caption);
    setEnabled(action_->isEnabled());
    // The tooltip is set only when it differs from the caption, so the label does not repeat its
    // own text.
    setToolTip(action_->toolTip() != action_->text() ? action_->toolTip() : QString());
}
