// vendrola-cli generate: fills the root folder with a large sample office (for measuring the
// program with years of data), the same bytes on every run.
#include "CliCommand.h"
#include "RootBases.h"

#include "platform/Plural.h"
#include "platform/RootFolder.h"
#include "sample/LargeOffice.h"
#include "storage/ZunList.h"

#include "platform/FileErrors.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>
#include <QFileInfo>

namespace {
int Generate(const QStringList& args);

CliCommand generateCommand{
    "generate", "generate --office large [--overwrite]",
    "Wypełnia bazy katalogu głównego dużym przykładowym biurem (32 767 pozycji dziennika, 10 000 kontrahentów, "
    "200 użytkowników, 5 000 delegacji, plan, raport kasowy, banki, 400 urzędów skarbowych, 22 000 kodów "
    "pocztowych), za każdym razem identycznym; katalogu, w którym są już bazy, nie zmienia bez --overwrite, "
    "które usuwa istniejące bazy i zastępuje je nowymi",
    Generate};

int Generate(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString office = TakeOption(args, "--office");
    const bool overwrite = TakeFlag(args, "--overwrite");
    if (!args.isEmpty() || office != "large")
        return UsageError(generateCommand);

    const QStringList existing = ExistingBaseFiles();
    if (!existing.isEmpty() && !overwrite) {
        ErrLine("Katalog " + RootFolder() + " zawiera już bazy danych (" + CountText(existing.size(), "plik", "pliki", "plików") +
                ", np. " + existing.first() + "). Nie zmieniam ich; aby zastąpić je przykładowym biurem, "
                "dodaj --overwrite.");
        return 1;
    }
    for (const QString& file : existing) {
        if (::unlink(QFile::encodeName(file).constData()) != 0) {
            ErrLine("Nie mogę usunąć pliku " + file + ": " + SystemErrorText(errno) + ".");
            return 1;
        }
    }

    OpenRootBases();
    if (!GenerateOffice(OfficeSize{})) {
        ErrLine("Nie udało się zapisać przykładowego biura: " + LastStorageError());
        return 1;
    }
    OutLine("Przykładowe biuro zapisane w " + RootFolder() + ":");
    for (tZunList* base : OpenBases())
        OutLine("  " + QFileInfo(base->FileName).fileName() + ": " + ItemCountText(base->Count()));
    for (tZunList* base : ReferenceBases())
        if (!base->FileName.isEmpty() && QFileInfo::exists(base->FileName))
            OutLine("  " + QFileInfo(base->FileName).fileName() + ": " + ItemCountText(base->Count()));
    return 0;
}
}  // namespace
