#pragma once
class QWidget;

// Brings forward the page of every tab set of the window that holds the field, then puts the focus
// on the field with its text selected: where a window shows the user the field it refuses.
void FocusRefusedField(QWidget* window, QWidget* field);
