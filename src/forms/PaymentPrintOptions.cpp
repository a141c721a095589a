#include "forms/PaymentPrintOptions.h"

#include "printing/PrintSettings.h"
#include "printing/PrintSettingsStore.h"

#include <cmath>

const QList<PaymentOptionSwitch>& PaymentOptionSwitches()
{
    using S = PrintSettings;
    static const QList<PaymentOptionSwitch> switches{
        {"cbEliksir",
         "drukuj jak do wpłat na elixir (tylko odcinki A i B) dotyczy wyłącznie wariantu uproszczonego na czystej "
         "kartce papieru",
         "Elixir", &S::elixir},
        {"cbZusLogo", "na oryginalnych drukach ZUS drukuj duże logo ZUS w tle", "ZusLogo", &S::zusLogo},
        {"cbWielkieLitery", "wypełniaj kratki tylko WIELKIMI LITERAMI", "CzerwoneWielkieLitery", &S::redCapitals},
        {"cbDopasujKratki", "dopasuj ilość kratek w wierszu do ilości danych", "Inteligentny", &S::smartFields},
        {"cbNIPwNazwieZleceniodawcy", "drukuj numer NIP w nazwie zleceniodawcy przelewu", "DrukujNIPzleceniodawcy",
         &S::printPayerNip},
        {"cbNIPwNazwieOdbiorcy", "drukuj numer NIP w nazwie odbiorcy przelewu", "DrukujNIPodbiorcy",
         &S::printPayeeNip},
        {"cbKontoPoStaremuDzielone",
         "drukuj numer konta po staremu - osobno numer rozliczeniowy, osobno numer konta. NIE ZALECANE, niezgodne "
         "z normą.",
         "KontoPoStaremuDzielone", &S::accountOldSplit},
        {"cbFormularzeDomyslnie", "domyślnie drukuj na formularzach", "FormularzeDomyslnie", &S::formsByDefault},
        {"cbPrzelewSlownieBezGroszy", "na druku wpłaty kwota słownie bez groszy", "PrzelewSlownieBezGroszy",
         &S::amountWordsNoGrosze},
        {"cbIBANciurkiem", "numery kont drukuj <b>ciurkiem</b><br>nie zalecane", "IBANciurkiem", &S::ibanContinuous},
        {"cbIBANdzielonyCo4", "numery <b>IBAN dziel co 4 cyfry</b><br>opcja zalecana wg PN-ISO 13616",
         "IBANdzielonyCo4", &S::ibanGroupsOf4},
        {"cbDrukujPolaNaSile",
         "przesuń pola do obszaru, gdzie drukarka nie może drukować<br>zalecane! górna linia formularza w poziomie "
         "z reguły nie może być drukowana",
         "DrukujPolaNaSile", &S::forceFields},
        {"cbDrukujX", "drukuj znacznik X na formularzach (nie zalecane, to pole dla banku)", "DrukujX", &S::printX},
        {"cbDRukujZnaczniki", "drukuj znaczniki pozycjonujące w rogach formularza (zalecane!)", "DrukujZnaczniki",
         &S::printMarks},
        {"cbZnacznikiTylkoDlaBanku", "tylko na odcinkach dla banku (zalecane!)", "ZnacznikiTylkoDlaBanku",
         &S::marksOnlyForBank},
    };
    return switches;
}

const PaymentOptionSwitch* FindPaymentOptionSwitch(const QString& key)
{
    for (const PaymentOptionSwitch& s : PaymentOptionSwitches())
        if (key.compare(QString::fromUtf8(s.key), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool SetPaymentPrintOption(const QString& assignment, QString& error)
{
    const qsizetype eq = assignment.indexOf('=');
    const QString key = assignment.left(eq);
    const QString value = eq < 0 ? QString() : assignment.mid(eq + 1).toLower();
    const PaymentOptionSwitch* s = FindPaymentOptionSwitch(key);
    if (!s) {
        error = "Nieznana opcja wydruku: " + key;
        return false;
    }
    if (value != "on" && value != "off") {
        error = "Opcja " + key + " przyjmuje wartość on albo off";
        return false;
    }
    CurrentPrintSettings().*(s->field) = value == "on";
    return true;
}

const QList<SectionOffsetField>& SectionOffsetFields()
{
    static const QList<SectionOffsetField> fields{
        {"ogólne skrócone", "pelny górny", "PrzesunieciePN.PG", "przesPN_PGx", "przesPN_PGy"},
        {"ogólne skrócone", "pelny dolny", "PrzesunieciePN.PD", "przesPN_PDx", "przesPN_PDy"},
        {"ogólne skrócone", "skrócony górny", "PrzesunieciePN.LG", "przesPN_LGx", "przesPN_LGy"},
        {"ogólne skrócone", "skrócony dolny", "PrzesunieciePN.LD", "przesPN_LDx", "przesPN_LDy"},
        {"ogólne pełne", "lewy górny", "Przesuniecie.LG", "przes_LGx", "przes_LGy"},
        {"ogólne pełne", "lewy dolny", "Przesuniecie.LD", "przes_LDx", "przes_LDy"},
        {"ogólne pełne", "prawy górny", "Przesuniecie.PG", "przes_PGx", "przes_PGy"},
        {"ogólne pełne", "prawy dolny", "Przesuniecie.PD", "przes_PDx", "przes_PDy"},
        {"samokopiujące", "odcinek", "PrzesuniecieSkladanka", "przesSkladankaX", "przesSkladankaY"},
        {"ZUS", "górny", "PrzesuniecieZUS.PG", "przesZUS_PGx", "przesZUS_PGy"},
        {"ZUS", "dolny", "PrzesuniecieZUS.PD", "przesZUS_PDx", "przesZUS_PDy"},
        {"Podatki", "lewy górny", "PrzesuniecieWPpodatki.LG", "przesWP_LGx", "przesWP_LGy"},
        {"Podatki", "lewy dolny", "PrzesuniecieWPpodatki.LD", "przesWP_LDx", "przesWP_LDy"},
        {"Podatki", "prawy górny", "PrzesuniecieWPpodatki.PG", "przesWP_PGx", "przesWP_PGy"},
        {"Podatki", "prawy dolny", "PrzesuniecieWPpodatki.PD", "przesWP_PDx", "przesWP_PDy"},
        {"Podatki skrócone", "górny", "PrzesunieciePodSkr.PG", "przesPodSkr_PGx", "przesPodSkr_PGy"},
        {"Podatki skrócone", "dolny", "PrzesunieciePodSkr.PD", "przesPodSkr_PDx", "przesPodSkr_PDy"},
    };
    return fields;
}

int OffsetTenthsOfMm(double mm)
{
    const double clamped = std::clamp(mm, -kMaxOffsetMm, kMaxOffsetMm);
    return int(std::lround(clamped * 10.0));
}

void SetSectionOffset(const QString& stem, int xTenths, int yTenths)
{
    PrintSettings& s = CurrentPrintSettings();
    if (stem == "PrzesuniecieSkladanka") {
        s.continuousOffsetX = xTenths;
        s.continuousOffsetY = yTenths;
        return;
    }
    for (auto& entry : s.cornerOffsets)
        if (entry.first == stem)
            entry.second = QPoint(xTenths, yTenths);
}

PaymentOptionsValues ReadPaymentOptions()
{
    const PrintSettings& s = CurrentPrintSettings();
    PaymentOptionsValues v;
    for (const PaymentOptionSwitch& sw : PaymentOptionSwitches())
        v.switches << s.*(sw.field);
    const RoleFont& fill = s.Font(FontRole::CzerwoneDruki);
    const RoleFont& caption = s.Font(FontRole::CzerwoneDrukiOpis);
    v.fillFace = fill.font.family();
    v.fillSize = fill.font.pointSize();
    v.captionFace = caption.font.family();
    v.captionSize = caption.font.pointSize();
    for (const SectionOffsetField& f : SectionOffsetFields()) {
        const QString stem = QString::fromUtf8(f.stem);
        const QPoint p = stem == "PrzesuniecieSkladanka" ? QPoint(s.continuousOffsetX, s.continuousOffsetY)
                                                         : CornerOffset(stem);
        v.offsetsXmm << p.x() / 10.0;
        v.offsetsYmm << p.y() / 10.0;
    }
    return v;
}

void ApplyPaymentOptions(const PaymentOptionsValues& v)
{
    PrintSettings& s = CurrentPrintSettings();
    const QList<PaymentOptionSwitch>& switches = PaymentOptionSwitches();
    for (int i = 0; i < switches.size() && i < v.switches.size(); ++i)
        s.*(switches[i].field) = v.switches[i];
    RoleFont& fill = s.Font(FontRole::CzerwoneDruki);
    RoleFont& caption = s.Font(FontRole::CzerwoneDrukiOpis);
    if (!v.fillFace.isEmpty())
        fill.font.setFamily(v.fillFace);
    fill.font.setPointSize(std::clamp(v.fillSize, kFillSizeMin, kFillSizeMax));
    fill.color = Qt::black;
    if (!v.captionFace.isEmpty())
        caption.font.setFamily(v.captionFace);
    caption.font.setPointSize(std::clamp(v.captionSize, kCaptionSizeMin, kCaptionSizeMax));
    caption.color = Qt::red;
    const QList<SectionOffsetField>& fields = SectionOffsetFields();
    for (int i = 0; i < fields.size() && i < v.offsetsXmm.size() && i < v.offsetsYmm.size(); ++i)
        SetSectionOffset(QString::fromUtf8(fields[i].stem), OffsetTenthsOfMm(v.offsetsXmm[i]),
                         OffsetTenthsOfMm(v.offsetsYmm[i]));
    SavePrintSettings();
}
