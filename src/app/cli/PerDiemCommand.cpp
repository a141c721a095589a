// vendrola-cli per-diem: the per-diem and lump sums of a domestic trip by the regulation's rates.
#include "CliCommand.h"

#include "platform/Clock.h"
#include "text/MoneyText.h"
#include "trips/PerDiem.h"

#include <QDateTime>
#include <cmath>

namespace {
int PerDiem(const QStringList& args);

CliCommand perDiemCommand{
    "per-diem",
    "per-diem --from \"RRRR-MM-DD GG:MM\" --to \"RRRR-MM-DD GG:MM\" [--breakfasts N] [--lunches N] [--dinners N] "
    "[--nights-no-bill N] [--local-transport] [--km N --vehicle car-small|car-large|motorcycle|moped]",
    "Wylicza diety, ryczałty i kilometrówkę krajowej podróży służbowej według przepisów", PerDiem};

// A date and time "2024-03-15 08:30" as a day number with the time in the fraction; 0 when not one.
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

int PerDiem(const QStringList& argsIn)
{
    QStringList args = argsIn;
    PerDiemRequest request;
    request.from = DateTimeArgument(TakeOption(args, "--from"));
    request.to = DateTimeArgument(TakeOption(args, "--to"));
    int breakfasts = 0, lunches = 0, dinners = 0;
    bool ok = CountArgument(args, "--breakfasts", breakfasts) && CountArgument(args, "--lunches", lunches)
              && CountArgument(args, "--dinners", dinners)
              && CountArgument(args, "--nights-no-bill", request.nightsWithoutBill);
    request.localTransport = TakeFlag(args, "--local-transport");
    const QString km = TakeOption(args, "--km"), vehicle = TakeOption(args, "--vehicle");
    if (!km.isEmpty()) {
        bool number = false;
        request.km = km.toDouble(&number);
        ok = ok && number;
    }
    if (!vehicle.isEmpty())
        ok = ok && VehicleOfName(vehicle, request.vehicle);
    if (!ok || !args.isEmpty() || request.from == 0 || request.to == 0 || request.km < 0
        || (request.km > 0) != (request.vehicle != Vehicle::None))
        return UsageError(perDiemCommand);

    const qint64 minutes = TripMinutes(request.from, request.to);
    if (const QString wrong = SpreadMeals(StartedDays(minutes), breakfasts, lunches, dinners, request.meals);
        !wrong.isEmpty() && minutes > 0) {
        ErrLine(wrong);
        return 1;
    }
    const PerDiemResult result = CalculatePerDiem(request);
    if (!result.Complete()) {
        ErrLine(result.missing);
        return 1;
    }
    OutLine("Diety:\t" + MoneyText(result.diety));
    OutLine("Noclegi - ryczałt:\t" + MoneyText(result.noclegiRyczalt));
    OutLine("Dojazdy - ryczałt:\t" + MoneyText(result.dojazdyRyczalt));
    OutLine("Kilometrówka:\t" + MoneyText(result.kilometrowka));
    OutLine("Razem:\t" + MoneyText(result.Razem()));
    return 0;
}
}  // namespace
