#pragma once
#include <QList>
#include <functional>

class TDelegacja;

// What the trip list offers from modules above it: the reports window ("Raporty...") and saving
// the listed trips as a spreadsheet or CSV. The program installs them; an action without its hook is
// offered disabled.
using TripReportsOpener = std::function<void()>;
void SetTripReportsOpener(TripReportsOpener opener);
bool HasTripReportsOpener();
void OpenTripReports();

using TripListSheetSaver = std::function<void(const QList<const TDelegacja*>& trips)>;
void SetTripListSheetSaver(TripListSheetSaver saver);
bool HasTripListSheetSaver();
void SaveTripListSheet(const QList<const TDelegacja*>& trips);
