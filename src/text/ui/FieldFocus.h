#pragma once
class QLineEdit;
class QString;
class QWidget;

// Marks a field red while its text is refused, with the reason (or, when accepted, the hint) as its
// tooltip: one look for every field that checks what is typed.
void ShowFieldState(QLineEdit* field, bool accepted, const QString& tooltip);

// Brings forward the page of every tab set of the window that holds the field, then puts the focus
// on the field with its text selected: where a window shows the user the field it refuses.
void FocusRefusedField(QWidget* window, QWidget* field);
