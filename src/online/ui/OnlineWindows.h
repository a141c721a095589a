#pragma once
#include "online/SystemInfo.h"

#include <QString>
#include <QStringList>
#include <functional>

// What the update wizard needs from the shell: the warning about other programs of the family
// (true when the user refused to go on) and the list of running programs behind its "?" button.
struct UpdateWizardHooks {
    std::function<bool()> otherProgramsRefused;
    std::function<QStringList()> runningPrograms;
};
// The update wizard, modal; true when files were downloaded.
bool AutoUpdate(const QString& familyKey, const UpdateWizardHooks& hooks = {});
// The technical-contact wizard, modal, with the facts of the running program; the program's name
// opens the message's subject.
void TechnicalContact(const QString& programName, const ProgramFacts& program);
