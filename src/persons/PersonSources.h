#pragma once
#include "persons/TDane.h"

#include <QList>
#include <functional>

class tZunList;

// Adding persons to the users or the contractors from another base: the other person base, or the
// issuers or recipients of the journal entries. The journal belongs to a module above this one: it
// hands its persons over through a source it installs (none: the journal cannot be used).
using JournalPersonsSource = std::function<QList<TDane>(bool issuers)>;
void SetJournalPersonsSource(JournalPersonsSource source);
bool HasJournalPersonsSource();

// The pick list line of a person: "<b>id</b>: Nazwa • Adres, Kod <b>Miasto</b> • NIP".
QString SourcePersonLine(const TDane& d);

// Offers the persons of the source (each line once, sorted), lets the user pick several and adds
// copies of their person data to the target; a person equal to one of the target is added only
// when the user does not want it ignored. The target is saved with SaveAllBases when anything was
// chosen. Returns the number of persons added.
int AddPersonsFrom(const QList<TDane>& source, tZunList& target, bool targetIsUsers);
// The person data of every person of a base, from its last person to its first.
QList<TDane> PersonsOfBase(tZunList& base);
// The same for the journal: the issuers (target users) or the recipients (target contractors).
QList<TDane> PersonsOfJournal(bool issuers);
