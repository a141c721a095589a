#pragma once
#include <QStringList>

class tZunList;

// The titles of earlier payments, newest first, for the menu "poprzednio użyte": every title of a
// payment entry (social-insurance payments left out) once, empty ones skipped, at most 101.
QStringList PreviouslyUsedTitles(tZunList& journal);
inline constexpr int kPreviousTitlesLimit = 100;  // collecting stops once more are listed
