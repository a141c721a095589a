#pragma once
#include "storage/ZunList.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// "Usuń zbędne klony": of every group of equal records (HasTwin's equality) only the last stays,
// in its place. Records are grouped by a case-folded key, so a base of thousands of persons takes
// one pass, not a comparison of every pair.

struct CloneRemoval {
    int before = 0;
    int after = 0;
    // The removed records with their old places, in list order.
    std::vector<std::pair<int, tZunList::Item>> removed;
};

// Takes the clones out of the list; the observers of removed items are told. No messages.
CloneRemoval TakeOutClones(tZunList& list);
// Puts the removed records back at their old places.
void PutBackClones(tZunList& list, CloneRemoval& removal);
// Appends the removed records at the end of the list.
void AppendClones(tZunList& list, CloneRemoval& removal);

// "Przed kompaktowaniem w bazie było 5 pozycji, teraz są 3 pozycje."
QString CloneCountsText(int before, int after);
// Where the removed records of a run are kept: the program's folder, the time, "usunięte.dat".
QString RemovedClonesFileName();

// The whole action with its messages: the user-facing error "Nie było klonów." when there are
// none; the question whether to keep the result; on yes the removed records go to a dated file of
// their own and the list is saved, success being reported only when both were written (otherwise
// everything is put back); on no they are appended at the end and the list saved. rebuild is called
// whenever the window should show the list again. True when the list lost its clones.
bool RemoveNeedlessClones(tZunList& list, const std::function<void()>& rebuild);
