#pragma once
#include "platform/WriterLock.h"

#include <initializer_list>
#include <memory>
#include <vector>

class tZunList;

// A change to some bases, applied by one writer at a time: it holds the writer lock of every folder
// the bases lie in (in one order, so two writers never wait for each other crosswise) until it ends,
// and before the change each base catches up with what another program saved in it since, so the
// change lands on top of the other program's records. Raises a user-facing error when the lock
// cannot be had or the user would not merge a record both programs changed.
class BaseChange {
public:
    explicit BaseChange(std::initializer_list<tZunList*> bases);
    ~BaseChange();
    BaseChange(const BaseChange&) = delete;
    BaseChange& operator=(const BaseChange&) = delete;

private:
    std::vector<std::unique_ptr<WriterLock>> locks_;
};
