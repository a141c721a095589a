#pragma once
#include "online/SystemInfo.h"

#include <QString>
#include <functional>

// The update wizard, modal; true when files were downloaded. otherProgramsRefused runs the warning
// about other programs of the family and says whether the user refused to go on.
bool AutoUpdate(const QString& familyKey, const std::function<bool()>& otherProgramsRefused = {});
// The technical-contact wizard, modal, with the facts of the running program.
void TechnicalContact(const QString& familyKey, const ProgramFacts& program);
