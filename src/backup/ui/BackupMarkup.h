#pragma once
#include <QLabel>
#include <QString>

#include "platform/Errors.h"
#include "platform/Messages.h"

// A label with the program's mark-up whose links stay inside the program (the caller handles them);
// the hidden parts "<z>...</z>" carry data and are not shown.
QLabel* MarkupLinkLabel(const QString& markup, QWidget* parent);

// Runs a button's work; a user-facing error ends it with its message, as everywhere in the
// program (the end of the program after a restore passes through).
template <typename Work>
void RunBackupAction(Work work)
{
    try {
        work();
    } catch (const ZunError& e) {
        ShowError(e);
    }
}
