#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The register of Polish bank sort numbers shipped with the program (data/banki-pl.tsv), from which
// a fresh installation gets its bank branch list, so that accounts name their banks at once.

struct ShippedBank {
    QString number;  // the 8-digit sort number
    QString bic;     // may be empty
    QString name;
};

// The rows of a register text: lines starting with "#" and the column titles are skipped, as are
// lines without a valid 8-digit sort number.
QList<ShippedBank> ParseShippedBanks(const QByteArray& utf8Text);
// The register compiled into the program.
QList<ShippedBank> ShippedBanks();

// When the bank branch list is empty or has no file, fills it from the shipped register and saves
// it; true when it was filled. A list the user imported from the clearing house is never touched.
bool FillBranchListIfEmpty();
