// Text fields hold what their record keeps: text beyond the limit is cut with a visible note, and the
// remembered settings keep and give back no more than the field holds.
#include "platform/Settings.h"
#include "printing/ui/RememberedControls.h"
#include "text/ui/LengthLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr int kLimit = 14;

// A line edit alone, or the line edit of an editable combo box.
struct Field {
    std::unique_ptr<QWidget> control;
    QLineEdit* edit = nullptr;
};

Field LimitedField(bool combo, int limit = kLimit)
{
    Field field;
    if (combo) {
        auto* box = new QComboBox;
        box->setEditable(true);
        LimitLength(box, limit);
        field.control.reset(box);
        field.edit = box->lineEdit();
    } else {
        auto* edit = new QLineEdit;
        LimitLength(edit, limit);
        field.control.reset(edit);
        field.edit = edit;
    }
    field.control->setObjectName("ePole");
    return field;
}

QString Letters(int count) { return QString("Żółć ").repeated(count).left(count); }

struct Typed {
    int length;
    int held;
    bool noted;
};
const Typed kTyped[] = {{0, 0, false}, {kLimit - 1, kLimit - 1, false}, {kLimit, kLimit, false},
                        {kLimit + 1, kLimit, true}, {500, kLimit, true}};
}  // namespace

TEST(LengthLimit, TextPastTheLimitIsCutWithANote)
{
    for (bool combo : {false, true}) {
        for (const Typed& t : kTyped) {
            SCOPED_TRACE(QString("%1, %2 znaków").arg(combo ? "lista" : "pole").arg(t.length).toStdString());
            Field field = LimitedField(combo);
            field.edit->insert(Letters(t.length));  // as typed or pasted at the cursor
            EXPECT_EQ(field.edit->text(), Letters(t.held));
            EXPECT_EQ(field.edit->toolTip(), t.noted ? LengthCutNote(kLimit) : QString());
        }
    }
}

TEST(LengthLimit, NoteShowsBesideAShownFieldAndGoesWithTheCutText)
{
    QLineEdit own;
    own.setToolTip("Numer dokumentu");
    LimitLength(&own, kLimit);
    own.show();
    own.insert(Letters(kLimit + 1));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), LengthCutNote(kLimit));
    EXPECT_EQ(own.toolTip(), LengthCutNote(kLimit));
    own.backspace();
    EXPECT_EQ(own.text(), Letters(kLimit - 1));
    EXPECT_EQ(own.toolTip(), "Numer dokumentu");  // the field's own hint comes back
    QToolTip::hideText();
}

TEST(LengthLimit, NoteNamesTheLimitInPolish)
{
    EXPECT_TRUE(LengthCutNote(1).contains("najwyżej 1 znak."));
    EXPECT_TRUE(LengthCutNote(2).contains("najwyżej 2 znaki."));
    EXPECT_TRUE(LengthCutNote(14).contains("najwyżej 14 znaków."));
    EXPECT_TRUE(LengthCutNote(22).contains("najwyżej 22 znaki."));
    EXPECT_TRUE(LengthCutNote(50).contains("color:#c00000"));
}

TEST(LengthLimit, LimitOfAFieldCountsQtsOwnMaximumToo)
{
    QLineEdit plain;
    EXPECT_EQ(LengthLimitOf(&plain), 0);
    plain.setMaxLength(20);
    EXPECT_EQ(LengthLimitOf(&plain), 20);
    LimitLength(&plain, kLimit);
    EXPECT_EQ(LengthLimitOf(&plain), kLimit);
    Field combo = LimitedField(true);
    EXPECT_EQ(LengthLimitOf(combo.control.get()), kLimit);
    EXPECT_EQ(CutToLimitOf(combo.control.get(), Letters(kLimit + 1)), Letters(kLimit));
    QComboBox list;  // not editable: no text of its own to cut
    EXPECT_EQ(CutToLimitOf(&list, Letters(500)), Letters(500));
}

// Settings written by an older version, or before the field had its limit, are cut when read; the
// longest text the field holds comes back whole; nothing longer is written back.
TEST(RememberedControls, TextsLongerThanTheFieldAreCutWhenReadAndNeverStored)
{
    for (bool combo : {false, true}) {
        for (const Typed& t : kTyped) {
            SCOPED_TRACE(QString("%1, %2 znaków").arg(combo ? "lista" : "pole").arg(t.length).toStdString());
            WriteSetting("Okno", "ePole.Text", Letters(t.length));
            Field field = LimitedField(combo);
            RestoreControls("Okno", {field.control.get()});
            EXPECT_EQ(field.edit->text(), Letters(t.held));
            EXPECT_TRUE(field.edit->toolTip().isEmpty());  // cut as read: nothing was typed
            StoreControls("Okno", {field.control.get()});
            EXPECT_EQ(ReadSetting("Okno", "ePole.Text", {}), Letters(t.held));
        }
    }
}
