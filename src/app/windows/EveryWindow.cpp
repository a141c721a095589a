#include "EveryWindow.h"

#include "backup/ui/TeOpcjeKopiiZapasowych.h"
#include "backup/ui/TeZunCabRozpakuj.h"
#include "forms/ui/TeEdytujPrzelew.h"
#include "forms/ui/TeModulPrzelewy.h"
#include "forms/ui/TeNowyPrzelew.h"
#include "forms/ui/TeNowyPrzelewPodatki.h"
#include "forms/ui/TeNowyPrzelewZUS.h"
#include "forms/ui/TeOpcjePrzelewow.h"
#include "forms/ui/TeZamowFormularze.h"
#include "online/AutoUpdate.h"
#include "online/ui/TeAutoAktualizacja.h"
#include "online/ui/TeKontaktTechniczny.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "payments/ZusPaymentBlock.h"
#include "payments/ui/TeDziennikFormika.h"
#include "payments/ui/TeEdycjaDziennikItem.h"
#include "payments/ui/TeNowaZbiorowka.h"
#include "payments/ui/TeNoweKasowe.h"
#include "payments/ui/TeOpcjeNumeracji.h"
#include "persons/PersonBases.h"
#include "persons/PersonItem.h"
#include "persons/PersonPicking.h"
#include "persons/TDane.h"
#include "persons/TSkarboweDane.h"
#include "persons/ui/TeDane.h"
#include "persons/ui/TeDaneTabela.h"
#include "persons/ui/TeEdycjaDanych.h"
#include "persons/ui/TeEdycjaDanychSkarbowych.h"
#include "persons/ui/TeEdycjaUrzedow.h"
#include "persons/ui/TeImportzDbf.h"
#include "persons/ui/TeModulBazaBankow.h"
#include "persons/ui/TeModulBazyDanych.h"
#include "persons/ui/TeWybierzKontrahenta.h"
#include "platform/Cabinet.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ScratchFolder.h"
#include "printing/PreviewDocument.h"
#include "printing/ui/TeDPrinter.h"
#include "printing/ui/TeDrukowanieKopert.h"
#include "printing/ui/TeNowaStronaADresowa.h"
#include "printing/ui/TeOpcjeDruku.h"
#include "printing/ui/TeUstawieniaDrukowania.h"
#include "printing/ui/TeZunPrinterDialog.h"
#include "reports/ui/TeRaporty.h"
#include "shell/ui/TeAbout.h"
#include "shell/ui/TeDm_Splash.h"
#include "shell/ui/TeMain.h"
#include "shell/ui/TeZunInputBox.h"
#include "shell/ui/TeZunMessageListBox.h"
#include "shell/ui/TeZunWarningDialog.h"
#include "shell/ui/TzunSelectForm.h"
#include "storage/BaseKinds.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/ForeignSettlement.h"
#include "trips/NewTrip.h"
#include "trips/TripBase.h"
#include "trips/ui/TeDelegacjaZagraniczna.h"
#include "trips/ui/TeEdycjaDelegacji.h"
#include "trips/ui/TeKalkulatorDiet.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TeNowaDelegacja.h"

namespace {
template <typename Window, typename... Args>
OpenedWindow Plain(Args&&... args)
{
    return {{}, std::make_unique<Window>(std::forward<Args>(args)...)};
}

tZunItem& FirstPerson(tZunList* base) { return *base->GetAs<tZunItem>(0); }

// The first journal entry of a kind the test of kinds accepts, shared with the journal.
std::shared_ptr<TDziennikItem> FirstEntry(bool (*ofKind)(int))
{
    tZunList& journal = JournalBase();
    for (int k = 0; k < journal.Count(); ++k)
        if (const auto* entry = journal.ViewAs<TDziennikItem>(k); entry && ofKind(entry->Kind()))
            return std::make_shared<TDziennikItem>(*journal.GetAs<TDziennikItem>(k));
    return std::make_shared<TDziennikItem>();
}

bool TransferKind(int kind) { return IsPaymentKind(kind) && !IsZusPaymentKind(kind) && !IsTaxKind(kind); }

OpenedWindow PaymentEditor(bool (*ofKind)(int))
{
    auto entry = FirstEntry(ofKind);
    auto window = std::make_unique<TeEdytujPrzelew>(*entry, TeEdytujPrzelew::Mode::Edit);
    return {entry, std::move(window)};
}

OpenedWindow Slip(bool kw)
{
    auto window = std::make_unique<TeNoweKasowe>();
    window->SetKind(kw);
    return {{}, std::move(window)};
}

OpenedWindow PersonData()
{
    tZunItem& item = FirstPerson(UsersBase());
    auto window = std::make_unique<TeEdycjaDanych>(TeEdycjaDanych::Mode::Item, false);
    window->Load(DaneOf(item), &item);
    return {{}, std::move(window)};
}

OpenedWindow TaxData()
{
    auto window = std::make_unique<TeEdycjaDanychSkarbowych>();
    window->Load(SkarboweOf(FirstPerson(UsersBase())));
    return {{}, std::move(window)};
}

OpenedWindow Picker()
{
    auto picker = std::make_shared<PersonPicker>(*ContractorsBase(), nullptr, "Kontrahenci");
    auto window = std::make_unique<TeWybierzKontrahenta>(*picker);
    return {picker, std::move(window)};
}

OpenedWindow Preview()
{
    auto document = std::make_shared<PreviewDocument>("Podgląd", 794, 1123);
    document->AddPage();
    auto window = std::make_unique<TeDPrinter>(*document);
    return {document, std::move(window)};
}

// A large copy of the persons' bases, as the restore window reads it.
OpenedWindow Restore()
{
    auto scratch = std::make_shared<ScratchDir>();
    const QString cabinet = scratch->FilePath("zunKopiaZapasowa_okna.zun");
    BuildCabinet(cabinet, {UsersBase()->FileName, ContractorsBase()->FileName});
    auto window = std::make_unique<TeZunCabRozpakuj>(cabinet);
    return {scratch, std::move(window)};
}

OpenedWindow PerDiem()
{
    const TDelegacja& trip = *TripBase().GetAs<TDelegacja>(0);
    return Plain<TeKalkulatorDiet>(TripSpan{trip.TerminOd(), trip.TerminDo()}, TeKalkulatorDiet::Current{});
}

// The foreign trip's window: a new one of the new trip dialog's form, or one of three countries
// with bills, advances and expenses, settled at rates typed by hand.
OpenedWindow ForeignTrip(bool made)
{
    if (!made) {
        auto form = std::make_shared<NewTripForm>();
        RestoreNewTripForm(*form);
        auto window = std::make_unique<TeDelegacjaZagraniczna>(*form, &FirstPerson(UsersBase()), &FirstPerson(ContractorsBase()));
        return {form, std::move(window)};
    }
    auto trip = std::make_shared<TDelegacjaZagraniczna>();
    const auto at = [](int day, int hour) { return DateTimeValue(QDateTime(QDate(2024, 6, day), QTime(hour, 0))); };
    trip->Numer = "DEL/12/2024";
    trip->Pracodawca = DaneOf(FirstPerson(UsersBase()));
    trip->Pracownik = DaneOf(FirstPerson(ContractorsBase()));
    trip->MiejsceDelegowania = "Wiedeń, Monachium, Kopenhaga";
    trip->CelDelegowania = "Targi branżowe i rozmowy z dostawcami";
    trip->Wyjazd = at(9, 20);
    trip->GranicaWyjazd = at(10, 8);
    trip->GranicaPowrot = at(16, 14);
    trip->Przyjazd = at(16, 18);
    const char* countries[] = {"AT", "DE", "DK"};
    for (int i = 0; i < 3; ++i) {
        ForeignStay stay;
        stay.country = countries[i];
        stay.from = i == 0 ? 0 : at(10 + 2 * i, 12);
        stay.breakfasts = 2;
        stay.nightsWithoutBill = 1;
        stay.bills = {HotelBill{Money::FromZlote(120), i == 2 ? "DKK" : "EUR"}};
        stay.localTransport = true;
        trip->Pobyty.push_back(stay);
    }
    trip->Zaliczki = {ForeignAdvance{"EUR", Money::FromZlote(500), at(5, 0)}, ForeignAdvance{"PLN", Money::FromZlote(300), at(5, 0)}};
    trip->Wydatki = {ForeignExpense{"bilet lotniczy", "PLN", Money::FromZlote(1200)}, ForeignExpense{"taksówka", "EUR", Money::FromZlote(30)}};
    trip->DataRozliczenia = at(20, 0);
    trip->Kursy = {UsedRate{"EUR", 4.3, "ręcznie", "ręcznie", at(19, 0)}, UsedRate{"DKK", 0.58, "ręcznie", "ręcznie", at(19, 0)}};
    ApplySettlement(*trip, SettleForeignTrip(*trip));
    auto window = std::make_unique<TeDelegacjaZagraniczna>(*trip);
    return {trip, std::move(window)};
}

OpenedWindow Selection()
{
    auto window = std::make_unique<TzunSelectForm>();
    window->SetTitle("Wybierz osobę");
    QStringList lines;
    for (int k = 0; k < 50 && k < UsersBase()->Count(); ++k)
        lines << DaneOf(*UsersBase()->GetAs<tZunItem>(k)).Nazwa;
    window->SetLines(lines);
    return {{}, std::move(window)};
}

// A message naming the first user, as messages about a person do.
WarningRequest Message()
{
    WarningRequest request;
    request.title = "Uwaga";
    request.heading = "Nie mogę zapisać danych";
    request.body = "Osoba: " + DaneOf(FirstPerson(UsersBase())).Nazwa;
    return request;
}
}  // namespace

const std::vector<WindowOpener>& EveryWindow()
{
    static const std::vector<WindowOpener> windows{
        // Shell
        {"TeMain", {}, [] { return Plain<TeMain>(); }},
        {"TeDm_Splash", {}, [] { return Plain<TeDm_Splash>(); }},
        {"TeAbout", {}, [] { return Plain<TeAbout>(); }},
        {"TeZunWarningDialog", {}, [] { return Plain<TeZunWarningDialog>(Message(), LayoutWarning(Message())); }},
        {"TeZunInputBox", {}, [] { return Plain<TeZunInputBox>(InputRequest{"Nazwa", Message().body, {}, false}); }},
        {"TeZunMessageListBox", {}, [] {
             return Plain<TeZunMessageListBox>("Lista", Message().heading, QStringList{Message().body});
         }},
        {"TzunSelectForm", {}, Selection},
        // Persons
        {"TeModulBazyDanych", {}, [] { return Plain<TeModulBazyDanych>(); }},
        {"TeDane", {}, [] { return Plain<TeDane>(*UsersBase(), "Użytkownicy"); }},
        {"TeDaneTabela", {}, [] { return Plain<TeDaneTabela>(*ContractorsBase()); }},
        {"TeEdycjaDanych", {}, PersonData},
        {"TeEdycjaDanychSkarbowych", {}, TaxData},
        {"TeEdycjaUrzedow", {}, [] { return Plain<TeEdycjaUrzedow>(); }},
        {"TeModulBazaBankow", {}, [] { return Plain<TeModulBazaBankow>(); }},
        {"TeImportzDbf", {}, [] { return Plain<TeImportzDbf>(kContractorsKind); }},
        {"TeWybierzKontrahenta", {}, Picker},
        // Printing
        {"TeUstawieniaDrukowania", {}, [] { return Plain<TeUstawieniaDrukowania>(TeUstawieniaDrukowania::Openers{}); }},
        {"TeOpcjeDruku", {}, [] { return Plain<TeOpcjeDruku>(); }},
        {"TeZunPrinterDialog", {}, [] { return Plain<TeZunPrinterDialog>(PrinterChoiceRequest{Message().body}); }},
        {"TeDPrinter", {}, Preview},
        {"TeDrukowanieKopert", {}, [] { return Plain<TeDrukowanieKopert>(); }},
        {"TeNowaStronaADresowa", {}, [] { return Plain<TeNowaStronaADresowa>(); }},
        // Trips
        {"TeModulRavavurev", {}, [] { return Plain<TeModulRavavurev>(); }},
        {"TeNowaDelegacja", {}, [] { return Plain<TeNowaDelegacja>(); }},
        {"TeEdycjaDelegacji", {}, [] { return Plain<TeEdycjaDelegacji>(*TripBase().GetAs<TDelegacja>(0)); }},
        {"TeKalkulatorDiet", {}, PerDiem},
        {"TeDelegacjaZagraniczna", "nowa", [] { return ForeignTrip(false); }},
        {"TeDelegacjaZagraniczna", "rozliczona", [] { return ForeignTrip(true); }},
        // Journal and payments
        {"TeDziennikFormika", {}, [] { return Plain<TeDziennikFormika>(); }},
        {"TeRaporty", {}, [] { return Plain<TeRaporty>(); }},
        {"TeEdycjaDziennikItem", {}, [] {
             auto entry = FirstEntry([](int) { return true; });
             auto window = std::make_unique<TeEdycjaDziennikItem>(*entry);
             return OpenedWindow{entry, std::move(window)};
         }},
        {"TeNoweKasowe", "KP", [] { return Slip(false); }},
        {"TeNoweKasowe", "KW", [] { return Slip(true); }},
        {"TeOpcjeNumeracji", {}, [] { return Plain<TeOpcjeNumeracji>(); }},
        {"TeNowaZbiorowka", {}, [] { return Plain<TeNowaZbiorowka>(); }},
        {"TeModulPrzelewy", {}, [] { return Plain<TeModulPrzelewy>(); }},
        {"TeNowyPrzelew", {}, [] { return Plain<TeNowyPrzelew>(); }},
        {"TeNowyPrzelewZUS", {}, [] { return Plain<TeNowyPrzelewZUS>(); }},
        {"TeNowyPrzelewPodatki", {}, [] { return Plain<TeNowyPrzelewPodatki>(); }},
        {"TeEdytujPrzelew", "przelew", [] { return PaymentEditor(TransferKind); }},
        {"TeEdytujPrzelew", "ZUS", [] { return PaymentEditor(IsZusPaymentKind); }},
        {"TeEdytujPrzelew", "podatek", [] { return PaymentEditor(IsTaxKind); }},
        {"TeOpcjePrzelewow", {}, [] { return Plain<TeOpcjePrzelewow>(); }},
        {"TeZamowFormularze", {}, [] { return Plain<TeZamowFormularze>(); }},
        // Backups and online services
        {"TeOpcjeKopiiZapasowych", {}, [] { return Plain<TeOpcjeKopiiZapasowych>(0); }},
        {"TeZunCabRozpakuj", {}, Restore},
        {"TeAutoAktualizacja", {}, [] { return Plain<TeAutoAktualizacja>(kFamilyKey); }},
        {"TeKontaktTechniczny", {}, [] {
             return Plain<TeKontaktTechniczny>(kFamilyKey, ProgramFacts{"Rivazedur, ZUN", "1.0", {}});
         }},
    };
    return windows;
}
