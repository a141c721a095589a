#pragma once
#include <QString>

// Why a file could not be read or written, in Polish, for messages and for the command line (the
// system's own texts are English and name neither the file nor the operation).

// The reason behind a system error number: "plik nie istnieje", "brak miejsca na dysku"...
QString SystemErrorText(int errorNumber);

// Why path cannot be read, judged from what is there: missing, a folder, not a regular file (a
// device, a pipe), not readable. Empty when nothing stands in the way.
QString ReadObstacle(const QString& path);
// Why path cannot be written: a folder in its place, a missing folder, no permission. Empty when
// nothing stands in the way.
QString WriteObstacle(const QString& path);

// Why writing path failed just now: what stands in its way, else the system's last error.
QString WriteFailure(const QString& path);

// "Nie mogę odczytać pliku <path>: <reason>." and "Nie mogę zapisać pliku <path>: <reason>."
QString ReadErrorText(const QString& path, const QString& reason);
QString WriteErrorText(const QString& path, const QString& reason);

// Why a cabinet (a data set, a large copy) cannot be read or unpacked; the cabinet library's own
// texts are English.
enum class CabinetFault {
    NotCabinet,   // not a CAB archive at all
    Checksum,     // a block's checksum does not match: the file is damaged
    Damaged,      // cut short or otherwise damaged
    Unsupported,  // a compression or feature the program cannot read
};
QString CabinetFaultText(CabinetFault fault);
