#include "persons/DatabaseTabs.h"

#include "persons/PersonBases.h"
#include "persons/ReferenceBases.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/RootFolder.h"
#include "platform/ShellFolders.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"

#include <QFileInfo>

namespace {
constexpr int kJournalKind = 1;
constexpr int kPlannedKind = 14;

DatabaseTab PersonTab(const QString& caption, const char* objectName, int kind, const QString& description,
                      const QString& exportName, const QString& clearCaption, const QString& word)
{
    DatabaseTab tab;
    tab.caption = caption;
    tab.objectName = objectName;
    tab.kind = kind;
    tab.description = description;
    tab.exportCaption = "Gdzie zapisać tę bazę danych?";
    tab.exportName = exportName;
    tab.clearCaption = clearCaption;
    tab.word = word;
    tab.listWord = word;
    tab.recordClass = "tZunItem";
    tab.foreignText = "Ten plik nie zawiera " + word + "!";
    tab.editable = true;
    tab.persons = true;
    return tab;
}

QList<DatabaseTab> MakeTabs()
{
    QList<DatabaseTab> tabs;
    tabs << PersonTab("Użytkownicy", "tsUzytkownicy", kUsersKind,
                      "  ·  Wystawcy większości dokumentów, sprzedawcy, zleceniodawcy...", "użytkownicy.txt",
                      "Wyczyścić bazę użytkowników?", "użytkowników");
    tabs << PersonTab("Kontrahenci", "tsKontrahenci", kContractorsKind,
                      "  ·  Odbiorcy większości dokumentów, nabywcy, wykonawcy, klienci...", "kontrahenci.txt",
                      "Wyczyścić bazę kontrahentów?", "kontrahentów");

    DatabaseTab journal;
    journal.caption = "Dziennik Formika";
    journal.objectName = "tsDziennik";
    journal.kind = kJournalKind;
    journal.description = "  ·  Rejestr wszystkich drukowanych dokumentów, także przelewów...";
    journal.exportCaption = "Gdzie zapisać tę bazę danych?";
    journal.exportName = "dziennik formika.txt";
    journal.clearCaption = "Wyczyścić Dziennik Formika?";
    journal.word = "Dziennika";
    journal.listWord = "Dziennika";
    journal.recordClass = "TDziennikItem";
    journal.foreignText = "Ten plik nie zawiera wpisów Dziennika!";
    journal.editable = true;
    tabs << journal;

    DatabaseTab planned;
    planned.caption = "Plan przelewów";
    planned.objectName = "tsPlan";
    planned.kind = kPlannedKind;
    planned.description = "  ·  Planowane przelewy...";
    planned.exportCaption = "Gdzie zapisać tę bazę danych?";
    planned.exportName = "plan formika.txt";
    planned.clearCaption = "Wyczyścić Plan Formika?";
    planned.editable = true;
    tabs << planned;

    DatabaseTab banks;
    banks.caption = "Banki";
    banks.objectName = "tsBanki";
    banks.kind = kBanksKind;
    banks.description = "  ·  Podręczny słownik banków...";
    banks.exportCaption = "Gdzie zapisać listę banków?";
    banks.exportName = "lista banków.txt";
    banks.editable = true;
    banks.banks = true;
    tabs << banks;

    DatabaseTab offices;
    offices.caption = "Urzędy skarbowe";
    offices.objectName = "tsUrzedy";
    offices.kind = kTaxOfficesKind;
    offices.description = "  ·  Podręczny słownik urzędów skarbowych...";
    offices.exportCaption = "Gdzie zapisać listę urzędów skarbowych?";
    offices.exportName = "lista urzędów skarbowych.txt";
    offices.editable = true;
    tabs << offices;

    DatabaseTab codes;
    codes.caption = "Kody pocztowe";
    codes.objectName = "tsKody";
    codes.kind = kPostalCodesKind;
    codes.description = "  ·  Podręczny słownik kodów pocztowych (rozpoznawanie)...";
    codes.exportCaption = "Gdzie zapisać listę kodów?";
    codes.exportName = "lista kodów.txt";
    tabs << codes;
    return tabs;
}
}  // namespace

const QList<DatabaseTab>& DatabaseTabs()
{
    static const QList<DatabaseTab> tabs = MakeTabs();
    return tabs;
}

const DatabaseTab* DatabaseTabOfKind(int kind)
{
    for (const DatabaseTab& tab : DatabaseTabs())
        if (tab.kind == kind)
            return &tab;
    return nullptr;
}

tZunList* BaseOfTab(const DatabaseTab& tab)
{
    switch (tab.kind) {
    case kBanksKind:
        return BanksBase();
    case kTaxOfficesKind:
        return TaxOfficesBase();
    case kPostalCodesKind:
        return PostalCodesBase();
    default:
        return FindOpenBase(tab.kind);
    }
}

QString TabInfoText(const DatabaseTab& tab)
{
    tZunList* base = BaseOfTab(tab);
    if (!base)
        return "Ta baza danych nie jest otwarta: zajmuje się nią moduł, którego ten program jeszcze nie ma.";
    if (IsReferenceKind(tab.kind) && !HasBaseFile(base))
        return "Ta baza danych jest pusta: nie ma jeszcze jej pliku\r\n" + BaseFilePath(base);
    return base->InfoText();
}

bool ExportBaseOfTab(const DatabaseTab& tab)
{
    tZunList* base = BaseOfTab(tab);
    if (!base)
        return false;
    const QString file =
        Dialogs().SaveFileName({tab.exportCaption, DocumentsFolder(), tab.exportName, "pliki tekstowe (*.txt)"});
    if (file.isEmpty())
        return false;
    return base->ExportToFile(file, '\t');
}

bool ClearBaseOfTab(const DatabaseTab& tab)
{
    tZunList* base = BaseOfTab(tab);
    if (!base || tab.clearCaption.isEmpty())
        return false;
    ConfirmByTyping(tab.clearCaption, kClearPrompt, kClearWord);
    if (!Warn("Ale czy aby na pewno? Wszystkie dane zostaną utracone!\r\nLepiej wykonaj najpierw kopię zapasową."))
        return false;
    const QString file = base->FileName.isEmpty() ? ResolveBasePath(tab.kind, QString(), false) : base->FileName;
    bool copied = false;
    try {
        copied = base->SaveEmergencyCopy(file);
    } catch (const ZunError& e) {
        Warn(e.Text());
    }
    if (!copied)
        RaiseUserError("Baza danych nie została wyczyszczona: nie udało się zapisać jej awaryjnej kopii.");
    base->FreeAll();
    SaveAllBases();
    return true;
}
