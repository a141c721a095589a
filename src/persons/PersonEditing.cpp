#include "persons/PersonEditing.h"

#include "persons/Banks.h"
#include "persons/NameCase.h"
#include "persons/PersonBases.h"
#include "persons/PostalCodes.h"
#include "persons/TaxOffices.h"
#include "persons/NumberChecks.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "persons/PersonItem.h"

QString NameForTransfers(const QString& imieNazwisko, const QString& firma)
{
    return firma.isEmpty() ? imieNazwisko : firma;
}

std::optional<QString> CityToFill(const QString& code, const QString& city)
{
    if (code.size() != 6 || !city.isEmpty())
        return std::nullopt;
    const QString found = CityOfPostalCode(code);
    return found.isEmpty() ? std::nullopt : std::optional<QString>(found);
}

QString CityRecognised(const QString& code, const QString& city)
{
    const QString found = CityOfPostalCode(code);
    return found.isEmpty() ? city : found;
}

QString RecognisedBank(const QString& account)
{
    if (account.trimmed().isEmpty())
        return QString();
    const QString bank = BankOfAccount(account);
    return bank == "-" || bank.startsWith(QChar(0x00BB)) ? QString() : bank;
}

QString BankAfterAccountChange(const QString& account, const QString& bank, const QString& lastFilled)
{
    const QString found = RecognisedBank(account);
    if (!found.isEmpty())
        return found;
    return !lastFilled.isEmpty() && bank == lastFilled ? QString() : bank;
}

PersonNumberMarks CheckPersonNumbers(const QString& nip, const QString& regon, const QString& pesel,
                                     const QString& account)
{
    PersonNumberMarks marks;
    marks.accountInvalid = !account.trimmed().isEmpty() && !IsValidAccountNumber(account);
    marks.regonInvalid = !regon.isEmpty() && !IsValidRegon(regon);
    marks.peselInvalid = !pesel.isEmpty() && !IsValidPesel(pesel);
    const NipFieldCheck check = CheckNipField(DigitsOf(nip));
    marks.nipInvalid = check.invalid;
    marks.nipLine = check.text;
    return marks;
}

bool LacksImportantData(const TDane& d)
{
    for (const QString* text : {&d.Nazwa, &d.ImieNazwisko, &d.Firma, &d.Adres, &d.Kod, &d.Miasto})
        if (!text->isEmpty())
            return false;
    return true;
}

bool LacksImportantData(const TSkarboweDane& d)
{
    return d.Nazwapelna.isEmpty() && d.Nazwisko.isEmpty() && d.Miejscowosc.isEmpty();
}

bool ConfirmWithoutImportantData(bool personHint)
{
    return WarnTwoPart("Nie wprowadziłeś żadnych z ważnych danych. Czy na pewno chcesz kontynuować?",
                       personHint ? "Dane kontrahenta powinny zawierać przynajmniej nazwę i adres." : QString());
}

bool ConfirmInvalidAccount(const QString& account)
{
    return WarnTwoPart("Numer konta nie jest prawidłowy. Czy na pewno zapisać te dane?",
                       account.trimmed() + "\r\nSprawdź cyfry: przelew na ten numer albo z niego zostanie odrzucony.");
}

PersonItemSettings SettingsOf(const tZunItem& item)
{
    PersonItemSettings s;
    s.isDefault = item.Default;
    s.discount = StalyRabat(item);
    s.margin = StalaMarza(item);
    s.paymentDays = StalyTerminPlatnosci(item);
    s.vatAuthorisation = UpowaznienieVAT(item);
    s.priceLevel = Cena2(item) ? 1 : Cena3(item) ? 2 : 0;
    s.birthDate = DataUrodzenia(item);
    s.parents = ImionaRodzicow(item);
    s.issuePlace = item.G.s[PersonSlot::MiejsceWystawienia];
    s.birthPlace = MiejsceUrodzenia(item);
    s.group = Grupa(item);
    s.remarks = DodatkoweInfo(item);
    return s;
}

void SetSettings(tZunItem& item, const PersonItemSettings& s)
{
    item.Default = s.isDefault;
    SetStalyRabat(item, s.discount);
    SetStalaMarza(item, s.margin);
    SetStalyTerminPlatnosci(item, s.paymentDays);
    item.G.b[PersonSlot::UpowaznienieVAT] = s.vatAuthorisation;
    item.G.b[PersonSlot::Cena2] = s.priceLevel == 1;
    item.G.b[PersonSlot::Cena3] = s.priceLevel == 2;
    item.G.d[PersonSlot::DataUrodzenia] = s.birthDate;
    item.G.s[PersonSlot::ImionaRodzicow] = s.parents;
    item.G.s[PersonSlot::MiejsceWystawienia] = s.issuePlace;
    item.G.s[PersonSlot::MiejsceUrodzenia] = s.birthPlace;
    item.G.s[PersonSlot::Grupa] = s.group;
    item.G.s[PersonSlot::DodatkoweInfo] = s.remarks;
}

void NameCasePersonData(TDane& d)
{
    for (QString* text : {&d.Nazwa, &d.ImieNazwisko, &d.Firma, &d.Adres, &d.Miasto, &d.AdresWysylki,
                          &d.MiastoWysylki, &d.Bank, &d.dowodWystawca})
        if (!text->contains('@'))
            *text = NameCase(*text);
}

bool AppendPersonAndSave(tZunList& base, std::unique_ptr<tZunItem> person)
{
    if (!person)
        return false;
    tZunItem* added = person.get();
    base.Add(std::move(person));
    if (base.Save())
        return true;
    base.Delete(base.IndexOf(added));
    return false;
}

bool SaveBaseOfPerson(const tZunItem* person)
{
    for (tZunList* base : {UsersBase(), ContractorsBase()})
        if (base && person && base->IndexOf(person) >= 0)
            return base->Save();
    return true;
}

bool StoreTaxData(tZunItem& item, const TSkarboweDane& dane)
{
    SetSkarbowe(item, dane);
    return SaveAllBases();
}

namespace {
constexpr int kGroupHistoryLength = 20;
const char* const kHistorySection = "Historia";
}  // namespace

QStringList GroupHistory()
{
    return ReadSetting(kHistorySection, "Grupa", QString()).split('\t', Qt::SkipEmptyParts);
}

void RememberGroup(const QString& group)
{
    const QString trimmed = group.trimmed();
    if (trimmed.isEmpty() || trimmed.contains('\t'))
        return;
    QStringList history = GroupHistory();
    history.removeAll(trimmed);
    history.prepend(trimmed);
    WriteSetting(kHistorySection, "Grupa", history.mid(0, kGroupHistoryLength).join('\t'));
}
