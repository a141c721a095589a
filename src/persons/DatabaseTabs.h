#pragma once
#include <QList>
#include <QString>

class tZunList;

// The tabs of the database editor ("Wewnętrzne bazy danych"): one per base, with its description
// and what can be done with it. Tabs of the office modules this program does not have are left out.
struct DatabaseTab {
    QString caption;          // "Użytkownicy"
    QString objectName;       // "tsUzytkownicy"
    int kind = 0;
    QString description;      // "  ·  Wystawcy większości dokumentów, ..."
    QString exportCaption;    // "Gdzie zapisać tę bazę danych?"
    QString exportName;       // "użytkownicy.txt"
    QString clearCaption;     // "Wyczyścić bazę użytkowników?"; empty: the base is not cleared here
    QString word;             // "użytkowników": "Nie możesz zassać już wczytanej bazy użytkowników!"
    QString listWord;         // the same in "Lista ... zawiera", "Baza ... zawierała"
    QString recordClass;      // the class of the base's records, for merging ("tZunItem")
    QString foreignText;      // "Ten plik nie zawiera użytkowników!"; empty: no merging
    bool editable = false;    // "Edycja danych... »"
    bool persons = false;     // person tabs: DBF import and adding persons from other bases
    bool banks = false;       // "Aktualizuj z danych KIR SA..."
};

const QList<DatabaseTab>& DatabaseTabs();
const DatabaseTab* DatabaseTabOfKind(int kind);
// The opened base of the tab; reference bases are opened on first use, the others only at start.
tZunList* BaseOfTab(const DatabaseTab& tab);
// What the tab's description label shows: the base's own description, or why there is none.
QString TabInfoText(const DatabaseTab& tab);

// "Do pliku tekstowego... »": a save dialog in the documents folder, then the base's export with a
// TAB. False when cancelled.
bool ExportBaseOfTab(const DatabaseTab& tab);

// "Wyczyść bazę danych...": the typed word, the second question, then the emergency copy; the base
// is emptied and saved only when the copy was written. True when it was cleared.
bool ClearBaseOfTab(const DatabaseTab& tab);
inline constexpr const char* kClearPrompt = "Wpisz słowo WYCZYŚĆ, aby wyczyścić tę bazę danych.";
inline constexpr const char* kClearWord = "wyczyść";
