// vendrola-cli per-diem --country: the allowances of a foreign trip in the country's currency, the
// times being the border crossings.
#include "ForeignPerDiem.h"

#include "CliCommand.h"
#include "TripArguments.h"
#include "text/MoneyText.h"
#include "trips/ForeignPerDiem.h"

int ForeignPerDiem(const QStringList& argsIn, const CliCommand& command)
{
    QStringList args = argsIn;
    ForeignTripRequest request;
    ForeignStage stage;
    stage.country = TakeOption(args, "--country").trimmed();
    request.borderOut = DateTimeArgument(TakeOption(args, "--from"));
    request.borderBack = DateTimeArgument(TakeOption(args, "--to"));
    bool ok = CountArgument(args, "--breakfasts", stage.breakfasts) && CountArgument(args, "--lunches", stage.lunches)
              && CountArgument(args, "--dinners", stage.dinners)
              && CountArgument(args, "--nights-no-bill", stage.nightsWithoutBill);
    stage.localTransport = TakeFlag(args, "--local-transport");
    const QString station = TakeOption(args, "--station-transfer");
    if (station == "both")
        stage.stationTransfer = StationTransfer::BothWays;
    else if (station == "one-way")
        stage.stationTransfer = StationTransfer::OneWay;
    else
        ok = ok && station.isEmpty();
    if (!ok || !args.isEmpty() || stage.country.isEmpty() || request.borderOut == 0 || request.borderBack == 0)
        return UsageError(command);
    request.stages.push_back(stage);

    const ForeignTripResult result = CalculateForeignTrip(request);
    if (!result.Complete()) {
        ErrLine(result.error);
        return 1;
    }
    const ForeignStageResult& r = result.stages.front();
    auto line = [&](const QString& label, Money amount) { OutLine(label + ":\t" + MoneyTextIn(amount, r.currency)); };
    line("Diety", r.diety);
    line("Noclegi - ryczałt", r.noclegiRyczalt);
    line("Komunikacja miejscowa - ryczałt", r.komunikacja);
    line("Dojazdy z dworca i na dworzec - ryczałt", r.dojazdy);
    line("Razem", r.Razem());
    return 0;
}
