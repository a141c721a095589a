#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs the built vendrola-cli on the current test's root folder; returns its exit code and gives
// back what it printed (UTF-8 decoded).
int RunCli(const QStringList& args, QString* out = nullptr, QString* err = nullptr);

// The vendrola-cli the tests run, and the environment it runs in (the test's root, no screen).
QString CliPath();
QProcessEnvironment CliEnvironment();

// Runs every bash script in its own shell at the same time, $CLI being vendrola-cli on the test's
// root and the test's root the working folder; returns what each printed on its standard output.
QStringList RunShellsAtOnce(const QStringList& scripts);
// The lines of output but for those that say a run failed ("BŁĄD").
QStringList SavedLines(const QString& output);
// How many documents each process of a many-writer test makes: fallback, or VENDROLA_WRITERS_RUNS.
int WriterRuns(int fallback);
