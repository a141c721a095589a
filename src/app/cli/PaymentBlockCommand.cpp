#include "PaymentBlockCommand.h"

#include "CliCommand.h"

#include <QMap>

namespace {
struct Variant {
    QString usage;
    PaymentBlockVariant run = nullptr;
};
QMap<QString, Variant>& Variants()
{
    static QMap<QString, Variant> variants;
    return variants;
}

QString Usage()
{
    QStringList lines;
    for (const Variant& v : Variants())
        lines << v.usage;
    return lines.isEmpty() ? QStringLiteral("payment-block RODZAJ ...") : lines.join("\n  ");
}

int Run(QStringList args);
const CliCommand paymentBlock{"payment-block", "payment-block (zus|tax) [opcje]",
                              "Wypisuje 225 bajtów bloku płatności szesnastkowo", Run};

int Run(QStringList args)
{
    if (args.isEmpty() || !Variants().contains(args.first())) {
        ErrLine("Użycie: vendrola-cli " + Usage());
        return 2;
    }
    const Variant v = Variants().value(args.takeFirst());
    return v.run(args);
}
}  // namespace

PaymentBlockVariantRegistration::PaymentBlockVariantRegistration(const char* kind, const char* usage,
                                                                 PaymentBlockVariant run)
{
    Variants().insert(QString::fromUtf8(kind), {QString::fromUtf8(usage), run});
}
