// Every window of the program follows the desktop's conventions: the buttons that close a window or
// move through its steps stand in a button box (so their order is the desktop's, the same in every
// window), and every button and menu item can be reached from the keyboard.
#include "TestRoot.h"
#include "app/windows/EveryWindow.h"

#include "payments/Journal.h"
#include "persons/PersonsModule.h"
#include "sample/LargeOffice.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "text/ui/AccessKeys.h"
#include "trips/TripBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QString Plain(QString text)
{
    return text.replace("&&", "\x01").remove('&').replace('\x01', '&').trimmed();
}

bool HasAccessKey(const QString& text)
{
    return text.contains(QRegularExpression("&[^&]")) || !text.contains(QRegularExpression("\\p{L}"));
}

// Buttons that end a window or move through its steps.
bool ClosesOrSteps(const QString& text)
{
    static const QRegularExpression pattern("^(OK|Anuluj|Zamknij|Zakończ|Tak|Nie)$|Dalej|Wstecz");
    return pattern.match(Plain(text)).hasMatch();
}

QString NameOf(const WindowOpener& opener)
{
    return opener.variant.isEmpty() ? opener.windowClass : opener.windowClass + " (" + opener.variant + ")";
}

void CheckButtons(QWidget* window, const std::string& where)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const std::string what = where + " \"" + button->text().toStdString() + "\"";
        EXPECT_TRUE(HasAccessKey(button->text())) << what << " has no access key";
        if (qobject_cast<QPushButton*>(button) && ClosesOrSteps(button->text()))
            EXPECT_TRUE(qobject_cast<QDialogButtonBox*>(button->parentWidget())) << what << " stands outside a button box";
    }
    // A step back stands before the step forward.
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>()) {
        QAbstractButton* back = nullptr;
        QAbstractButton* next = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            back = Plain(button->text()).contains("Wstecz") ? button : back;
            next = Plain(button->text()).contains("Dalej") ? button : next;
        }
        if (back && next && back->isVisibleTo(window) && next->isVisibleTo(window))
            EXPECT_LT(back->x(), next->x()) << where << " steps back after the step forward";
    }
}

void CheckMenus(QWidget* window, const std::string& where)
{
    QList<QMenu*> menus = window->findChildren<QMenu*>();
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* title : bar->actions())
            EXPECT_TRUE(HasAccessKey(title->text())) << where << " menu \"" << title->text().toStdString() << "\"";
    for (QMenu* menu : menus) {
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && !item->text().isEmpty())
                EXPECT_TRUE(HasAccessKey(item->text())) << where << " menu item \"" << item->text().toStdString() << "\"";
        menu->hide();
    }
}
}  // namespace

TEST(EveryWindow, FollowsTheDesktopConventions)
{
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
    ASSERT_TRUE(GenerateOffice(OfficeSize{300, 20, 20, 50, 40, 20, 200})) << LastStorageError().toStdString();
    InstallAccessKeys();

    for (const WindowOpener& opener : EveryWindow()) {
        const std::string where = NameOf(opener).toStdString() + ":";
        OpenedWindow opened = opener.open();
        ASSERT_TRUE(opened.window) << where;
        QWidget* window = opened.window.get();
        window->show();
        QApplication::processEvents();
        CheckButtons(window, where);
        CheckMenus(window, where);
        window->hide();
    }
    CurrentTestRoot().Dialogs().Clear();
}
