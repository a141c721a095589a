#pragma once
#include "persons/TDane.h"

class tZunItem;
class tZunList;

// Documents keep copies of persons; a window that offers the base's persons finds the item a copy
// was taken from: the same short name, else the same name (letter case ignored). None when the base
// holds neither.
tZunItem* PersonItemOfCopy(tZunList* base, const TDane& copy);
