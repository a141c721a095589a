#pragma once

// Installs what the reports module brings to lower modules' windows: the reports window for the
// trip list's "Raporty..." and the spreadsheet saving of the journal and of the trip list.
void InstallReportWindows();
