#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Files of the data that are no base kind of their own but lie beside a base and belong to the data
// as much as it does (the journal's yearly archives). A module registers how to find them; data sets
// and large backups hold them, and restoring puts each back where its name says it belongs.
struct CompanionFileKind {
    std::function<QStringList()> existing;              // the files there now, full paths
    std::function<QString(const QString& name)> pathOf;  // where a file of this name belongs; empty: not one
    std::function<QString(const QString& name)> titleOf; // what it holds, as the user knows it
};
void RegisterCompanionFiles(CompanionFileKind kind);

QStringList CompanionFiles();
// The full path a file of that name belongs at, and its title; empty when it is none of them.
QString CompanionPathOf(const QString& fileName);
QString CompanionTitleOf(const QString& fileName);
