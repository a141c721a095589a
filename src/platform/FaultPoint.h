#pragma once

// Fault injection for tests that kill the program in the middle of an operation: when the
// environment variable VENDROLA_FAULT_POINT names this point, the process kills itself there with
// SIGKILL, as a power cut or a killed process would end it; "name#N" kills at the N-th passing of
// the point. Costs one environment lookup otherwise. A build without the test seams
// (-DVENDROLA_TEST_SEAMS=OFF, the package) never looks.
void FaultPoint(const char* name);
