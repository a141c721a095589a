#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Outside programs that read what the program writes: Python's csv module and LibreOffice.

// Runs a program to its end (two minutes at most); its standard output and error together.
QString RunProgram(const QString& program, const QStringList& args, int* code = nullptr);
// The rows of a CSV file as Python's csv module reads them (strict).
QList<QStringList> PythonCsvRows(const QString& path);
// LibreOffice's soffice, or empty when it is not installed.
QString LibreOffice();
// The first sheet of an XLSX file as LibreOffice converts it to CSV (cells as they are shown), with
// a profile of its own in folder; the path of the CSV written.
QString LibreOfficeCsvOf(const QString& xlsx, const QString& folder);
// A shown amount ("1,234,567.89 zł", "-0.50 zł") as plain digits with a dot ("1234567.89").
QString ShownAmount(QString text);
