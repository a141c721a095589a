#include "payments/PaymentAmount.h"

qint64 GroszeOf(Money amount)
{
    const qint64 units = RoundToGrosze(amount).Units();
    // Halves upwards on the exact integer units: -0,125 gives -12 grosze, 0,125 gives 13.
    const qint64 q = units / Money::kUnitsPerGrosz;
    const qint64 r = units % Money::kUnitsPerGrosz;
    if (r >= 50)
        return q + 1;
    if (r < -50)
        return q - 1;
    return q;
}

Money PaymentAmount(Money amount) { return Money::FromGrosze(GroszeOf(amount)); }

AmountSplit SplitAmount(Money amount)
{
    const qint64 g = GroszeOf(amount);
    const qint64 magnitude = g < 0 ? -g : g;
    AmountSplit s;
    s.zlote = (g < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100);
    s.grosze = QString::number(magnitude % 100).rightJustified(2, '0');
    return s;
}

QString AmountFigures(Money amount)
{
    const AmountSplit s = SplitAmount(amount);
    return s.zlote + ',' + s.grosze;
}
