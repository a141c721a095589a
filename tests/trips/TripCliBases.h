#pragma once
#include "storage/ZunList.h"

#include <memory>

// The bases the command-line tests of trips start from and read back.

// A users base with two firms (the second one is the employer of the tests) and a contractors base
// with the employee, written into the test's data folder.
void WritePersonBases();
// The base of the kind in the test's data folder, read whole (a failure of the test when it cannot be).
std::unique_ptr<tZunList> ReadBase(int kind);
