#include "persons/DosLetters.h"

#include <array>

namespace {
// The letters in the order Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż.
constexpr std::array<unsigned char, 18> kCp1250 = {0xA5, 0xB9, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1,
                                                   0xF1, 0xD3, 0xF3, 0x8C, 0x9C, 0x8F, 0x9F, 0xAF, 0xBF};
constexpr std::array<unsigned char, 18> kCp852 = {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3,
                                                  0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE};
constexpr std::array<unsigned char, 18> kMazovia = {0x8F, 0x86, 0x95, 0x8D, 0x90, 0x91, 0x9C, 0x92, 0xA5,
                                                    0xA4, 0xA3, 0xA2, 0x98, 0x9E, 0xA0, 0xA6, 0xA1, 0xA7};

using Table = std::array<unsigned char, 256>;

Table MakeTable(const std::array<unsigned char, 18>& from)
{
    Table table;
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (size_t i = 0; i < from.size(); ++i)
        table[from[i]] = kCp1250[i];
    return table;
}
}  // namespace

QByteArray DosToCp1250(const QByteArray& bytes, DosCodePage page)
{
    static const Table cp852 = MakeTable(kCp852);
    static const Table mazovia = MakeTable(kMazovia);
    const Table& table = page == DosCodePage::Mazovia ? mazovia : cp852;
    QByteArray out = bytes;
    for (char& c : out)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}
