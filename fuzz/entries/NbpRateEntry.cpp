// An answer of the NBP rates service: any bytes end in one rate that keeps the table's rules, or in
// a refusal with its reason.
#include "FuzzEntries.h"

#include "online/NbpTable.h"

void FuzzNbpRate(const QByteArray& bytes, const QString& /*scratch*/)
{
    QString error;
    const std::optional<NbpRate> rate = ParseNbpRate(bytes, error);
    if (!rate) {
        if (error.isEmpty())
            FuzzFail("NBP rate: refused without a reason");
        return;
    }
    if (!(rate->mid > 0) || !rate->effectiveDate.isValid() || rate->code.size() != 3 || rate->number.section('/', 1, 1) != rate->table)
        FuzzFail("NBP rate: a rate that breaks the table's rules was accepted");
    NbpMidText(rate->mid);
}
