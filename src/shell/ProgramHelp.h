#pragma once
#include <QString>

// What "vendrola --help" prints: the options, the base file a file manager hands over and the
// command-line tasks. The manual page vendrola(1) is made from this text when the package is
// built, so the two never differ.
QString ProgramHelpText();
