#pragma once
#include "BackupFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An office of three bases (users, trips, contractors: the largest, stored last), a data set "B"
// holding other versions of all three, and cabinets made from that set as a damaged disk, a cut
// download or an attacker would make them.
namespace hostile {
inline const QList<int> kKinds = {3, 33, 2};

// Writes every base with records of that version ("A" or "B") and returns the files' bytes.
QList<QByteArray> WriteOffice(const QString& version);
QList<QByteArray> OfficeBytes();
QString BasePathOf(int kind);

struct Case {
    QString what;
    QString cabinet;   // its path
    QString badName;   // the file of it to restore by name
    QString reason;    // what the Polish message says about it
};
// Builds set "B" (the office is left at version "A") and the hostile cabinets made from it.
QString BuildSetB();
QList<Case> HostileCases(const QString& setB);

// Every file in the data folder other than the bases themselves: temporaries, small copies...
QStringList StrayFilesInDataFolder();
}  // namespace hostile
