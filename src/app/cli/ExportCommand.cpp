// vendrola-cli export: a base file as text, as the program's own export writes it.
#include "CliCommand.h"
#include "CliFiles.h"

#include "payments/Journal.h"
#include "platform/FileUtils.h"
#include "persons/PersonsModule.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/SafeFiles.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"

#include <QMap>

// Every record class of the program, so that any base file can be read (also used by "info").
void RegisterBaseReaders()
{
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
}

namespace {
int Export(const QStringList& argsIn);

CliCommand exportCommand{"export", "export PLIK_BAZY PLIK_WYNIKOWY [--sep tab|semicolon|comma|pipe] [--kind N]",
                         "Eksportuje bazę danych do pliku tekstowego (Windows-1250, wiersze CRLF)", Export};

int Export(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString sep = TakeOption(args, "--sep", "tab");
    const QString kindText = TakeOption(args, "--kind", "-1");
    bool kindOk = false;
    const int kind = kindText.toInt(&kindOk);
    const QMap<QString, QChar> separators = {{"tab", '\t'}, {"semicolon", ';'}, {"comma", ','}, {"pipe", '|'}};
    if (args.size() != 2 || !separators.contains(sep) || !kindOk || kind >= kBaseKindCount)
        return UsageError(exportCommand);

    RegisterBaseReaders();
    const QString& baseFile = args[0];
    const QString& outFile = args[1];
    if (SameFile(baseFile, outFile)) {
        ErrLine("Nie mogę zapisać pliku " + outFile + ": to ten sam plik co eksportowana baza danych.");
        return 1;
    }
    std::unique_ptr<tZunList> list = MakeBaseListForFile(baseFile, kind);
    QString damage;
    switch (ParseBaseFile(*list, baseFile, damage)) {
    case BaseFileRead::Unreadable:
        return 1;
    case BaseFileRead::Damaged:
        // Half a base is no export: the output file is left as it was.
        ErrLine(damage + "\nNie wyeksportowałem bazy; plik " + outFile + " pozostał bez zmian.");
        return 1;
    case BaseFileRead::Whole:
        break;
    }
    ReplaceFile(outFile, list->ExportText(separators[sep]));  // a failure is printed by main
    OutLine(list->ExportReport(outFile).replace("\r\n", "\n"));
    return 0;
}
}  // namespace
