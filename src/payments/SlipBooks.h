#pragma once
#include <QString>

// Every cash slip is in two bases: the journal and the cash report (one record held by both). They
// are saved one after the other, so a program stopped between the two saves leaves a slip in one
// only. While a slip is being recorded, a marker naming this process lies beside the bases; a start
// that finds the marker of a process that has ended puts every slip that one base lacks into it,
// with a line in the program's log for each.

bool IsCashSlipKind(int kind);  // KP 7, KW 8

// The highest counter of a slip of the kind dated in the year that either base holds (0: none).
int HighestRecordedSlipCounter(bool kw, int year);

// Puts the slips that one base lacks into it and saves both; returns how many were put back.
// Raises a user-facing error when the mended bases cannot be saved.
int MendSlipBooks();
// At a start: mends the books when an interrupted recording left its marker, and removes it.
void MendSlipBooksAfterInterruption();

// While it lives, slips are being recorded in both bases (the marker is there).
class SlipRecording {
public:
    SlipRecording();
    ~SlipRecording();
    SlipRecording(const SlipRecording&) = delete;
    SlipRecording& operator=(const SlipRecording&) = delete;

private:
    QString marker_;
};
