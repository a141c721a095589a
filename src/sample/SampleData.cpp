/*
 * Provides a seeded splitmix64 number source and builds from it the sample office's Polish names,
 * addresses and identifying numbers. Every generator takes the caller's SampleRandom and draws
 * from it in a fixed order, so the same seed yields the same text. Adding, removing or reordering
 * a draw shifts every value that follows in that stream. Words come from UTF-8 literal lists
 * through Pick, and the NIP, REGON and PESEL generators append a check digit computed by
 * WeightedSum over their digits.
 */
#include "sample/SampleData.h"

#include "persons/AccountNumber.h"
#include "persons/NumberChecks.h"

#include <iterator>

namespace {
const char* const kMaleNames[] = {"Jan", "Piotr", "Krzysztof", "Andrzej", "Tomasz", "Paweł", "Michał", "Marcin",
                                  "Grzegorz", "Józef", "Łukasz", "Adam", "Zbigniew", "Jerzy", "Tadeusz", "Mateusz",
                                  "Dariusz", "Mariusz", "Wojciech", "Ryszard", "Jakub", "Henryk", "Robert", "Kazimierz"};
const char* const kFemaleNames[] = {"Anna", "Maria", "Katarzyna", "Małgorzata", "Agnieszka", "Barbara", "Ewa",
                                    "Krystyna", "Elżbieta", "Zofia", "Teresa", "Magdalena", "Joanna", "Janina",
                                    "Monika", "Danuta", "Jadwiga", "Aleksandra", "Halina", "Irena", "Beata", "Żaneta"};
// Surnames with a male and a female form.
const char* const kSurnames[][2] = {
    {"Nowak", "Nowak"}, {"Kowalski", "Kowalska"}, {"Wiśniewski", "Wiśniewska"}, {"Wójcik", "Wójcik"},
    {"Kowalczyk", "Kowalczyk"}, {"Kamiński", "Kamińska"}, {"Lewandowski", "Lewandowska"},
    {"Zieliński", "Zielińska"}, {"Szymański", "Szymańska"}, {"Woźniak", "Woźniak"}, {"Dąbrowski", "Dąbrowska"},
    {"Kozłowski", "Kozłowska"}, {"Jankowski", "Jankowska"}, {"Mazur", "Mazur"}, {"Wojciechowski", "Wojciechowska"},
    {"Kwiatkowski", "Kwiatkowska"}, {"Krawczyk", "Krawczyk"}, {"Kaczmarek", "Kaczmarek"},
    {"Piotrowski", "Piotrowska"}, {"Grabowski", "Grabowska"}, {"Zając", "Zając"}, {"Pawłowski", "Pawłowska"},
    {"Michalski", "Michalska"}, {"Król", "Król"}, {"Wieczorek", "Wieczorek"}, {"Jabłoński", "Jabłońska"},
    {"Wróbel", "Wróbel"}, {"Nowakowski", "Nowakowska"}, {"Majewski", "Majewska"}, {"Olszewski", "Olszewska"},
    {"Stępień", "Stępień"}, {"Malinowski", "Malinowska"}, {"Jaworski", "Jaworska"}, {"Adamczyk", "Adamczyk"},
    {"Dudek", "Dudek"}, {"Nowicki", "Nowicka"}, {"Pawlak", "Pawlak"}, {"Górski", "Górska"}, {"Witkowski", "Witkowska"},
    {"Walczak", "Walczak"}, {"Sikora", "Sikora"}, {"Baran", "Baran"}, {"Rutkowski", "Rutkowska"},
    {"Michalak", "Michalak"}, {"Szewczyk", "Szewczyk"}, {"Ostrowski", "Ostrowska"}, {"Tomaszewski", "Tomaszewska"},
    {"Pietrzak", "Pietrzak"}, {"Duda", "Duda"}, {"Zalewski", "Zalewska"}, {"Brzęczyszczykiewicz", "Brzęczyszczykiewicz"}};
const char* const kCities[] = {
    "Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk", "Szczecin", "Bydgoszcz", "Lublin", "Białystok",
    "Katowice", "Gdynia", "Częstochowa", "Radom", "Toruń", "Sosnowiec", "Rzeszów", "Kielce", "Gliwice", "Olsztyn",
    "Zabrze", "Bielsko-Biała", "Bytom", "Zielona Góra", "Rybnik", "Ruda Śląska", "Opole", "Tychy", "Gorzów Wielkopolski",
    "Elbląg", "Płock", "Dąbrowa Górnicza", "Wałbrzych", "Włocławek", "Tarnów", "Chorzów", "Koszalin", "Kalisz",
    "Legnica", "Grudziądz", "Jaworzno", "Słupsk", "Jastrzębie-Zdrój", "Nowy Sącz", "Jelenia Góra", "Siedlce",
    "Mysłowice", "Konin", "Piła", "Piotrków Trybunalski", "Inowrocław", "Lubin", "Ostrów Wielkopolski", "Suwałki",
    "Stargard", "Gniezno", "Ostrowiec Świętokrzyski", "Siemianowice Śląskie", "Głogów", "Pabianice", "Leszno",
    "Żory", "Zamość", "Pruszków", "Łomża", "Ełk", "Tomaszów Mazowiecki", "Chełm", "Mielec", "Kędzierzyn-Koźle",
    "Przemyśl", "Stalowa Wola", "Tczew", "Biała Podlaska", "Bełchatów", "Świdnica", "Będzin", "Zgierz", "Piekary Śląskie",
    "Racibórz", "Legionowo", "Ostrołęka", "Świętochłowice", "Wejherowo", "Zawiercie", "Starachowice", "Skierniewice",
    "Szczebrzeszyn", "Żyrardów", "Łańcut", "Zakopane", "Sandomierz", "Kazimierz Dolny", "Żywiec", "Ciechanów"};
const char* const kStreets[] = {"Długa", "Krótka", "Polna", "Leśna", "Słoneczna", "Ogrodowa", "Lipowa", "Łąkowa",
                                "Kwiatowa", "Szkolna", "Kościelna", "Sportowa", "Źródlana", "Różana", "Brzozowa",
                                "Mickiewicza", "Kościuszki", "Piłsudskiego", "Słowackiego", "Żeromskiego",
                                "Sienkiewicza", "Jana Pawła II", "Kopernika", "Chopina", "Wyszyńskiego",
                                "3 Maja", "Armii Krajowej", "Grunwaldzka", "Wolności", "Zwycięstwa"};
const char* const kFirmWords[] = {"Budmex", "Transpol", "Agromet", "Elektrobud", "Instal", "Drewpol", "Metalplast",
                                  "Hydrotech", "Mlekpol", "Piekarnia Złoty Kłos", "Hurtownia Żak", "Auto-Serwis",
                                  "Biuro Rachunkowe Lipa", "Zakład Energetyczny", "Przychodnia Zdrowie",
                                  "Kancelaria Notarialna", "Drukarnia Orzeł", "Hotel Pod Różą", "Stolarnia Dąb",
                                  "Pralnia Śnieżka", "Zakład Usług Leśnych", "Centrum Szkoleniowe Wiedza",
                                  "Przedsiębiorstwo Komunikacji", "Spółdzielnia Mieszkaniowa Jutrzenka"};
// The empty form lets RandomFirmName leave a name without a legal form and without a trailing
// space.
const char* const kFirmForms[] = {"sp. z o.o.", "S.A.", "s.c.", "sp.j.", "", "P.P.H.U.", "sp.k."};
const char* const kJobTitles[] = {"specjalista ds. zaopatrzenia", "kierownik działu sprzedaży", "księgowa",
                                  "przedstawiciel handlowy", "kierowca", "inżynier budowy", "informatyk",
                                  "specjalista ds. kadr i płac", "dyrektor", "magazynier", "technik serwisu",
                                  "referent"};
const char* const kPurposes[] = {"Szkolenie okresowe BHP", "Spotkanie z kontrahentem", "Targi branżowe",
                                 "Odbiór towaru", "Serwis urządzeń u klienta", "Kontrola oddziału",
                                 "Podpisanie umowy", "Konferencja naukowa", "Audyt wewnętrzny",
                                 "Przegląd budowy", "Rozmowy handlowe", "Egzamin kwalifikacyjny"};
const char* const kTransports[] = {"pociąg", "samochód służbowy", "autobus", "samochód prywatny", "samolot",
                                   "pociąg IC", "komunikacja miejska"};
const char* const kTitles[] = {"czynsz za lokal biurowy", "zapłata za fakturę", "składki ZUS", "podatek VAT",
                               "zaliczka na podatek dochodowy", "opłata za energię elektryczną", "wynagrodzenie",
                               "zwrot kosztów podróży", "zaliczka na delegację", "prenumerata", "usługi telekomunikacyjne",
                               "materiały biurowe", "najem samochodu", "opłata pocztowa", "szkolenie pracowników"};

// N is deduced from the array, so a list can grow or shrink without touching its callers. Each
// pick consumes one number of the stream, and the literal is read as UTF-8, which the Polish
// letters need.
template <size_t N>
QString Pick(SampleRandom& random, const char* const (&list)[N])
{
    return QString::fromUtf8(list[random.Below(int(N))]);
}

// Multiplies each digit by its weight in order and adds the products; digits must hold at least as
// many characters as there are weights, each '0'..'9'. For "123" with weights {1, 3, 7} the sum is
// 1 + 6 + 21 = 28.
int WeightedSum(const QString& digits, std::initializer_list<int> weights)
{
    int sum = 0;
    int k = 0;
    for (int w : weights)
        sum += w * (digits[k++].unicode() - '0');
    return sum;
}
}  // namespace

// Each call advances the state by a fixed step and scrambles the result, so the sequence depends
// only on the seed and on how many calls were made before.
quint64 SampleRandom::Next()
{
    // splitmix64: small, fast and the same everywhere.
    quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A bound of 1 or less gives 0 without drawing, so such calls leave the stream where it was;
// otherwise the number is reduced modulo bound.
int SampleRandom::Below(int bound) { return bound <= 1 ? 0 : int(Next() % quint64(bound)); }
// Inclusive at both ends: Between(1, 9) is 1 plus Below(9), giving 1..9.
int SampleRandom::Between(int low, int high) { return low + Below(high - low + 1); }
// True for percent of the 100 values of Below(100): Chance(0) is never true and Chance(100) is
// always true.
bool SampleRandom::Chance(int percent) { return Below(100) < percent; }

// One number is drawn per digit, so leading zeros occur and the text has exactly count characters,
// none for a count of 0.
QString SampleRandom::Digits(int count)
{
    QString text;
    text.reserve(count);
    for (int k = 0; k < count; ++k)
        text += QChar('0' + Below(10));
    return text;
}

// The sex is drawn first and decides both the first-name list and the surname column, so a woman
// gets the female form, as Kowalska for Kowalski.
SamplePerson RandomPerson(SampleRandom& random)
{
    SamplePerson person;
    person.female = random.Chance(50);
    person.firstName = person.female ? Pick(random, kFemaleNames) : Pick(random, kMaleNames);
    person.surname = QString::fromUtf8(kSurnames[random.Below(int(std::size(kSurnames)))][person.female ? 1 : 0]);
    return person;
}

// About 40% of names get a city after the firm word, and the legal form follows after a space
// unless the empty form is drawn: "Instal Opole sp.j." or just "Instal".
QString RandomFirmName(SampleRandom& random)
{
    QString name = Pick(random, kFirmWords);
    if (random.Chance(40))
        name += " " + Pick(random, kCities);
    const QString form = Pick(random, kFirmForms);
    return form.isEmpty() ? name : name + " " + form;
}

// Gives for example "ul. Lipowa 12", and in about 35% of cases a flat number as in "ul. Lipowa
// 12/5".
QString RandomStreet(SampleRandom& random)
{
    QString street = "ul. " + Pick(random, kStreets) + " " + QString::number(random.Between(1, 180));
    if (random.Chance(35))
        street += "/" + QString::number(random.Between(1, 60));
    return street;
}

QString RandomCity(SampleRandom& random) { return Pick(random, kCities); }
// A non-negative index wraps around the list, so CityCount() gives the first city again; no random
// number is drawn.
QString CityByIndex(int index) { return QString::fromUtf8(kCities[index % int(std::size(kCities))]); }
int CityCount() { return int(std::size(kCities)); }
QString RandomJobTitle(SampleRandom& random) { return Pick(random, kJobTitles); }
QString RandomTripPurpose(SampleRandom& random) { return Pick(random, kPurposes); }
QString RandomTransport(SampleRandom& random) { return Pick(random, kTransports); }
QString RandomDocumentTitle(SampleRandom& random) { return Pick(random, kTitles); }

// Pads to five digits and puts a dash after the second: 1234 becomes "01234" and then "01-234".
QString PostalCodeText(int number)
{
    const QString digits = QString::number(number).rightJustified(5, '0');
    return digits.left(2) + "-" + digits.mid(2);
}

QString RandomNip(SampleRandom& random)
{
    for (;;) {
        // The first digit is 1..9, so the number never starts with zero.
        const QString digits = QString::number(random.Between(1, 9)) + random.Digits(8);
        // The check digit is the weighted sum of the nine digits modulo 11. For "100000000" the
        // sum is 6, giving "1000000006".
        const int check = WeightedSum(digits, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
        // A remainder of 10 cannot be one digit, so the whole number is drawn again: "123456789"
        // sums to 230, which is 10 modulo 11, and is thrown away.
        if (check == 10)
            continue;
        const QString nip = digits + QString::number(check);
        // Grouped 3-3-2-2, so "1000000006" is returned as "100-000-00-06".
        return nip.left(3) + "-" + nip.mid(3, 3) + "-" + nip.mid(6, 2) + "-" + nip.mid(8);
    }
}

// Nine digits without grouping: the weighted sum of eight random digits modulo 11, with 10 turned
// into 0 by the final modulo 10. For "12345678" the sum is 192 and 192 % 11 = 5, giving
// "123456785".
QString RandomRegon(SampleRandom& random)
{
    const QString digits = random.Digits(8);
    const int check = WeightedSum(digits, {8, 9, 2, 3, 4, 5, 6, 7}) % 11 % 10;
    return digits + QString::number(check);
}

QString RandomPesel(SampleRandom& random, bool female)
{
    // Days stop at 28 so every month gives a real date; the last two digits of the year and the
    // month are written as they are.
    const int year = random.Between(1955, 1999);
    const QString date = QString::number(year % 100).rightJustified(2, '0') +
                         QString::number(random.Between(1, 12)).rightJustified(2, '0') +
                         QString::number(random.Between(1, 28)).rightJustified(2, '0');
    // The tenth digit is even (0..8) for women and odd (1..9) for men.
    const int sex = random.Below(5) * 2 + (female ? 0 : 1);
    const QString digits = date + random.Digits(3) + QString::number(sex);
    // The check digit brings the weighted sum up to a multiple of 10: for "8001010001" the sum is
    // 23, so the check is 7 and the number "80010100017".
    const int check = (10 - WeightedSum(digits, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3}) % 10) % 10;
    return digits + QString::number(check);
}

QString RandomAccount(SampleRandom& random, const QString& sortNumber)
{
    // The bank's sort number and 16 random digits go to MakeIban as one dash-joined text; only the
    // digits of its result are kept and regrouped from the right.
    return GroupDigitsFromRight(DigitsOf(MakeIban(sortNumber + "-" + random.Digits(16), false)));
}
