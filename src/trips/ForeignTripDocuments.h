#pragma once
#include "printing/TableDocument.h"

class TDelegacjaZagraniczna;
struct ForeignSettlement;

// The two documents of a foreign trip, composed as table documents like the domestic ones: the
// order ("Polecenie wyjazdu służbowego za granicę") with the countries, the time planned in each
// and the advances, and the settlement ("Rozliczenie kosztów podróży służbowej zagranicznej"):
// each item in its currency, each currency's sum in złoty with the NBP rate, its table's number
// and date, the domestic diet, the advances and the balance. Both fit one A4 page for a trip of a
// few countries. Typed texts are escaped.
TableDocument ForeignOrderDocument(const TDelegacjaZagraniczna& trip);
TableDocument ForeignSettlementDocument(const TDelegacjaZagraniczna& trip, const ForeignSettlement& settlement);
