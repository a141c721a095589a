#include "persons/PersonSort.h"

#include "persons/PersonLists.h"

#include <QStringList>

namespace {
// The fields the keys of PersonSortKeys() sort by, in the same order.
const QStringList& FieldNames()
{
    static const QStringList names{"id",     "Nazwa",  "ImieNazwisko", "Firma", "Adres", "Kod",
                                   "Miasto", "Bank",   "Konto",        "NIP",   "Regon", "PEsel",
                                   "Paszport", "Dowod", "email",       "telefon", "faks", "komorka"};
    return names;
}
}  // namespace

int FindPersonSortKey(const QString& name)
{
    const QStringList& captions = PersonSortKeys();
    for (int k = 0; k < captions.size(); ++k)
        if (name.compare(captions[k], Qt::CaseInsensitive) == 0 ||
            name.compare(FieldNames().value(k), Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QString PersonSortFieldNames() { return FieldNames().join(", "); }
