#pragma once
#include "persons/TDane.h"
#include "persons/TSkarboweDane.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class tZunItem;
class tZunList;

// The rules of the person dialog and the tax data dialog, apart from their windows.

// The name for transfers and invoices: the firm when there is one, else the person's name.
QString NameForTransfers(const QString& imieNazwisko, const QString& firma);
// The city to put beside a postal code just typed: only for a code of six characters, only into an
// empty city field, and only when the code is known.
std::optional<QString> CityToFill(const QString& code, const QString& city);
// "Rozpoznaj po kodzie": the code's city when known; what the user typed stays otherwise.
QString CityRecognised(const QString& code, const QString& city);
// The bank of an account when it is recognised; empty for an empty, unknown or unsplittable account
// (BankOfAccount's "-" and "» ..." answers).
QString RecognisedBank(const QString& account);
// The bank field after the account changed: the recognised bank; when there is none, a bank the
// dialog filled in itself (lastFilled) is emptied and one the user typed stays.
QString BankAfterAccountChange(const QString& account, const QString& bank, const QString& lastFilled);

// The marks of the three numbers: invalid ones turn their field yellow; the NIP's line shows the
// tax office or "BŁĘDNY NIP".
struct PersonNumberMarks {
    bool nipInvalid = false;
    bool regonInvalid = false;
    bool peselInvalid = false;
    bool accountInvalid = false;  // a non-empty account failing IsValidAccountNumber
    QString nipLine;
};
PersonNumberMarks CheckPersonNumbers(const QString& nip, const QString& regon, const QString& pesel,
                                     const QString& account = QString());
// Asked before a person with an invalid account number is stored; true when the user stores it.
bool ConfirmInvalidAccount(const QString& account);

// "Nie wprowadziłeś żadnych z ważnych danych...": asked when a person has none of its name and
// address texts; true when the user goes on.
bool LacksImportantData(const TDane& d);
// personHint adds "Dane kontrahenta powinny zawierać przynajmniej nazwę i adres.".
bool ConfirmWithoutImportantData(bool personHint = true);
// The same question for tax data without a full name, surname and city.
bool LacksImportantData(const TSkarboweDane& d);

// The settings of a person item beside its person data, as the dialog edits them.
struct PersonItemSettings {
    bool isDefault = false;
    int discount = 0;     // per cent, 0 to 95
    int margin = 0;       // per cent, 0 to 95
    int paymentDays = 0;  // 0 to 180, 0 for none
    bool vatAuthorisation = false;
    int priceLevel = 0;   // 0 standard, 1 "cena 2", 2 "cena 3"
    double birthDate = 0;
    QString parents, issuePlace, birthPlace, group, remarks;
};
PersonItemSettings SettingsOf(const tZunItem& item);
void SetSettings(tZunItem& item, const PersonItemSettings& settings);

// Single-line texts of the person data that "Ustaw litery po ludzku" re-cases: names, addresses,
// cities, the bank and the card's issuer; numbers, codes, contacts and the short name stay.
void NameCasePersonData(TDane& d);

// Appends a new person to a base and saves the base at once; false, with the base as it was, when
// the file could not be written.
bool AppendPersonAndSave(tZunList& base, std::unique_ptr<tZunItem> person);
// Saves the open base that holds the person (the users or the contractors); true when there is
// none or it was saved.
bool SaveBaseOfPerson(const tZunItem* person);
// The tax data typed in the tax dialog become the item's and are saved with all bases.
bool StoreTaxData(tZunItem& item, const TSkarboweDane& dane);

// The groups typed before, the latest first (the history "Grupa"), and a group to remember.
QStringList GroupHistory();
void RememberGroup(const QString& group);
