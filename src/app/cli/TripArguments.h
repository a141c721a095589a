#pragma once
#include <QString>
#include <QStringList>

// Arguments shared by the trip commands of vendrola-cli.

// A date and time "2024-03-15 08:30" as a day number with the time in the fraction; 0 when not one.
double DateTimeArgument(const QString& text);
// "--name N", a count of zero or more (absent: 0); false when it is not one.
bool CountArgument(QStringList& args, const QString& name, int& count);
