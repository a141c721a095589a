#include "text/ui/LengthLimit.h"

#include "platform/Plural.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>

namespace {
constexpr char kLimitProperty[] = "vendrolaLengthLimit";
constexpr char kOwnTipProperty[] = "vendrolaOwnToolTip";
constexpr int kNoMaxLength = 32767;  // QLineEdit's own default

void CutWithNote(QLineEdit* edit, int max)
{
    if (edit->text().size() <= max) {
        if (edit->property(kOwnTipProperty).isValid()) {  // the note goes with the cut text
            edit->setToolTip(edit->property(kOwnTipProperty).toString());
            edit->setProperty(kOwnTipProperty, QVariant());
        }
        return;
    }
    const int cursor = qMin(edit->cursorPosition(), max);
    edit->setText(edit->text().left(max));
    edit->setCursorPosition(cursor);
    const QString note = LengthCutNote(max);
    if (!edit->property(kOwnTipProperty).isValid())
        edit->setProperty(kOwnTipProperty, edit->toolTip());
    edit->setToolTip(note);
    if (edit->isVisible())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), note, edit);
}
}  // namespace

void LimitLength(QLineEdit* edit, int max)
{
    edit->setProperty(kLimitProperty, max);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, max] { CutWithNote(edit, max); });
    CutWithNote(edit, max);
}

void LimitLength(QComboBox* editable, int max)
{
    editable->setProperty(kLimitProperty, max);
    LimitLength(editable->lineEdit(), max);
}

int LengthLimitOf(const QWidget* control)
{
    int limit = control->property(kLimitProperty).toInt();
    const auto* combo = qobject_cast<const QComboBox*>(control);
    const QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<const QLineEdit*>(control);
    if (edit) {
        if (const int own = edit->property(kLimitProperty).toInt(); own > 0)
            limit = limit > 0 ? qMin(limit, own) : own;
        if (edit->maxLength() < kNoMaxLength)
            limit = limit > 0 ? qMin(limit, edit->maxLength()) : edit->maxLength();
    }
    return limit;
}

QString CutToLimitOf(const QWidget* control, const QString& text)
{
    const int limit = LengthLimitOf(control);
    return limit > 0 ? text.left(limit) : text;
}

QString LengthCutNote(int max)
{
    return "<span style=\"color:#c00000\">Tekst skrócony: to pole mieści najwyżej " +
           CountText(max, "znak", "znaki", "znaków") + ".</span>";
}
