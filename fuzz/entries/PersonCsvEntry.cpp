// The person import from a CSV file: any bytes end in persons or in the list's refusal; the
// persons read give their lines back.
#include "FuzzEntries.h"

#include "persons/PersonLine.h"
#include "persons/PersonTable.h"
#include "storage/ZunList.h"

#include <exception>

void FuzzPersonCsv(const QByteArray& bytes, const QString& scratch)
{
    tZunList list;
    try {
        AppendPersonLines(list, bytes);
    } catch (const std::exception&) {
        // More persons than a base can hold: refused whole.
        if (list.Count() != 0)
            FuzzFail("person import: a refused import added persons");
    }
    PersonLinesText(list);
}
