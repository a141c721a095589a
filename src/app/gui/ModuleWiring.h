#pragma once

// Installs the windows of the modules that logic opens through hooks (person dialogs, transfers,
// person base windows), and fits every window to its screen when it is first shown.
void InstallModuleWindows();
// Registers the modules' start-up and end parts, the launcher's actions and the hooks between modules.
void WireModules();
