#pragma once
#include "text/Money.h"

#include <QString>

// Named fields kept in the slots of a generic record's block: Name() reads the slot, SetName()
// writes it. Used inside a record class; block is one of its GenericSlots members (G, B, M).
#define VENDROLA_SLOT_TEXT(Name, block, slot) \
    const QString& Name() const { return block.s[slot]; } \
    void Set##Name(const QString& v) { block.s[slot] = v; }
#define VENDROLA_SLOT_MONEY(Name, block, slot) \
    Money Name() const { return Money::FromUnits(block.c[slot]); } \
    void Set##Name(Money v) { block.c[slot] = v.Units(); }
#define VENDROLA_SLOT_FLAG(Name, block, slot) \
    bool Name() const { return block.b[slot]; } \
    void Set##Name(bool v) { block.b[slot] = v; }
#define VENDROLA_SLOT_DATE(Name, block, slot) \
    double Name() const { return block.d[slot]; } \
    void Set##Name(double v) { block.d[slot] = v; }
