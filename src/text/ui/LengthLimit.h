#pragma once
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// A text field holds no more characters than the record it fills keeps. Text typed, pasted or set
// beyond that is cut at the limit and the field says so: a short red note pops up beside it and
// stays as its tooltip until the text is within the limit again. Unlike QLineEdit::setMaxLength,
// nothing is lost without a sign.
void LimitLength(QLineEdit* edit, int max);
void LimitLength(QComboBox* editable, int max);  // its typed text

// The limit set on the field (a line edit, or an editable combo box by its own or its line edit's
// limit, QLineEdit::setMaxLength counting too); 0 when it has none.
int LengthLimitOf(const QWidget* control);
// The text as the field can hold it.
QString CutToLimitOf(const QWidget* control, const QString& text);

// The note a cut field shows.
QString LengthCutNote(int max);
