/*
 * Backs the new trip dialog by remembering its fields in the settings section kFormSection and
 * keeping a most-recent-first history for four text fields. Trips are numbered in one yearly
 * register together with the foreign ones, and a domestic trip is created here. CreateNewTrip
 * numbers, prints and saves under a writer lock, in that order. Only a trip that was printed, or
 * only saved by choice, is added and journaled and followed by MoveTripCounterOn.
 */
#include "trips/NewTrip.h"

#include "persons/PersonBases.h"
#include "persons/PersonItem.h"
#include "persons/TDane.h"
#include "persons/TSkarboweDane.h"
#include "platform/Messages.h"
#include "platform/Clock.h"
#include "platform/FaultPoint.h"
#include "platform/Settings.h"
#include "storage/BaseChange.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/DocumentNumber.h"
#include "text/MoneyText.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripJournal.h"
#include "payments/Journal.h"

#include <algorithm>
#include <memory>

namespace {
const QString kFormSection = QStringLiteral("Formik\\Delegacja");

struct HistoryPlace {
    const char* section;
    int limit;
};

// Each history field's settings section and the most values kept; SrodekTransportu, and any value
// not listed, falls to the last return.
HistoryPlace PlaceOf(TripHistory field)
{
    switch (field) {
    case TripHistory::Stanowisko: return {"stanowisko", 100};
    case TripHistory::MiejsceDelegowania: return {"Miejsce delegowania", 40};
    case TripHistory::CelDelegowania: return {"cel delegowania", 40};
    case TripHistory::SrodekTransportu: break;
    }
    return {"Środek transportu", 40};
}

QString HistorySection(TripHistory field) { return QString("NowaDelegacja\\") + PlaceOf(field).section; }

// Two decimals with any comma turned into a dot, the form the .Value settings keep.
QString AmountText(Money amount) { return PlainTwoDecimals(amount).replace(u',', u'.'); }

Money ReadAmount(const QString& name)
{
    // A missing or unreadable setting gives a zero amount.
    return ParseDecimalMoney(ReadSetting(kFormSection, name, "0")).value_or(Money());
}

void WriteText(const QString& name, const QString& text) { WriteSetting(kFormSection, name, text); }
QString ReadText(const QString& name, const QString& fallback) { return ReadSetting(kFormSection, name, fallback); }
}  // namespace

QString NewTripForm::DocumentNumber() const
{
    return ComposeDocumentNumber(numerPrzed, QString::number(numer), numerPo, dataWystawienia);
}

void RestoreNewTripForm(NewTripForm& f)
{
    // Each field keeps its current value when its setting is absent, so the caller's defaults
    // survive a first run.
    f.numerPrzed = ReadText("eNumerPrzed.Text", f.numerPrzed);
    f.numerPo = ReadText("eNumerPo.Text", f.numerPo);
    f.numer = ReadSettingInt(kFormSection, "ceNumer.Value", f.numer);
    f.celDelegowania = ReadText("eCelDelegowania.Text", f.celDelegowania);
    f.miejsceDelegowania = ReadText("eMiejsceDelegowania.Text", f.miejsceDelegowania);
    f.srodekTransportu = ReadText("eSrodekTransportu.Text", f.srodekTransportu);
    f.stanowisko = ReadText("eStanowisko.Text", f.stanowisko);
    f.uwagi = ReadText("eUwagi.Text", f.uwagi);
    f.zaliczkaWnioskowana = ReadAmount("eZaliczkaWnioskowana.Value");
    f.zaliczkaUdzielona = ReadAmount("eZaliczkaUdzielona.Value");
    f.nieDrukuj = ReadSettingBool(kFormSection, "cbNieDrukuj.Checked", f.nieDrukuj);
}

void RememberNewTripForm(const NewTripForm& f)
{
    WriteText("eNumerPrzed.Text", f.numerPrzed);
    WriteText("eNumerPo.Text", f.numerPo);
    // The counter is kept both as a number and as text.
    WriteSettingInt(kFormSection, "ceNumer.Value", f.numer);
    WriteText("ceNumer.Text", QString::number(f.numer));
    WriteText("eDataWystawienia.Text", ShortDate(f.dataWystawienia));
    WriteText("eTerminOd.Text", ShortDate(f.terminOd));
    WriteText("eTerminDo.Text", ShortDate(f.terminDo));
    WriteText("eTerminRozliczenia.Text", ShortDate(f.terminRozliczenia));
    WriteText("eCelDelegowania.Text", f.celDelegowania);
    WriteText("eMiejsceDelegowania.Text", f.miejsceDelegowania);
    WriteText("eSrodekTransportu.Text", f.srodekTransportu);
    WriteText("eStanowisko.Text", f.stanowisko);
    WriteText("eUwagi.Text", f.uwagi);
    WriteText("eZaliczkaWnioskowana.Text", MoneyText(f.zaliczkaWnioskowana));
    WriteText("eZaliczkaUdzielona.Text", MoneyText(f.zaliczkaUdzielona));
    // Amounts are kept twice: as display text and, under .Value, in the form ReadAmount reads
    // back.
    WriteText("eZaliczkaWnioskowana.Value", AmountText(f.zaliczkaWnioskowana));
    WriteText("eZaliczkaUdzielona.Value", AmountText(f.zaliczkaUdzielona));
    WriteSettingBool(kFormSection, "cbNieDrukuj.Checked", f.nieDrukuj);
}

int HistoryLimit(TripHistory field) { return PlaceOf(field).limit; }

QStringList HistoryOf(TripHistory field)
{
    const QString section = HistorySection(field);
    // Capped at the field's limit, whatever Count says; empty items are skipped.
    const int count = std::min(ReadSettingInt(section, "Count", 0), HistoryLimit(field));
    QStringList values;
    for (int i = 0; i < count; ++i)
        if (const QString value = ReadSetting(section, QString("Item%1").arg(i), {}); !value.isEmpty())
            values.append(value);
    return values;
}

void AddToHistory(TripHistory field, const QString& value)
{
    if (value.trimmed().isEmpty())
        return;
    QStringList values = HistoryOf(field);
    // Already the newest value: nothing is written.
    if (!values.isEmpty() && values.first() == value)
        return;
    // A repeated value moves to the front: history [A, B, C] with B added becomes [B, A, C]; past
    // the limit the oldest are dropped.
    values.removeAll(value);
    values.prepend(value);
    while (values.size() > HistoryLimit(field))
        values.removeLast();
    const QString section = HistorySection(field);
    for (int i = 0; i < values.size(); ++i)
        WriteSetting(section, QString("Item%1").arg(i), values[i]);
    // Count is rewritten last; items beyond it stay in the settings but are no longer read.
    WriteSettingInt(section, "Count", int(values.size()));
}

void ApplyEmployer(NewTripForm& form, tZunItem* employer)
{
    // The current user is set even when employer is null; the place of issue changes only for a
    // real employer.
    SetCurrentUser(employer);
    if (employer)
        form.miejsceWystawienia = MiejsceWystawienia(*employer);
}

void ApplyEmployee(NewTripForm& form, tZunItem* employee)
{
    SetCurrentContractor(employee);
    if (!employee)
        return;
    // An employee without a position leaves the form's position as it was.
    if (const QString position = SkarboweOf(*employee).Stanowisko; !position.isEmpty())
        form.stanowisko = position;
}

int NextFreeTripCounter(const NewTripForm& form)
{
    // Domestic and foreign trips are numbered in one register.
    const int year = DateOfValue(form.dataWystawienia).year();
    int highest = 0;
    auto consider = [&](const QString& number, double issued) {
        if (DateOfValue(issued).year() == year)
            highest = std::max(highest, CounterOfDocumentNumber(number, form.numerPrzed, form.numerPo, issued));
    };
    tZunList& trips = TripBase();
    for (int k = 0; k < trips.Count(); ++k)
        if (const auto* trip = trips.ViewAs<TDelegacja>(k))
            consider(trip->Numer(), trip->DataWystawienia());
    // The foreign base is read only when it exists, so domestic numbering never creates it.
    if (tZunList* foreign = ForeignTripBaseIfAny())
        for (const TDelegacjaZagraniczna* trip : ForeignTripsOf(*foreign))
            consider(trip->Numer, trip->DataWystawienia);
    return highest + 1;
}

void MoveTripCounterOn(NewTripForm& form)
{
    form.numer += 1;
    // The counter is kept at once, so a number is never given twice even if the dialog goes down.
    WriteSettingInt(kFormSection, "ceNumer.Value", form.numer);
}

void RequireTripPersons(const tZunItem* employer, const tZunItem* employee)
{
    // The employer is checked first, so with both missing only its message is shown.
    if (!employer)
        RaiseUserError("Wybierz lub utwórz nowego użytkownika - pracodawcę.");
    if (!employee)
        RaiseUserError("Wybierz lub utwórz nowego kontrahenta - pracownika.");
}

TDelegacja* CreateNewTrip(NewTripForm& form, const tZunItem* employer, const tZunItem* employee,
                          const OrderPrinter& printOrder)
{
    RequireTripPersons(employer, employee);
    // The trip is numbered, printed and saved by one writer at a time: a number another writer gave
    // since the form was filled is not given again.
    BaseChange change({&TripBase(), ForeignTripBaseIfAny(), &JournalBase(), &PlanBase(), &CashReportBase()});
    // A counter another writer used since the form was filled is skipped: the form's 5 becomes 8
    // when 7 is the highest.
    form.numer = std::max(form.numer, NextFreeTripCounter(form));
    const QString number = form.DocumentNumber();
    // Refused before anything is printed: an order on paper with no trip behind it helps nobody.
    TripBase().RequireRoomFor(1);
    RequireJournalRoom(form.nieDrukuj);

    auto trip = std::make_shared<TDelegacja>();
    trip->Pracodawca = DaneOf(*employer);
    trip->Pracownik = DaneOf(*employee);
    trip->DaneSkarbowe = SkarboweOf(*employee);
    trip->SetNumer(number);
    trip->SetDataWystawienia(form.dataWystawienia);
    trip->SetMiejsceWystawienia(form.miejsceWystawienia);
    trip->SetStanowisko(form.stanowisko);
    trip->SetMiejsceDelegowania(form.miejsceDelegowania);
    trip->SetCelDelegowania(form.celDelegowania);
    trip->SetSrodekTransportu(form.srodekTransportu);
    trip->SetUwagi(form.uwagi);
    trip->SetTerminOd(form.terminOd);
    trip->SetTerminDo(form.terminDo);
    trip->SetDataWyplatyZaliczki(form.dataWyplatyZaliczki);
    trip->SetTerminRozliczenia(form.terminRozliczenia);
    trip->SetZaliczkaWnioskowana(form.zaliczkaWnioskowana);
    trip->SetZaliczkaUdzielona(form.zaliczkaUdzielona);
    // Copies are kept within kMinCopies and kMaxCopies.
    trip->SetIleKopii(std::clamp(form.ileKopii, kMinCopies, kMaxCopies));

    // The trip is current while its order prints; a refused print or an exception clears it, and a
    // successful one leaves it set.
    CurrentTrip() = trip.get();
    try {
        // Only saving skips the print and counts as printed.
        const bool printed = form.nieDrukuj || (printOrder ? printOrder(*trip) : trip->PrintOrder());
        if (!printed) {
            CurrentTrip() = nullptr;
            return nullptr;
        }
    } catch (...) {
        CurrentTrip() = nullptr;
        throw;
    }
    // Taken before the move empties the shared pointer.
    TDelegacja* added = trip.get();
    TripBase().Add(std::move(trip));
    SaveAllBases();
    // A failed save of the trip base raises with the trip's number and the storage error, before
    // anything is journaled or the counter moves.
    if (!TripBase().Save())
        RaiseUserError("Nie udało się zapisać delegacji " + number + ".\r\n" + LastStorageError());
    FaultPoint("trip-saved");
    // Journaled before the counter moves, which is then written to the settings at once.
    RecordTripInJournal(*added, form.nieDrukuj);
    MoveTripCounterOn(form);
    return added;
}
