#pragma once

// Commands that work on the root folder's bases open them as the program's start does: every module
// registered, the bases opened, the print settings read. Again does nothing.
void OpenRootBases();
