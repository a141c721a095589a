#pragma once
#include "text/Money.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDelegacja;
class tZunItem;

// Making a trip: the values of the new trip dialog, what it remembers between uses, the history of
// its texts, and "Utwórz delegację..." itself. The dialog and the command line share all of it.

struct NewTripForm {
    QString numerPrzed = QStringLiteral("\"DEL/\"");  // prefix of the document number
    int numer = 1;                                    // the counter
    QString numerPo = QStringLiteral("/yyyy");        // suffix
    double dataWystawienia = 0;
    QString miejsceWystawienia;
    QString stanowisko;
    QString miejsceDelegowania;
    double terminOd = 0;
    double terminDo = 0;
    QString celDelegowania;
    QString srodekTransportu;
    Money zaliczkaWnioskowana;
    Money zaliczkaUdzielona;
    double dataWyplatyZaliczki = 0;
    double terminRozliczenia = 0;
    QString uwagi;
    int ileKopii = 2;
    bool nieDrukuj = false;  // "nie drukuj delegacji, zapisz tylko do listy"

    QString DocumentNumber() const;
};

inline constexpr int kMinCopies = 1;
inline constexpr int kMaxCopies = 10;

// What the dialog keeps between uses (registry Software\ZUN\Formik, section "Delegacja"): the
// number's parts and counter, the texts, the amounts and the only-save box. Dates are written too
// but a dialog that opens sets its own.
void RestoreNewTripForm(NewTripForm& form);
void RememberNewTripForm(const NewTripForm& form);

// The texts whose earlier values the dialog offers (Software\ZUN\NowaDelegacja, one section each).
enum class TripHistory { Stanowisko, MiejsceDelegowania, CelDelegowania, SrodekTransportu };
QStringList HistoryOf(TripHistory field);
// Puts a value first in its history (once; the oldest values beyond the field's limit go).
void AddToHistory(TripHistory field, const QString& value);
int HistoryLimit(TripHistory field);

// The rules that follow a choice of person: the employer's place for documents (its own setting,
// else its city) becomes the place of issue; the employee's position, when its tax data has one,
// becomes the position.
void ApplyEmployer(NewTripForm& form, tZunItem* employer);
void ApplyEmployee(NewTripForm& form, tZunItem* employee);

// "Utwórz delegację...": checks the persons ("Wybierz lub utwórz nowego użytkownika -
// pracodawcę." / "Wybierz lub utwórz nowego kontrahenta - pracownika."), and that the journal (or
// the plan, for an only-saved trip) can take the entry; makes the trip and makes it CurrentTrip;
// prints its order unless only saving; then appends it to the trip base, saves all bases, records
// it in the journal (kind 45) and moves the form's counter on. Returns the new trip, or none when
// the order did not reach the printer (nothing recorded, the counter unchanged). A cancelled
// printer choice ends it with the print engine's abort error, likewise recording nothing.
// printOrder prints the order and answers whether it reached the printer (none: PrintOrder).
using OrderPrinter = std::function<bool(TDelegacja& trip)>;
// The persons' check of "Utwórz delegację..." (either kind), before anything else is asked.
void RequireTripPersons(const tZunItem* employer, const tZunItem* employee);
// The first counter that no trip, domestic or foreign, dated in the form's year holds by the form's
// number patterns.
int NextFreeTripCounter(const NewTripForm& form);
// After a trip was made: the form's counter one on, and kept at once.
void MoveTripCounterOn(NewTripForm& form);
TDelegacja* CreateNewTrip(NewTripForm& form, const tZunItem* employer, const tZunItem* employee,
                          const OrderPrinter& printOrder = {});
