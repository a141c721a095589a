#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class tZunList;

// A command of vendrola-cli. Each command lives in its own file and registers itself with a static
// CliCommand object:
//
//   static CliCommand check{"check", "check (nip|regon|pesel|rozliczeniowy|iban) VALUE",
//                           "Sprawdza numer", [](const QStringList& args) { ... return 0; }};
//
// The handler gets the arguments after the command's name and returns the exit code; it prints
// with Out() and Err(). It never asks: where the program would ask, it takes an option or fails.
struct CliCommand {
    using Handler = std::function<int(const QStringList& args)>;
    CliCommand(QString name, QString usage, QString summary, Handler handler);

    QString name;
    QString usage;
    QString summary;
    Handler run;
};

const QList<const CliCommand*>& CliCommands();

// UTF-8 output; Line() adds "\n". Errors go without the dialogs' markers and with "\n" line ends.
void Out(const QString& text);
void OutLine(const QString& text);
void ErrLine(const QString& text);

// Takes "--name VALUE" out of args; returns fallback when absent. Flags: TakeFlag.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback = {});
bool TakeFlag(QStringList& args, const QString& name);
// "2024-03-15" (RRRR-MM-DD) as a day number; none for anything else.
std::optional<double> DayOfCliDate(const QString& text);
// Exit code and message for wrong usage of a command.
int UsageError(const CliCommand& command);

// A base file read whole, with every record class of the program known, without any question or
// side effect; null after a message on stderr when it cannot be read.
std::unique_ptr<tZunList> ReadBaseFile(const QString& path);
// Holds the writer lock of folder to the end of the run (a command that changes bases there).
void LockFolderForThisRun(const QString& folder);
void LockFoldersForThisRun(const QStringList& folders);
// The same for the data folder and the folder of every opened base.
void LockBasesForThisRun();

// Registers every record class of the program (ExportCommand.cpp).
void RegisterBaseReaders();
