#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The shipped tables of dated figures (per-diem rates, interest thresholds, foreign diets): one row
// a line, fields separated by ";", "#" starting a comment line. take reads the fields of each row and
// says whether they make a row; a row it refuses is reported in errors as "wiersz N: <line>".
void ForEachDataRow(const QString& text, QStringList* errors, const std::function<bool(const QStringList& fields)>& take);
