#pragma once
#include <QString>

class TDziennikItem;

// Transfer orders for electronic banking: one order per line, appended to a file the bank's
// software imports. Elixir-O (".xir") and VideoTel (".imp"), both in Windows-1250 with CRLF.

// The Elixir-O line of an order, without its line break. Refuses (user error) an order without
// the payer's or the recipient's account, with an account that is not a valid 26-digit number,
// or with an amount not above zero.
QString ElixirOLine(const TDziennikItem& entry);
// The VideoTel line of an order, with the key (digits only) the bank gave; refuses like
// ElixirOLine and also without a key.
QString VideoTelLine(const TDziennikItem& entry, const QString& key);

// Appends line and CRLF to the file (created when missing); a file that does not end in a line
// break gets one first. Never rewrites or truncates the file: a file that cannot be appended to
// is an error and the file stays as it was.
void AppendExportLine(const QString& path, const QString& line);

// The order appended to a file the user chooses (and, for VideoTel, with the key the user types).
// False when the user cancelled; refusals and write errors raise user errors.
bool ExportElixirO(const TDziennikItem& entry);
bool ExportVideoTel(const TDziennikItem& entry);

// Only the digits of what the user typed as the VideoTel key.
QString VideoTelKey(const QString& typed);
