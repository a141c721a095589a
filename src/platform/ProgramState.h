#pragma once

// Program-wide switches set by the start-up and read by lower layers.

// Whether the contractor picker is shown every time a contractor is needed (on once the launcher
// has been created).
bool PickContractorEveryTime();
void SetPickContractorEveryTime(bool everyTime);

// Set when the system asked the program to end (SIGTERM and the like): no message is shown from
// then on (a question is declined, a notice acknowledged), and the start-up stops at its next step.
bool ProgramEndRequested();
void RequestProgramEnd(bool requested = true);
