#pragma once

// Makes the person windows reachable from the logic (the person picker). The program calls it once
// at start, tests that drive the windows too.
void InstallPersonWindows();
