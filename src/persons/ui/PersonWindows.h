#pragma once

// Makes the person windows reachable from the logic (the person picker) and lets the contact
// buttons open addresses with the desktop's handlers. The program calls it once
// at start, tests that drive the windows too.
void InstallPersonWindows();
