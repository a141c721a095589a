#include "payments/TransferTitles.h"

#include "payments/TDziennikItem.h"
#include "storage/ZunList.h"

#include <QSet>

namespace {
bool IsSocialInsuranceKind(int kind) { return kind == 3 || kind == 9 || kind == 13 || kind == 25; }
}  // namespace

QStringList PreviouslyUsedTitles(tZunList& journal)
{
    QStringList titles;
    QSet<QString> seen;
    // The journal keeps the newest entry first.
    for (int i = 0; i < journal.Count() && titles.size() <= kPreviousTitlesLimit; ++i) {
        const auto* entry = journal.ViewAs<TDziennikItem>(i);
        if (!entry || !entry->IsPaymentKind() || IsSocialInsuranceKind(entry->Kind()) || entry->Title().isEmpty())
            continue;
        if (seen.contains(entry->Title()))
            continue;
        seen.insert(entry->Title());
        titles << entry->Title();
    }
    return titles;
}
