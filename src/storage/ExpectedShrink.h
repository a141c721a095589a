#pragma once
#include <QString>

// While it lives, a save of the file may write far less than the file holds, its records having
// been moved to another base on purpose (the journal's archives): the save chain's shrink question
// is not asked for it.
class ExpectedShrink {
public:
    explicit ExpectedShrink(const QString& fileName);
    ~ExpectedShrink();
    ExpectedShrink(const ExpectedShrink&) = delete;
    ExpectedShrink& operator=(const ExpectedShrink&) = delete;

private:
    QString file_;
};
bool IsShrinkExpected(const QString& fileName);
