#pragma once
#include <QList>
#include <QString>

// Facts about the program and the computer for the technical-contact message, each a row of a
// header and a value: the program, its version and version comments, the system (os-release), the
// kernel (uname), Qt, memory (/proc/meminfo), printers (CUPS) and network interfaces.
struct InfoRow {
    QString header;
    QString value;
};

struct ProgramFacts {
    QString nameAndCompany;  // the program's display name
    QString version;
    QString comments;
};

QList<InfoRow> SystemInfoRows(const ProgramFacts& program);

// Pieces, readable from given texts so that they can be tested.
QString OsReleaseText(const QString& osRelease);  // PRETTY_NAME, else NAME + VERSION; "-" when unknown
QString MemoryText(const QString& meminfo);       // "7,6 GB, wolne 3,1 GB, wymiana 2,0 GB, wykorzystane 59%"
QString KernelText();
QString PrintersText();
QString NetworkText();
