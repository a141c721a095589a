// The person dialog's short name holds the 32 characters the person record keeps.
#include "PersonsFixture.h"

#include "persons/TDane.h"
#include "persons/ui/TeEdycjaDanych.h"
#include "text/ui/LengthLimit.h"

#include <QLineEdit>

TEST_F(PersonsTest, ShortNameKeepsThirtyTwoCharactersAndNotesACut)
{
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Record, false);
    QLineEdit* id = dialog.Field(&TDane::id);
    ASSERT_NE(id, nullptr);
    const QString longest = QString("Żabka ").repeated(6).left(kShortNameLength);
    id->setText(longest);
    EXPECT_EQ(dialog.Dane().id, longest);
    EXPECT_NE(id->toolTip(), LengthCutNote(kShortNameLength));
    id->setText(longest + "x");
    EXPECT_EQ(dialog.Dane().id, longest);
    EXPECT_EQ(id->toolTip(), LengthCutNote(kShortNameLength));
}
