#pragma once
#include "online/NbpRates.h"

// Gives foreign trips the NBP's average rates (NbpRates with its store in the root) as their rate
// source. The program and the command line install it at start; tests with a local server.
void InstallNbpRatesForTrips(const QString& storePath = NbpRates::DefaultStorePath(),
                             const QUrl& server = NbpRates::DefaultServer());
