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

// A tab with its base, description and export; the rest is filled in by the caller.
DatabaseTab Tab(const QString& caption, const char* objectName, int kind, const QString& description,
                const QString& exportName, const QString& exportCaption = "Gdzie zapisać tę bazę danych?")
{
    DatabaseTab tab;
    tab.caption = caption;
    tab.objectName = objectName;
    tab.kind = kind;
    tab.description = description;
    tab.exportCaption = exportCaption;
    tab.exportName = exportName;
    return tab;
}

// The tab of a base that can be cleared and merged with another file of it.
DatabaseTab Mergeable(DatabaseTab tab, const QString& clearCaption, const QString& word, const QString& recordClass,
                      const QString& foreignText)
{
    tab.clearCaption = clearCaption;
    tab.word = word;
    tab.listWord = word;
    tab.recordClass = recordClass;
    tab.foreignText = foreignText;
    tab.editable = true;
    return tab;
}

DatabaseTab PersonTab(DatabaseTab tab, const QString& clearCaption, const QString& word)
{
    tab = Mergeable(std::move(tab), clearCaption, word, "tZunItem", "Ten plik nie zawiera " + word + "!");
    tab.persons = true;
    return tab;
}

QList<DatabaseTab> MakeTabs()
{
    DatabaseTab planned = Tab("Plan przelewów", "tsPlan", kPlannedKind, "  ·  Planowane przelewy...", "plan formika.txt");
    planned.clearCaption = "Wyczyścić plan płatności?";
    planned.editable = true;
    DatabaseTab banks = Tab("Banki", "tsBanki", kBanksKind, "  ·  Podręczny słownik banków...", "lista banków.txt",
                            "Gdzie zapisać listę banków?");
    banks.editable = true;
    banks.banks = true;
    DatabaseTab offices = Tab("Urzędy skarbowe", "tsUrzedy", kTaxOfficesKind, "  ·  Podręczny słownik urzędów skarbowych...",
                              "lista urzędów skarbowych.txt", "Gdzie zapisać listę urzędów skarbowych?");
    offices.editable = true;
    return {
        PersonTab(Tab("Użytkownicy", "tsUzytkownicy", kUsersKind,
                      "  ·  Wystawcy większości dokumentów, sprzedawcy, zleceniodawcy...", "użytkownicy.txt"),
                  "Wyczyścić bazę użytkowników?", "użytkowników"),
        PersonTab(Tab("Kontrahenci", "tsKontrahenci", kContractorsKind,
                      "  ·  Odbiorcy większości dokumentów, nabywcy, wykonawcy, klienci...", "kontrahenci.txt"),
                  "Wyczyścić bazę kontrahentów?", "kontrahentów"),
        Mergeable(Tab("Dziennik dokumentów", "tsDziennik", kJournalKind,
                      "  ·  Rejestr wszystkich drukowanych dokumentów, także przelewów...", "dziennik formika.txt"),
                  "Wyczyścić Dziennik dokumentów?", "Dziennika", "TDziennikItem", "Ten plik nie zawiera wpisów Dziennika!"),
        planned,
        banks,
        offices,
        Tab("Kody pocztowe", "tsKody", kPostalCodesKind, "  ·  Podręczny słownik kodów pocztowych (rozpoznawanie)...",
            "lista kodów.txt", "Gdzie zapisać listę kodów?"),
    };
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
    if (!base->ExportToFile(file, '\t'))
        return false;
    AnnounceSavedFile(file);
    return true;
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
        ShowError(e);
    }
    if (!copied)
        RaiseUserError("Baza danych nie została wyczyszczona: nie udało się zapisać jej awaryjnej kopii.");
    base->FreeAll();
    SaveAllBases();
    return true;
}
