#include "payments/DocumentKinds.h"

#include <array>
#include <initializer_list>

namespace {
struct KindInfo {
    const char* name;
    const char* category;
};

// Kinds 0 to 52; every other kind is "-" / "-".
constexpr std::array<KindInfo, 53> kKinds = {{
    {"przelew", "przelew"},       {"przelew", "przelew"},          {"BDW", "wpłata"},
    {"ZUS", "ZUS"},               {"wpłata", "wpłata"},            {"przekaz", "przekaz"},
    {"zbiorówka", "inne"},        {"KP", "wpłata"},                {"KW", "wypłata"},
    {"ZUS", "ZUS"},               {"faktura", "faktura"},          {"nota", "inne"},
    {"nota", "inne"},             {"ZUS", "ZUS"},                  {"wezwanie", "inne"},
    {"ośw. VAT", "inne"},         {"nota kor.", "inne"},           {"potw. salda", "inne"},
    {"koperta", "poczta"},        {"zam.", "inne"},                {"kwit", "inne"},
    {"dowód wewn.", "inne"},      {"przelew", "przelew"},          {"ośw. RR", "inne"},
    {"faktura RR", "faktura"},    {"ZUS", "ZUS"},                  {"przelew", "przelew"},
    {"przelew", "przelew"},       {"przelew", "przelew"},          {"przelew", "przelew"},
    {"przelew zagr.", "przelew"}, {"przelew zagr.", "przelew"},    {"zlec. wypłaty", "wypłata"},
    {"upow.", "-"},               {"wn. nie zaleg.", "-"},         {"rekl.", "-"},
    {"podatki", "-"},             {"podatki", "-"},                {"dow. nadania", "poczta"},
    {"str. adresowa", "poczta"},  {"podatki", "-"},                {"Umowa", "umowa"},
    {"W(Z)", "W(Z)"},             {"P(Z)", "P(Z)"},                {"korespondencja", "poczta"},
    {"-", "-"},                   {"Remanent", "RM"},              {"-", "-"},
    {"-", "-"},                   {"-", "-"},                      {"-", "-"},
    {"-", "-"},                   {"-", "-"},
}};

bool In(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

bool InRange(int kind, int from, int to) { return kind >= from && kind <= to; }

bool IsTaxKind(int kind) { return In(kind, {36, 37, 40}); }
bool IsTransferKind(int kind) { return In(kind, {0, 1, 2, 4, 22}) || InRange(kind, 26, 29); }

KindSet SetOf(std::initializer_list<int> kinds, std::initializer_list<std::pair<int, int>> ranges = {})
{
    KindSet set;
    for (int k : kinds)
        set.set(size_t(k));
    for (const auto& [from, to] : ranges)
        for (int k = from; k <= to; ++k)
            set.set(size_t(k));
    return set;
}
}  // namespace

bool IsZusKind(int kind) { return In(kind, {3, 9, 13, 25}); }

QString KindName(int kind)
{
    return kind >= 0 && kind < int(kKinds.size()) ? QString::fromUtf8(kKinds[size_t(kind)].name) : QStringLiteral("-");
}

QString KindCategory(int kind)
{
    return kind >= 0 && kind < int(kKinds.size()) ? QString::fromUtf8(kKinds[size_t(kind)].category)
                                                  : QStringLiteral("-");
}

QString KindIconName(int kind)
{
    if (IsZusKind(kind))
        return "TDI_ZUS";
    if (IsTaxKind(kind))
        return "TDI_PODATKI";
    if (IsTransferKind(kind))
        return "TDI_PRZELEW";
    if (In(kind, {18, 38, 39, 44}))
        return "TDI_POCZTA";
    if (kind == kKindInvoice)
        return "TDI_FAKTURA";
    if (In(kind, {19, 42, 43, 46}))
        return "TDI_MAGAZYN";
    if (In(kind, {5, 7, 8, 32}))
        return "TDI_KASOWE";
    return "TDI_";
}

QString KindIconMarkup(int kind) { return "<IMG src=\"res://" + KindIconName(kind) + "\" align=\"bottom\">"; }

bool IsPaymentKind(int kind) { return IsZusKind(kind) || IsTaxKind(kind) || IsTransferKind(kind); }

bool IsReprintableKind(int kind) { return IsPaymentKind(kind) || In(kind, {4, 5, 7, 8, 11, 12}); }

KindSet KindsOfFilterGroup(KindFilterGroup group)
{
    switch (group) {
    case KindFilterGroup::Przelewy: return SetOf({0, 1, 22, 36, 37, 40}, {{26, 31}});
    case KindFilterGroup::Zus: return SetOf({3, 9, 13, 25});
    case KindFilterGroup::Faktury: return SetOf({10, 24});
    case KindFilterGroup::Wplaty: return SetOf({2, 4, 5});
    case KindFilterGroup::Poczta: return SetOf({18, 38, 39, 44});
    case KindFilterGroup::Kasowe: return SetOf({7, 8});
    case KindFilterGroup::Inne: return SetOf({6, 23, 33, 34, 35}, {{11, 21}, {41, 52}});
    case KindFilterGroup::Count: break;
    }
    return {};
}
