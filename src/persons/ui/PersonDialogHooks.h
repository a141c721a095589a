#pragma once
#include <functional>

class tZunItem;
class tZunList;

// The person dialogs as the person database window uses them. The program installs them at start
// (the new person of the users base is NewUser, of the contractors base NewContractor; editing is
// EditPerson); until they are installed the window's adding and editing buttons are disabled.
struct PersonDialogHooks {
    // Adds a new person to the list, saves it and returns it; none when the user cancelled.
    std::function<tZunItem*(tZunList& list)> addNew;
    // Edits the person in place; true on OK.
    std::function<bool(tZunItem& person)> edit;
};
void InstallPersonDialogHooks(PersonDialogHooks editing);
const PersonDialogHooks& InstalledPersonDialogHooks();
