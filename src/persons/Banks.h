#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TBAnk;

// The name of the bank branch an account belongs to: "-" for no account, "» brak bazy banków"
// without a branch list, "» nie rozpoznany bank" when no branch has its sort number.
QString BankOfAccount(const QString& text);

// Replaces the bank base by the clearing house's branch list (a tab-separated text file), saves it,
// rebuilds the branch list the account look-up searches from it
// and tells how many banks it holds. Lines that are not branches are skipped.
void ImportBanksFromKir(const QString& file);
// The largest list read: the clearing house lists some 15,000 branches of a few hundred bytes each,
// about 5 MB; 32 MB leaves room for years of growth and is still read at once.
inline constexpr qint64 kKirListLimit = qint64(32) << 20;
// The branches of the clearing house's list (Windows-1250, one tab-separated line per branch); at
// most one more than a base can hold (kShortListLimit), which the bank base then refuses.
std::vector<std::unique_ptr<TBAnk>> ReadKirBanks(const QByteArray& fileBytes);

// The branch list rebuilt from the bank base, one branch per bank, and saved.
bool RebuildBranchList();

// The bank base window's table.
struct BankFilter {
    QString city;
    QString number;
    QString name;
};
QList<TBAnk*> FilterBanks(const BankFilter& filter);
inline const QStringList kBankColumns = {"lp", "numer", "bank", "skrót", "nazwa", "ulica", "kod", "miasto",
                                         "rozlicza przez"};
QStringList BankRow(int runningNumber, const TBAnk& bank);
QString BankCountText(int listed, int all);
// The table as tab-separated text lines, the column titles first.
QStringList BankTableLines(const QList<TBAnk*>& banks);

// The bank window's menu: the table into a text file the user names, and the clearing house's
// list from a file the user picks. False when the user cancels (or the file cannot be written).
bool SaveBankTableAsText(const QList<TBAnk*>& banks);
bool ImportBanksFromChosenKirFile();
