#include "payments/PersonCopies.h"

#include "storage/ZunItem.h"
#include "storage/ZunList.h"

tZunItem* PersonItemOfCopy(tZunList* base, const TDane& copy)
{
    if (!base)
        return nullptr;
    for (QString TDane::*field : {&TDane::id, &TDane::Nazwa}) {
        if ((copy.*field).isEmpty())
            continue;
        for (int i = 0; i < base->Count(); ++i)
            if (const auto* item = base->ViewAs<tZunItem>(i);
                item && (DaneOf(*item).*field).compare(copy.*field, Qt::CaseInsensitive) == 0)
                return base->EditableAs(item);
    }
    return nullptr;
}
