// What the journal window does to entries: delete, save edits, mark as sent on a bulk list, print
// again, pick a person; and what it remembers of its filters.
#include "JournalFixture.h"

#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/JournalSettings.h"
#include "platform/Errors.h"
#include "persons/PersonPicking.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFile>

namespace {
class Actions : public JournalTest {
protected:
    static QString ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const ZunError& e) {
            return e.Text();
        }
        return {};
    }
};
}  // namespace

TEST_F(Actions, DeletingSavesTheJournalAtOnce)
{
    const TDane issuer = SampleIssuer();
    TDziennikItem* first = AddJournalEntryByValue(18, &issuer, nullptr, "a", "", {}, 0);
    AddJournalEntryByValue(18, &issuer, nullptr, "b", "", {}, 0);
    DeleteJournalEntry(first);
    DeleteJournalEntry(nullptr);
    const auto file = Reread(kJournalBaseKind);
    ASSERT_EQ(file->Count(), 1);
    EXPECT_EQ(file->GetAs<TDziennikItem>(0)->Title(), "b");
}

TEST_F(Actions, AnEditedEntryReachesEveryFileThatHoldsIt)
{
    const TDane issuer = SampleIssuer();
    TDziennikItem* kp = AddJournalEntry(7, &issuer, nullptr, nullptr, nullptr, "wpłata", "KP 1", Zl(20), 0, false,
                                        true, false, true, true);
    kp->SetTitle("poprawiony tytuł");
    EXPECT_TRUE(SaveJournalEntry(kp));
    EXPECT_EQ(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(0)->Title(), "poprawiony tytuł");
    EXPECT_EQ(Reread(kCashReportBaseKind)->GetAs<TDziennikItem>(0)->Title(), "poprawiony tytuł");
}

TEST_F(Actions, MarkingATransferOnABulkListSavesAndSaysSo)
{
    const TDane issuer = SampleIssuer(), recipient = SampleRecipient();
    TDziennikItem* transfer = AddJournalEntry(0, &issuer, &recipient, nullptr, nullptr, "czynsz", "", Zl(10),
                                              Day(2024, 3, 1), false, false, false, true, true);
    TDziennikItem* envelope = AddJournalEntryByValue(18, &issuer, nullptr, "list", "", {}, 0);
    EXPECT_EQ(ErrorOf([] { MarkEntryOnBulkList(nullptr); }), "%Brak elementu do zaznaczenia");
    EXPECT_EQ(ErrorOf([&] { MarkEntryOnBulkList(envelope); }), "%To nie jest przelew");

    MarkEntryOnBulkList(transfer);  // its notice shows OK only
    EXPECT_TRUE(transfer->WasOnBulkList());
    const auto& shown = CurrentTestRoot().Dialogs().History().last();
    EXPECT_TRUE(shown.warning.heading.contains("Zaznaczyłem, że przelew był na zbiorówce."))
        << shown.warning.heading.toStdString();
    EXPECT_TRUE(shown.text.contains("1-03-2024 -- przelew -- 10,00 zł")) << shown.text.toStdString();
    EXPECT_FALSE(shown.text.contains("IMG"));
    EXPECT_TRUE(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(1)->WasOnBulkList()) << "saved at once";
}

TEST_F(Actions, PaymentEditingNeedsThePaymentDialog)
{
    auto transfer = SampleEntry(0);
    auto envelope = SampleEntry(18);
    EXPECT_EQ(ErrorOf([&] { EditPaymentEntry(envelope.get()); }), "%To nie jest przelew");
    EXPECT_FALSE(HasPaymentEntryEditor());
    EXPECT_FALSE(EditPaymentEntry(transfer.get()));
    int edited = 0;
    SetPaymentEntryEditor([&](TDziennikItem& entry) {
        ++edited;
        entry.SetTitle("zmieniony");
        return true;
    });
    EXPECT_TRUE(EditPaymentEntry(transfer.get()));
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(transfer->Title(), "zmieniony");
    SetPaymentEntryEditor({});
}

TEST_F(Actions, ReprintingAnswersByKind)
{
    EXPECT_EQ(ErrorOf([] { ReprintEntry(nullptr); }), "%Zaznacz jakiś druk na liście.");
    EXPECT_FALSE(CanReprintEntry(nullptr));

    auto invoice = SampleEntry(10);
    EXPECT_TRUE(CanReprintEntry(invoice.get()));
    EXPECT_EQ(ErrorOf([&] { ReprintEntry(invoice.get()); }),
              "%Powtórne drukowanie faktury możliwe jest w Rejestrze sprzedaży lub w wykazie wystawionych faktur.");

    auto envelope = SampleEntry(18);
    EXPECT_TRUE(CanReprintEntry(envelope.get()));
    EXPECT_EQ(ErrorOf([&] { ReprintEntry(envelope.get()); }),
              "%Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna.");

    // Payments, bulk lists and cash slips wait for their printers: nothing to do until one is installed.
    for (int kind : {0, 3, 6, 7, 8, 11, 12, 30, 32, 36}) {
        auto entry = SampleEntry(kind);
        EXPECT_FALSE(CanReprintEntry(entry.get())) << kind;
    }

    auto trip = SampleEntry(kKindTripOrder);
    int printed = 0;
    RegisterJournalReprinter(kKindTripOrder, [&](TDziennikItem& entry) {
        EXPECT_EQ(&entry, trip.get());
        ++printed;
    });
    EXPECT_TRUE(CanReprintEntry(trip.get()));
    ReprintEntry(trip.get());
    EXPECT_EQ(printed, 1);
    UnregisterJournalReprinter(kKindTripOrder);
}

TEST_F(Actions, ThePersonPickerOpensOnTheBaseWithTheEntrysPersonPreselected)
{
    for (const char* name : {"Użytkownicy.dat", "Kontrahenci.dat"}) {
        tZunList list;
        for (const char* who : {"Alfa", "Beta"}) {
            auto person = std::make_unique<tZunItem>();
            person->SetValue(tZunItem::Nazwa, who);
            person->SetValue(tZunItem::Id, who);
            list.Add(std::move(person));
        }
        ASSERT_TRUE(list.SaveToFile(DataFolder() + QString::fromUtf8(name), false));
    }
    std::unique_ptr<tZunList> users = MakeBaseList(3);
    users->OpenBase(3);
    KeepBase(std::move(users));

    QString caption, preselected;
    int acceptRow = 0;
    SetPersonPickerWindow([&](PersonPicker& picker) {
        caption = picker.WindowCaption();
        preselected = picker.Chosen() ? picker.Chosen()->Value(tZunItem::Nazwa) : QString();
        if (acceptRow < 0)
            return false;
        picker.Accept(acceptRow);
        return true;
    });
    TDane current;
    current.Nazwa = "Beta";
    current.id = "Beta";
    NormalizePersonData(current);
    const auto chosen = PickJournalPerson(true, current);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Nazwa, "Alfa");
    EXPECT_EQ(preselected, "Beta");
    EXPECT_TRUE(caption.contains("Użytkownicy")) << caption.toStdString();

    acceptRow = -1;
    EXPECT_EQ(ErrorOf([&] { PickJournalPerson(true, current); }), "%Użytkownicy: Nic nie wybrano!");
    EXPECT_FALSE(PickJournalPerson(false, current).has_value()) << "the contractors base was not opened";
    SetPersonPickerWindow({});
}

TEST_F(Actions, TheWindowStartsWithThisMonthAndRemembersItsFilters)
{
    const double today = Day(2024, 3, 15);
    JournalWindowSettings fresh = LoadJournalWindowSettings(JournalBase());
    EXPECT_EQ(fresh.filter.from, Day(2024, 3, 1));
    EXPECT_EQ(fresh.filter.to, today);
    EXPECT_TRUE(fresh.shorten);
    for (bool group : fresh.filter.groups)
        EXPECT_TRUE(group);

    JournalWindowSettings changed = fresh;
    changed.filter.groups[2] = false;
    changed.filter.inPersons = "Kowal";
    changed.filter.inTitle = "czynsz";
    changed.filter.from = Day(2023, 1, 1);
    changed.filter.to = Day(2024, 3, 20);
    changed.shorten = false;
    SaveJournalWindowSettings(changed);
    const JournalWindowSettings back = LoadJournalWindowSettings(JournalBase());
    EXPECT_EQ(back.filter.groups, changed.filter.groups);
    EXPECT_EQ(back.filter.inPersons, "Kowal");
    EXPECT_EQ(back.filter.inTitle, "czynsz");
    EXPECT_EQ(back.filter.from, Day(2023, 1, 1));
    EXPECT_EQ(back.filter.to, Day(2024, 3, 20));
    EXPECT_FALSE(back.shorten);
    EXPECT_EQ(ReadSetting("Dziennik Formika", "eWDAnych.Text", {}), "Kowal");
}

TEST_F(Actions, ARememberedEndDateNeverHidesNewerEntries)
{
    JournalWindowSettings old = LoadJournalWindowSettings(JournalBase());
    old.filter.to = Day(2024, 2, 10);
    SaveJournalWindowSettings(old);
    EXPECT_EQ(LoadJournalWindowSettings(JournalBase()).filter.to, Day(2024, 3, 15)) << "up to today";

    JournalBase().Add(SampleEntry(0, Zl(1), Day(2024, 4, 2) + 0.5));
    EXPECT_EQ(LoadJournalWindowSettings(JournalBase()).filter.to, Day(2024, 4, 2)) << "up to the newest entry";
}
