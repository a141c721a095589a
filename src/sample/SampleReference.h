#pragma once
#include <QList>

class SampleRandom;
class tZunList;
struct ShippedBank;

// The reference bases: every bank unit of the shipped register with an address (the branch list is
// built from it as after an import), the tax offices, and the postal codes with their cities.
void FillBanks(tZunList& banks, SampleRandom& random, const QList<ShippedBank>& register_);
void FillTaxOffices(tZunList& offices, int count, SampleRandom& random);
void FillPostalCodes(tZunList& codes, tZunList& cities, int count, SampleRandom& random);
