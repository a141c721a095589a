#include "text/ui/WindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

namespace {
void NarrowComboBoxes(QWidget* window)
{
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        const auto policy = combo->sizeAdjustPolicy();
        if (policy != QComboBox::AdjustToContents && policy != QComboBox::AdjustToContentsOnFirstShow)
            continue;
        int longest = combo->isEditable() ? int(combo->currentText().size()) : 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = qMax(longest, int(combo->itemText(i).size()));
        combo->setMinimumContentsLength(qBound(1, longest, kComboBoxCharacters));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The combo box keeps the minimum size it measured from its entries until its style changes.
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(combo, &styleChange);
    }
}

bool InsideScrollArea(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QScrollArea*>(w))
            return true;
    return false;
}

QString SizeText(const QSize& size) { return QString("%1×%2").arg(size.width()).arg(size.height()); }

// The innermost widget that alone is wider or taller than room: what to look at first.
QString WidestPart(const QWidget* window, const QSize& room)
{
    const auto tooLarge = [&room](const QWidget* w) {
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        return least.width() > room.width() || least.height() > room.height();
    };
    const QWidget* culprit = window;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const QWidget* child : culprit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && tooLarge(child)) {
                culprit = child;
                deeper = true;
                break;
            }
        }
    }
    QString text = QString(culprit->metaObject()->className()) + " \"" + culprit->objectName() + "\" " +
                   SizeText(culprit->minimumSizeHint());
    // Its larger parts, which side by side may be too wide together.
    for (const QWidget* child : culprit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->minimumSizeHint().width() > room.width() / 4)
            text += QString(", %1 \"%2\" %3").arg(child->metaObject()->className(), child->objectName(),
                                                  SizeText(child->minimumSizeHint()));
    return text;
}

constexpr char kFittedProperty[] = "vendrolaFitted";

// Fits each window at its first show, to the screen it shows on.
class FittingFilter : public QObject {
public:
    FittingFilter(AvailableArea area, QObject* parent) : QObject(parent), area_(std::move(area)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !widget->property(kFittedProperty).toBool()) {
                widget->setProperty(kFittedProperty, true);
                Fit(widget);
                QTimer::singleShot(0, widget, [this, widget] { Fit(widget); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit(QWidget* window) const
    {
        if (area_)
            FitWindowToScreen(window, area_(window));
        else if (const QScreen* screen = window->screen())
            FitWindowToScreen(window, screen->availableGeometry());
    }
    AvailableArea area_;
};
}  // namespace

void FitWindowToScreen(QWidget* window, const QRect& available)
{
    NarrowComboBoxes(window);
    window->ensurePolished();  // sizes as shown: fonts and style applied
    // Every widget measured anew: what layouts cached before the window's texts were set is stale, and
    // layouts nested in a page not shown (a tab set's other tabs) are measured only when shown.
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->invalidate();
    for (QWidget* child : window->findChildren<QWidget*>())
        child->updateGeometry();
    if (QLayout* layout = window->layout())
        layout->activate();
    const QSize room = (available.size() - kWindowFrameAllowance).expandedTo(QSize(1, 1));
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    window->resize(wanted.expandedTo(window->minimumSizeHint()).boundedTo(room));
    // A window not yet placed is placed by Qt (a dialog over its parent) or the window manager; one
    // placed (or shown) is moved only when it reaches out of the area, title bar included.
    if (!window->testAttribute(Qt::WA_Moved) && !window->isVisible())
        return;
    const QSize frame = window->size() + kWindowFrameAllowance;
    QPoint corner = window->pos();
    corner.setX(qBound(available.left(), corner.x(), qMax(available.left(), available.right() + 1 - frame.width())));
    corner.setY(qBound(available.top(), corner.y(), qMax(available.top(), available.bottom() + 1 - frame.height())));
    if (corner != window->pos())
        window->move(corner);
}

bool WindowFitsIn(QWidget* window, const QSize& available, QString* problem)
{
    // A maximized window gets the available area from the window manager: its least size must fit.
    const QSize frame = (window->isMaximized() ? window->minimumSizeHint() : window->size()) + kWindowFrameAllowance;
    if (frame.width() > available.width() || frame.height() > available.height()) {
        *problem = "window " + SizeText(frame) + " with its frame, screen " + SizeText(available) + " (least " +
                   SizeText(window->minimumSizeHint()) + "; " +
                   WidestPart(window, available - kWindowFrameAllowance) + ")";
        return false;
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || InsideScrollArea(button, window))
            continue;
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        if (!window->rect().contains(place)) {
            *problem = "button \"" + button->text() + "\" (" + button->objectName() + ") outside the window";
            return false;
        }
    }
    return true;
}

void InstallWindowFitting(AvailableArea area)
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FittingFilter(std::move(area), app));
}
