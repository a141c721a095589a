#pragma once
#include <QByteArray>

// Polish letters of DOS tables: code page 852 and the older Mazovia encoding, turned into the
// Windows-1250 bytes of the same letters. Only the 18 Polish letters are mapped; every other byte
// stays as it is.
enum class DosCodePage { Cp852, Mazovia };
QByteArray DosToCp1250(const QByteArray& bytes, DosCodePage page);
