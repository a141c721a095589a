#include "online/ui/OnlineWindows.h"

#include "online/ui/TeAutoAktualizacja.h"
#include "online/ui/TeKontaktTechniczny.h"

#include <QApplication>

bool AutoUpdate(const QString& familyKey, const UpdateWizardHooks& hooks)
{
    TeAutoAktualizacja wizard(familyKey, QApplication::activeWindow());
    wizard.SetOtherProgramsCheck(hooks.otherProgramsRefused);
    wizard.SetRunningProgramsList(hooks.runningPrograms);
    wizard.exec();
    return wizard.Downloaded();
}

void TechnicalContact(const QString& familyKey, const ProgramFacts& program)
{
    TeKontaktTechniczny wizard(familyKey, program, QApplication::activeWindow());
    wizard.exec();
}
