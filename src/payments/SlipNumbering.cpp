#include "payments/SlipNumbering.h"

#include "payments/SlipBooks.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "text/DocumentNumber.h"

#include <algorithm>

namespace {
NumberingRow Row(const char* caption, const QString& stem, const QString& suffixStem, const QString& prefixDefault)
{
    return {QString::fromUtf8(caption), "Numer" + stem + "Przed", "Numer" + stem + suffixStem,
            "OstatniNumer" + stem, "\"" + prefixDefault + "\""};
}
const QString kSuffixDefault = QStringLiteral("\"/\"yyyy");
}  // namespace

const QList<NumberingRow>& NumberingRows()
{
    static const QList<NumberingRow> rows{
        Row("Faktury VAT:", "Fa", "Po", "FV/"),
        Row("Faktury eksport:", "FaEksport", "Po", "FVE/"),
        Row("Rachunki:", "Rku", "po", "Rk/"),
        Row("Dowód dostawy:", "DD", "po", "DD/"),
        Row("WZtka:", "WZ", "po", "WZ/"),
        Row("PZtka:", "PZ", "po", "PZ/"),
        Row("KP:", "KP", "po", "KP/"),
        Row("KW:", "KW", "po", "KW/"),
        Row("Umowa:", "UM", "po", "UM/"),
        Row("przychodząca:", "KorIn", "po", "Kor/P/"),
        Row("wychodząca:", "KorOut", "po", "Kor/W/"),
    };
    return rows;
}

Numbering ReadNumbering(const NumberingRow& row)
{
    // The counter is kept twice (the shared settings file and the registry); a program stopped
    // between the two writes leaves them apart, and the higher one is the last number given.
    return {ReadShared(kNumberingSection, row.prefixKey, row.prefixDefault),
            ReadShared(kNumberingSection, row.suffixKey, kSuffixDefault),
            std::max(ReadIniInt({}, kNumberingSection, row.counterKey, 0),
                     ReadSettingInt(kNumberingSection, row.counterKey, 0))};
}

void WriteNumbering(const NumberingRow& row, const Numbering& numbering)
{
    WriteShared(kNumberingSection, row.prefixKey, numbering.prefix);
    WriteShared(kNumberingSection, row.suffixKey, numbering.suffix);
    WriteSharedInt(kNumberingSection, row.counterKey, numbering.last);
}

bool ReadResetAtYearEnd() { return ReadSharedBool(kNumberingSection, "ZerujNumeracjeNaPrzelomieRoku", true); }
void WriteResetAtYearEnd(bool on) { WriteSharedBool(kNumberingSection, "ZerujNumeracjeNaPrzelomieRoku", on); }

const NumberingRow& SlipNumberingRow(bool kw)
{
    const auto& rows = NumberingRows();
    const QString caption = kw ? "KW:" : "KP:";
    return *std::find_if(rows.begin(), rows.end(), [&](const NumberingRow& r) { return r.caption == caption; });
}

int NextSlipCounter(bool kw, double date)
{
    const int year = DateOfValue(date != 0 ? date : TodayNumber()).year();
    return std::max(ReadNumbering(SlipNumberingRow(kw)).last, HighestRecordedSlipCounter(kw, year)) + 1;
}

QString SlipNumberText(bool kw, int counter, double date)
{
    const Numbering n = ReadNumbering(SlipNumberingRow(kw));
    return ComposeDocumentNumber(n.prefix, QString::number(counter), n.suffix, date);
}

void CommitSlipCounter(bool kw, int counter)
{
    const NumberingRow& row = SlipNumberingRow(kw);
    const int last = ReadNumbering(row).last;
    if (counter > last)
        WriteSharedInt(kNumberingSection, row.counterKey, counter);
}

void GiveBackSlipCounter(bool kw, int counter, double date)
{
    const NumberingRow& row = SlipNumberingRow(kw);
    if (ReadNumbering(row).last == counter && HighestRecordedSlipCounter(kw, DateOfValue(date).year()) < counter)
        WriteSharedInt(kNumberingSection, row.counterKey, counter - 1);
}
