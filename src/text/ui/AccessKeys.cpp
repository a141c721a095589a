#include "text/ui/AccessKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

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

class AccessKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->property(kKeyedProperty).toBool()) {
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
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    QSet<QChar> used;
    for (const QAbstractButton* button : buttons)
        if (const QChar key = KeyOf(button->text()); !key.isNull())
            used.insert(key);
    for (QAbstractButton* button : buttons) {
        const QString text = button->text();
        if (!KeyOf(text).isNull())
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text[i].toLower();
            if (text[i].isLetter() && !used.contains(letter)) {
                used.insert(letter);
                button->setText(text.left(i) + '&' + text.mid(i));
                break;
            }
        }
    }
}

void InstallAccessKeys()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new AccessKeyFilter(app));
}
