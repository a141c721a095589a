#pragma once

// The trip list's payments open the new-transfer wizard and the cash-slip dialog; installed at start.
void InstallTripPaymentWindows();
