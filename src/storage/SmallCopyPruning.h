#pragma once
#include <QString>

// Pruning of old backup copies, shared by the small copies of the save chain and the large copies.

// Whether fileName is a small copy of the base named baseName: exactly "Kopia <digits> <baseName>"
// (letter case of the base name ignored), so that "Kopia 223 Typowi kontrahenci.dat" is never
// taken for a copy of "Kontrahenci.dat".
bool IsSmallCopyOf(const QString& fileName, const QString& baseName);

// Deletes the small copies of the base in its folder, other than keep, made at least ageDays days
// before today; reports what it freed. Returns the number deleted.
int PruneOldSmallCopies(const QString& baseFile, const QString& keep, int ageDays);

// Deletes one old copy, counting it; a copy that cannot be deleted is reported.
bool DeleteOldCopy(const QString& path, int& count, qint64& bytes);
// "Usunąłem stare, niepotrzebne kopie zapasowe..." when anything was deleted.
void ReportDeletedCopies(int count, qint64 bytes);
