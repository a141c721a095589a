#pragma once
#include <QString>
#include <QStringList>

struct CliCommand;

// vendrola-cli per-diem --country: the allowances of a foreign trip (ForeignPerDiem.cpp); the
// per-diem command hands its arguments over when they name a country.
inline const QString kForeignPerDiemUsage =
    "per-diem --country KOD --from \"RRRR-MM-DD GG:MM\" --to \"RRRR-MM-DD GG:MM\" [--breakfasts N] [--lunches N] "
    "[--dinners N] [--nights-no-bill N] [--local-transport] [--station-transfer both|one-way]";
int ForeignPerDiem(const QStringList& args, const CliCommand& command);
