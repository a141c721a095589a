#pragma once

class QWidget;

// Every button, check box and radio button of a window can be reached from the keyboard: one whose
// text has no access key ("&") gets the first letter of its text that no other control of the window
// uses yet (a text with no such letter stays as it is).
void GiveAccessKeys(QWidget* window);
// From now on every window gets its access keys when it is first shown.
void InstallAccessKeys();
