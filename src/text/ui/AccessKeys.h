#pragma once

class QWidget;

// Every button, check box, radio button and menu item of a window can be reached from the keyboard: one whose
// text has no access key ("&") gets the first letter of its text that no other control of the window
// uses yet, or its first letter when all of them are taken (a text with no letter stays as it is).
void GiveAccessKeys(QWidget* window);
// From now on every window gets its access keys when it is first shown, and every menu each time it opens.
void InstallAccessKeys();
