#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTimer>

// Clicks a button that opens a modal window; returns that window's title (empty when none opened)
// and closes the window.
inline QString TitleOfWindowOpenedBy(QAbstractButton* button)
{
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            opened = window->windowTitle();
            window->close();
        }
    });
    button->click();
    return opened;
}
