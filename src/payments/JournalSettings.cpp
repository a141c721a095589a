#include "payments/JournalSettings.h"

#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "storage/ZunList.h"

#include <algorithm>
#include <cmath>

namespace {
// The names of the filter boxes in the order of KindFilterGroup.
constexpr const char* kGroupBoxes[] = {"cbPrzelewy", "cbZUSy", "cbFaktury", "cbWplaty", "cbPoczta", "cbKasowe",
                                       "cbInneDruki"};
static_assert(std::size(kGroupBoxes) == size_t(KindFilterGroup::Count));

QString Checked(const char* box) { return QString(box) + ".Checked"; }

double NewestDate(tZunList& journal)
{
    double newest = 0;
    for (int i = 0; i < journal.Count(); ++i)
        if (const auto* entry = journal.ViewAs<TDziennikItem>(i))
            newest = std::max(newest, std::floor(entry->DocDate()));
    return newest;
}
}  // namespace

JournalWindowSettings LoadJournalWindowSettings(tZunList& journal)
{
    const QString section = kJournalSettingsSection;
    JournalWindowSettings settings;
    const QDate today = Today();
    settings.filter.from = DayNumber(QDate(today.year(), today.month(), 1));
    settings.filter.to = DayNumber(today);
    for (size_t g = 0; g < std::size(kGroupBoxes); ++g)
        settings.filter.groups[g] = ReadSettingBool(section, Checked(kGroupBoxes[g]), true);
    settings.filter.inPersons = ReadSetting(section, "eWDAnych.Text", {});
    settings.filter.inTitle = ReadSetting(section, "eWTresci.Text", {});
    settings.filter.from = ReadSettingInt(section, "deDziennikOd.Date", int(settings.filter.from));
    const int rememberedTo = ReadSettingInt(section, "deDziennikDo.Date", int(settings.filter.to));
    settings.filter.to = std::max({double(rememberedTo), double(DayNumber(today)), NewestDate(journal)});
    settings.shorten = ReadSettingBool(section, Checked("cbSkracaj"), true);
    return settings;
}

void SaveJournalWindowSettings(const JournalWindowSettings& settings)
{
    const QString section = kJournalSettingsSection;
    for (size_t g = 0; g < std::size(kGroupBoxes); ++g)
        WriteSettingBool(section, Checked(kGroupBoxes[g]), settings.filter.groups[g]);
    WriteSetting(section, "eWDAnych.Text", settings.filter.inPersons);
    WriteSetting(section, "eWTresci.Text", settings.filter.inTitle);
    WriteSettingInt(section, "deDziennikOd.Date", int(settings.filter.from));
    WriteSettingInt(section, "deDziennikDo.Date", int(settings.filter.to));
    WriteSettingBool(section, Checked("cbSkracaj"), settings.shorten);
}
