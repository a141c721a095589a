#include "text/ui/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>
#include <functional>

namespace {
constexpr char kKeyedProperty[] = "vendrolaAccessKeys";

// The letter after the access key's "&" ("&&" is a plain ampersand), or a null character.
QChar KeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// One text to key: the control's text and how to give it back.
struct KeyedText {
    QString text;
    std::function<void(const QString&)> write;
};

// Gives each text the first of its letters that is not used yet, unless it has its own key.
void KeyTexts(const QList<KeyedText>& items)
{
    QSet<QChar> used;
    for (const KeyedText& item : items)
        if (const QChar key = KeyOf(item.text); !key.isNull())
            used.insert(key);
    for (const KeyedText& item : items) {
        const QString& text = item.text;
        if (!KeyOf(text).isNull())
            continue;
        qsizetype firstLetter = -1;
        qsizetype freeLetter = -1;
        for (qsizetype i = 0; i < text.size() && freeLetter < 0; ++i) {
            if (!text[i].isLetter())
                continue;
            firstLetter = firstLetter < 0 ? i : firstLetter;
            if (!used.contains(text[i].toLower()))
                freeLetter = i;
        }
        // When every letter is taken, the first one is shared: the key then moves between the
        // controls that have it, as the desktop does with a shared key.
        const qsizetype at = freeLetter >= 0 ? freeLetter : firstLetter;
        if (at < 0)
            continue;
        used.insert(text[at].toLower());
        item.write(text.left(at) + '&' + text.mid(at));
    }
}

void AddActions(const QList<QAction*>& actions, QList<KeyedText>& items)
{
    for (QAction* action : actions)
        if (!action->isSeparator() && !action->text().isEmpty())
            items.append({action->text(), [action](const QString& t) { action->setText(t); }});
}

class AccessKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A menu may be filled anew each time it opens, so it is keyed at every opening.
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                QList<KeyedText> items;
                AddActions(menu->actions(), items);
                KeyTexts(items);
            }
            else if (widget->isWindow() && !widget->property(kKeyedProperty).toBool()) {
                widget->setProperty(kKeyedProperty, true);
                GiveAccessKeys(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void GiveAccessKeys(QWidget* window)
{
    // The menu bar's titles and the buttons answer the same Alt+letter, so they share the letters.
    QList<KeyedText> items;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        AddActions(bar->actions(), items);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        items.append({button->text(), [button](const QString& t) { button->setText(t); }});
    KeyTexts(items);
}

void InstallAccessKeys()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new AccessKeyFilter(app));
}
