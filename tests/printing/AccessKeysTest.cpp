// Every button of a window can be reached from the keyboard.
#include "text/ui/AccessKeys.h"

#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
QPushButton* AddButton(QWidget& window, const QString& text)
{
    auto* button = new QPushButton(text, &window);
    window.layout()->addWidget(button);
    return button;
}
}  // namespace

TEST(AccessKeys, EachButtonGetsALetterNoOtherUses)
{
    QDialog window;
    new QVBoxLayout(&window);
    QPushButton* save = AddButton(window, "&Zapisz");         // keeps the key it has
    QPushButton* print = AddButton(window, "Drukuj");
    QPushButton* close = AddButton(window, "Zamknij");        // Z is taken: the next free letter
    QPushButton* delete_ = AddButton(window, "Dodaj");        // D is taken: o
    QPushButton* arrows = AddButton(window, " > 2 ");         // no letter: as it was
    QPushButton* rnd = AddButton(window, "R&&D");             // an ampersand that is no key: R
    auto* option = new QCheckBox("drukuj kwotę", &window);    // d and r taken: u
    window.layout()->addWidget(option);
    QPushButton* shared = AddButton(window, "Dar");           // d, a, r all taken: the first is shared

    GiveAccessKeys(&window);
    EXPECT_EQ(save->text(), "&Zapisz");
    EXPECT_EQ(print->text(), "&Drukuj");
    EXPECT_EQ(close->text(), "Z&amknij");
    EXPECT_EQ(delete_->text(), "D&odaj");
    EXPECT_EQ(arrows->text(), " > 2 ");
    EXPECT_EQ(rnd->text(), "&R&&D");
    EXPECT_EQ(option->text(), "dr&ukuj kwotę");
    EXPECT_EQ(shared->text(), "&Dar");

    // Given again (a second show), nothing changes.
    GiveAccessKeys(&window);
    EXPECT_EQ(close->text(), "Z&amknij");
}

TEST(AccessKeys, AWindowGetsThemWhenFirstShown)
{
    InstallAccessKeys();
    QDialog window;
    new QVBoxLayout(&window);
    QPushButton* ok = AddButton(window, "Utwórz");
    EXPECT_EQ(ok->text(), "Utwórz");
    window.show();
    EXPECT_EQ(ok->text(), "&Utwórz");
}

TEST(AccessKeys, MenuItemsGetThemEachTimeTheMenuOpens)
{
    InstallAccessKeys();
    QDialog window;
    new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu("Plik");
    QAction* print = file->addAction("Drukuj...");
    file->addSeparator();
    QAction* pdf = file->addAction("Do pliku PDF");  // D is taken: o
    QPushButton* close = AddButton(window, "Pokaż");  // P is the menu title's: o
    window.show();
    EXPECT_EQ(file->title(), "&Plik");
    EXPECT_EQ(close->text(), "P&okaż");

    file->popup(QPoint(0, 0));
    EXPECT_EQ(print->text(), "&Drukuj...");
    EXPECT_EQ(pdf->text(), "D&o pliku PDF");
    file->hide();

    // A menu filled anew gets its keys at its next opening.
    file->clear();
    QAction* again = file->addAction("Zapisz");
    file->popup(QPoint(0, 0));
    EXPECT_EQ(again->text(), "&Zapisz");
    file->hide();
}
