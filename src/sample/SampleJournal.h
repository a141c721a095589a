#pragma once
#include <QList>

class SampleRandom;
class tZunList;
struct TDane;

// The journal of printed documents over the office's years, newest first, every kind of document
// among them; each KP and KW slip is also held by the cash report (in order of printing), and the
// plan holds transfers planned for the weeks ahead.
struct JournalParties {
    QList<TDane> issuers;     // the firm and its employees
    QList<TDane> recipients;  // contractors
};
void FillJournal(tZunList& journal, tZunList& cashReport, int count, SampleRandom& random,
                 const JournalParties& parties);
void FillPlan(tZunList& plan, int count, SampleRandom& random, const JournalParties& parties);

// The office's first and last day (its data end on 15 March 2024).
int FirstOfficeDay();
int LastOfficeDay();
