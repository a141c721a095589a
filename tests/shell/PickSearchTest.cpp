// "wyszukaj..." of the pick window, answered through the scripted seam.
#include "TestRoot.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "shell/ui/TzunSelectForm.h"

#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

TEST(PickSearch, FindsTheFirstLineByItsVisibleTextAndRemembersTheSearch)
{
    LastPickSearchText().clear();
    TzunSelectForm form;
    form.setWindowTitle("Kontrahenci");
    form.SetLines({"<b>Ala</b> i kot", "Ola", "Olaf", "Kot"});
    Script().Answer(QString("OLA")).Answer(QString("b")).Answer(ScriptedDialogs::Cancel{});
    form.Search();
    EXPECT_EQ(form.ChosenIndex(), 1);
    EXPECT_EQ(LastPickSearchText(), "OLA");
    EXPECT_EQ(Script().History().last().caption, "Wyszukaj");
    // The search box says what to type; it does not repeat the list's title.
    EXPECT_EQ(Script().History().last().text, kPickSearchPrompt);
    // Tags are not searched: no line shows a "b".
    try {
        form.Search();
        FAIL() << "no error";
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Nic nie znalazłem!");
    }
    // Cancelled: the last search text comes back and is searched again.
    EXPECT_THROW(form.Search(), ZunError);
    EXPECT_EQ(Script().History().last().input.defaultText, "b");
    // Nothing to search for: the dialog stays as it was, without a complaint.
    LastPickSearchText().clear();
    Script().Answer(ScriptedDialogs::Cancel{}).Answer(QString());
    form.Search();
    form.Search();
    EXPECT_EQ(form.ChosenIndex(), 1);
    EXPECT_EQ(Script().History().size(), 5);  // the two search boxes only
    LastPickSearchText().clear();
}

TEST(PickSearch, SortedListKeepsTheIndexesOfTheLines)
{
    TzunSelectForm form;
    form.SetLines({"Żaba", "Antek", "Ćma"}, true);
    form.SetMultiSelect(true);
    form.Select(2);
    EXPECT_EQ(form.ChosenIndex(), 2);
    Script().Answer(QString("ant"));
    form.Search();
    EXPECT_EQ(form.ChosenIndexes(), QList<int>{1});
}

// The chosen line is drawn in the platform's selection colours, readable like any other list's.
TEST(PickSearch, ChosenLineUsesThePlatformsSelectionColours)
{
    TzunSelectForm form;
    form.SetLines({"Pierwsza", "<b>Druga</b> linia", "Trzecia"});
    QPalette palette = form.palette();
    const QColor highlight(10, 120, 200);
    const QColor highlightedText(255, 255, 0);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedText);
    }
    form.setPalette(palette);
    form.Select(1);
    form.resize(500, 320);
    form.show();
    auto* list = form.findChild<QListWidget*>("lbxLista");
    ASSERT_NE(list, nullptr);
    const QRect row = list->visualItemRect(list->item(1));
    const QImage image = list->viewport()->grab().toImage();
    int highlightPixels = 0, textPixels = 0, blackPixels = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            highlightPixels += c == highlight;
            textPixels += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            blackPixels += c == QColor(Qt::black);
        }
    EXPECT_GT(highlightPixels, row.width() * row.height() / 2);
    EXPECT_GT(textPixels, 0);  // the text in the highlighted-text colour
    EXPECT_LT(blackPixels, row.width() * row.height() / 50);  // at most a focus frame's dots, no black row
}
