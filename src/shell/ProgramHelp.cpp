#include "shell/ProgramHelp.h"

#include "platform/RootFolder.h"
#include "shell/CommandLine.h"

namespace {
struct HelpEntry {
    QString usage;
    QString summary;
};

QString Entries(const QList<HelpEntry>& entries)
{
    QString text;
    for (const HelpEntry& e : entries)
        text += "  " + e.usage + "\n      " + e.summary + "\n";
    return text;
}
}  // namespace

QString ProgramHelpText()
{
    const QList<HelpEntry> options = {
        {"--root KATALOG",
         QString("Folder główny: dane, ustawienia i dzienniki programu (domyślnie ~/.local/share/vendrola; "
                 "zmienna środowiska %1 działa tak samo)").arg(kRootEnvironmentVariable)},
        {"PLIK_BAZY", "Plik bazy z folderu danych „dane”: program pracuje na folderze głównym, do którego "
                      "ten folder należy (tak otwiera go podwójne kliknięcie pliku)"},
        {"--version", "Wypisuje nazwę i wersję programu"},
        {"--help", "Wypisuje tę pomoc"},
    };
    const QList<HelpEntry> tasks = {
        {SwitchOf(StartupTask::About), "Pokazuje okno „O programie” i kończy pracę"},
        {SwitchOf(StartupTask::PrintSettings), "Pokazuje ustawienia drukowania i kończy pracę"},
        {SwitchOf(StartupTask::BackupOptions), "Pokazuje opcje kopii zapasowych i kończy pracę"},
        {SwitchOf(StartupTask::FirstStep), "Otwiera bazy, pokazuje powitanie pierwszego uruchomienia i kończy pracę"},
        {SwitchOf(StartupTask::Install), "Proponuje skróty programu, mówi, gdzie są dane, i kończy pracę"},
        {SwitchOf(StartupTask::Uninstall), "Proponuje usunięcie skrótów programu (dane i ustawienia zostają) i kończy pracę"},
    };
    const QList<HelpEntry> switches = {
        {kSwitchFirstTime, "Na starcie proponuje skróty programu na pulpicie i w menu"},
        {kSwitchStandardColours, "Okna programu w standardowych kolorach systemu"},
    };
    return "Użycie: vendrola [--root KATALOG] [PLIK_BAZY] [/ZADANIE]\n"
           "\n"
           "Delegacje krajowe: polecenia wyjazdu i rozliczenia delegacji, przelewy, wpłaty ZUS i podatków, "
           "dowody kasowe KP i KW, dziennik dokumentów i kopie zapasowe.\n"
           "\n"
           "Opcje:\n" +
           Entries(options) +
           "\n"
           "Zadania (program pokazuje jedno okno i kończy pracę):\n" +
           Entries(tasks) +
           "\n"
           "Przełączniki:\n" +
           Entries(switches);
}
