#pragma once
#include <QList>

class SampleRandom;
class tZunList;
struct ShippedBank;

// Fills the users base (the firm first, marked as the default, then its employees) and the
// contractors base (firms and private persons) with records as the person dialogs make them.
void FillUsers(tZunList& users, int count, SampleRandom& random, const QList<ShippedBank>& banks);
void FillContractors(tZunList& contractors, int count, SampleRandom& random, const QList<ShippedBank>& banks);
