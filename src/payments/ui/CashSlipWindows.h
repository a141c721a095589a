#pragma once

// What the cash slips bring to the program at start-up: the journal prints recorded KP and KW slips
// again. (The launcher's "nowe K&P... >" and "nowe K&W... >" open OpenNewSlip of TeNoweKasowe.h.)
void InstallCashSlipWindows();
