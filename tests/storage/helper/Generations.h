#pragma once
// The bases of the crash harness: a base's first record tells its generation, and every save makes
// the next one, so that any body on the disk names the exact body it must be. Shared by the save
// helper, which writes the generations, and by the tests, which check them.
#include "storage/GenericItem.h"
#include "storage/ZunList.h"

#include <QRegularExpression>
#include <memory>

namespace generations {
// The first record's text of a generation; its length changes with the generation, so that a
// body cut at the length of another generation cannot pass for one.
inline QString FirstText(int generation)
{
    return QString("pokolenie %1 ").arg(generation) + QString((generation % 37) * 11, QChar('g'));
}

// The generation a list holds; -1 when its first record is not a generation's.
inline int Of(tZunList& list)
{
    if (list.Count() == 0)
        return -1;
    const auto* first = list.GetAs<TzunGenericItem>(0);
    if (!first)
        return -1;
    static const QRegularExpression pattern("^pokolenie (\\d+) g*$");
    const QRegularExpressionMatch match = pattern.match(first->G.s[0]);
    if (!match.hasMatch() || FirstText(match.captured(1).toInt()) != first->G.s[0])
        return -1;
    return match.captured(1).toInt();
}

// Makes the list the given generation (it must hold one already).
inline void Set(tZunList& list, int generation) { list.GetAs<TzunGenericItem>(0)->G.s[0] = FirstText(generation); }

// A base of generation 0 with records in all: the first says the generation, the others are an
// office's ordinary records.
inline void Fill(tZunList& list, int records)
{
    for (int k = 0; k < records; ++k) {
        auto item = std::make_shared<TzunGenericItem>();
        item->G.s[0] = k == 0 ? FirstText(0) : QString("pozycja %1").arg(k);
        item->G.s[1] = QString("Kontrahent %1 sp. z o.o.").arg(k % 977);
        item->G.s[2] = QString("ul. Długa %1, 00-%2 Warszawa").arg(k % 211).arg(k % 1000, 3, 10, QChar('0'));
        item->G.i[0] = k;
        list.Add(item);
    }
}
}  // namespace generations
