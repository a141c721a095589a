#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A realistic office of many years, made through the program's own record classes and written
// through the bases' save chain, so its files are exactly what the program writes. Seeded: the same
// size and seed give the same bytes on every run.
struct OfficeSize {
    int journal = 32767;     // every kind of document; the KP and KW slips also in the cash report
    int plan = 250;          // planned transfers
    int users = 200;         // the firm and its employees
    int contractors = 10000;
    int trips = 5000;        // settled and not, every leg used
    int taxOffices = 400;
    int postalCodes = 22000; // postal codes and their cities
};
inline constexpr quint64 kOfficeSeed = 20240315;

// The base files of the program that exist in the root folder: where the registry or the data
// folder puts each kind, and the banks in the program's folder.
QStringList ExistingBaseFiles();

// Fills the bases of the root folder, opened as the program's start opens them, with the office and
// saves every one. The root must hold no base (see ExistingBaseFiles). False, with the reason in
// LastStorageError(), when a base could not be written.
bool GenerateOffice(const OfficeSize& size, quint64 seed = kOfficeSeed);
