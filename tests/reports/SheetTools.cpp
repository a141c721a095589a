/*
 * Runs outside programs and turns what they print into values the tests compare. Python's csv
 * module reads a CSV file and passes its rows back as JSON; LibreOffice converts an XLSX to CSV
 * under a profile folder of its own. Both go through RunProgram, which waits for the program and
 * returns its output and error text together.
 */
#include "SheetTools.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

QString RunProgram(const QString& program, const QStringList& args, int* code)
{
    QProcess process;
    process.start(program, args);
    // 120000 ms is two minutes; a program still running then fails the test.
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    if (code)
        *code = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
}

QList<QStringList> PythonCsvRows(const QString& path)
{
    // strict=True makes the reader stop on badly quoted input, which the exit-code check then
    // reports.
    const QString script = "import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    print(json.dumps(list(csv.reader(f, strict=True))))\n";
    int code = -1;
    const QString out = RunProgram("python3", {"-c", script, path}, &code);
    EXPECT_EQ(code, 0) << out.toStdString();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(out.toUtf8()).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

QString LibreOffice() { return QStandardPaths::findExecutable("soffice"); }

QString LibreOfficeCsvOf(const QString& xlsx, const QString& folder)
{
    QDir().mkpath(folder);
    int code = -1;
    // Its own profile, so that no user's LibreOffice is touched or waited for.
    const QString out = RunProgram(LibreOffice(), {"-env:UserInstallation=file://" + folder + "/profil", "--headless",
                                                   "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                                                   "--outdir", folder, xlsx},
                                   &code);
    EXPECT_EQ(code, 0) << out.toStdString();
    // The CSV is named after the XLSX without its last extension and lies in folder.
    return folder + "/" + QFileInfo(xlsx).completeBaseName() + ".csv";
}

QString ShownAmount(QString text)
{
    // The no-break space U+00A0 is removed along with plain spaces, since a formatted number may
    // group digits with either.
    text.remove(QChar(0xa0)).remove(' ').remove("zł").remove(',');
    return text;
}
