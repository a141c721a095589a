// vendrola-cli per-diem: the per-diem and lump sums of a domestic trip by the regulation's rates.
#include "CliCommand.h"
#include "ForeignPerDiem.h"
#include "TripArguments.h"

#include "text/MoneyText.h"
#include "trips/PerDiem.h"

#include <cmath>

namespace {
int PerDiem(const QStringList& args);

CliCommand perDiemCommand{
    "per-diem",
    "per-diem --from \"RRRR-MM-DD GG:MM\" --to \"RRRR-MM-DD GG:MM\" [--breakfasts N] [--lunches N] [--dinners N] "
    "[--nights-no-bill N] [--local-transport] [--km N --vehicle car-small|car-large|motorcycle|moped]\n"
    "  albo: vendrola-cli " + kForeignPerDiemUsage,
    "Wylicza diety, ryczałty i kilometrówkę krajowej podróży służbowej, a z --country zagranicznej, według przepisów",
    PerDiem};

int PerDiem(const QStringList& argsIn)
{
    if (argsIn.contains("--country"))
        return ForeignPerDiem(argsIn, perDiemCommand);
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
