#include "TripArguments.h"

#include "CliCommand.h"
#include "platform/Clock.h"

#include <QDateTime>

double DateTimeArgument(const QString& text)
{
    const QDateTime when = QDateTime::fromString(text.trimmed(), "yyyy-MM-dd HH:mm");
    if (!when.isValid() || when.date().year() < 1900)
        return 0;
    return DayNumber(when.date()) + double(when.time().hour() * 60 + when.time().minute()) / (24 * 60);
}

bool CountArgument(QStringList& args, const QString& name, int& count)
{
    bool ok = true;
    const QString text = TakeOption(args, name, "0");
    count = text.toInt(&ok);
    return ok && count >= 0;
}
