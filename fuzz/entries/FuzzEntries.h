#pragma once
// The readers of outside data, each behind one entry that takes any bytes and a scratch folder of
// its own. The libFuzzer targets (fuzz/CMakeLists.txt) call an entry for every input; the normal
// build replays the kept inputs (tests/data/fuzz/<target>/) through the same entries in
// test_fuzz_replay. An entry returns normally or aborts on a broken promise of its reader; a
// crash, a hang or a memory blow-up is the fuzzer's to find.
#include <QByteArray>
#include <QString>

void FuzzZunIni(const QByteArray& bytes, const QString& scratch);         // zun.ini and the files it names
void FuzzRegistryFile(const QByteArray& bytes, const QString& scratch);   // a registry store file
void FuzzCompressedFile(const QByteArray& bytes, const QString& scratch); // an LZ (SZDD) compressed file
void FuzzPersonCsv(const QByteArray& bytes, const QString& scratch);      // the person import (CSV)
void FuzzPerDiemRates(const QByteArray& bytes, const QString& scratch);   // the per-diem rates table
void FuzzBankLists(const QByteArray& bytes, const QString& scratch);      // the bank register and the clearing house's list
void FuzzTaxOfficeList(const QByteArray& bytes, const QString& scratch);  // the tax offices imported from a text file
void FuzzForeignRates(const QByteArray& bytes, const QString& scratch);   // the table of foreign diets
void FuzzNbpRate(const QByteArray& bytes, const QString& scratch);        // an answer of the NBP rates service

// Writes bytes to a file of the scratch folder and returns its path.
QString ScratchFile(const QString& scratch, const QString& name, const QByteArray& bytes);
// Ends the process at once: a reader broke its promise.
[[noreturn]] void FuzzFail(const char* what);
