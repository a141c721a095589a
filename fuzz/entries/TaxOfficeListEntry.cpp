// The tax offices imported from a text file (the editor's "-" button): any bytes end in offices or
// in the base's refusal, and the editor's list and table show what was read.
#include "FuzzEntries.h"

#include "persons/PersonsModule.h"
#include "persons/ReferenceBases.h"
#include "persons/TaxOfficeEditor.h"
#include "platform/RootFolder.h"
#include "storage/RecordClasses.h"
#include "storage/ZunList.h"

#include <exception>

void FuzzTaxOfficeList(const QByteArray& bytes, const QString& scratch)
{
    static const bool registered = [&] {
        SetRootFolder(scratch + "/root");
        RegisterStorageRecordClasses();
        RegisterPersonsModule();
        return true;
    }();
    (void)registered;
    const QString file = ScratchFile(scratch, "urzedy.txt", bytes);
    tZunList* offices = TaxOfficesBase();
    offices->FreeAll();  // every input starts from an empty base, as on a fresh installation
    TaxOfficeEditor editor;
    try {
        editor.ImportFromText(file);
    } catch (const std::exception&) {
        // More offices than the base can hold: the ones before stay in memory, nothing is saved.
    }
    editor.Refill();
    editor.TableRows();
    if (editor.Lines().size() < offices->Count())
        FuzzFail("tax offices: an imported office is missing from the editor's list");
}
