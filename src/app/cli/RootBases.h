#pragma once

// Commands that work on the root folder's bases open them as the program's start does: every module
// registered, the bases opened, the print settings read, and the writer lock of the bases' folders
// held to the end of the run (before any base is read), so that the command's change lands on top
// of every other writer's. A move to the journal's archives or a slip whose recording a killed run
// interrupted is completed first. Again
// does nothing.
void OpenRootBases();
