#include "persons/ShippedBanks.h"

#include "persons/NumberChecks.h"
#include "persons/ReferenceBases.h"
#include "persons/TMalyBAnk.h"
#include "storage/ZunList.h"

#include <QFile>

// The resource lives in this static library: a program linking it must register it by name.
static void InitShippedData() { Q_INIT_RESOURCE(persons); }

QList<ShippedBank> ParseShippedBanks(const QByteArray& utf8Text)
{
    QList<ShippedBank> banks;
    for (const QString& raw : QString::fromUtf8(utf8Text).split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split('\t');
        const QString number = fields.value(0).trimmed();
        if (number.size() != 8 || !IsValidBankNumber(number))
            continue;  // the column titles, or a damaged line
        banks << ShippedBank{number, fields.value(1).trimmed(), fields.value(2).trimmed()};
    }
    return banks;
}

QList<ShippedBank> ShippedBanks()
{
    InitShippedData();
    QFile file(":/vendrola/data/banki-pl.tsv");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseShippedBanks(file.readAll());
}

bool FillBranchListIfEmpty()
{
    tZunList* branches = BranchesBase();
    if (branches->Count() > 0)
        return false;
    const QList<ShippedBank> banks = ShippedBanks();
    if (banks.isEmpty())
        return false;
    branches->Unloaded = false;
    branches->FreeAll();
    for (const ShippedBank& bank : banks) {
        auto branch = std::make_unique<TMalyBAnk>();
        branch->Numer = bank.number;
        branch->Nazwa = bank.name;
        branches->Add(std::move(branch));
    }
    branches->SaveToFile(BaseFilePath(branches), true);
    return true;
}
