#include "forms/FormColours.h"

#include "forms/FormTexts.h"
#include "persons/TDane.h"
#include "printing/PrintSettings.h"

QColor ColourOfColorRef(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
QColor FormBackgroundColour() { return ColourOfColorRef(CurrentPrintSettings().redBackground); }
QColor FormLinesColour() { return ColourOfColorRef(CurrentPrintSettings().redLines); }

Recolouring GraphicalFormRecolouring(const QStringList& keep)
{
    const RoleFont& fill = RoleFontOf(FontRole::CzerwoneDruki);
    Recolouring r;
    r.lines = FormLinesColour();
    r.background = FormBackgroundColour();
    r.fillFont = fill.font;
    r.fillColour = fill.color;
    r.boxColour = r.background;
    r.memoFont = true;
    r.keep = keep;
    return r;
}

PartyRows PartyRowsOf(const TDane& person, bool splitAtBlank)
{
    const QString address = FormAddressLine(person);
    if (person.Nazwa.size() < 50 && address.size() < 50)
        return {person.Nazwa, address, false};
    const QString joined = address.isEmpty() ? person.Nazwa : person.Nazwa + ", " + address;
    PartyRows rows;
    if (splitAtBlank) {
        const TitleLines lines = SplitFormTitle(joined);
        rows.first = lines.first;
        rows.second = lines.second;
    } else {
        rows.first = joined.left(50);
        rows.second = joined.mid(50, 50);
    }
    rows.tooLong = joined.size() > 100;
    return rows;
}

QString PartyCutMessage(bool recipient) { return NewFormsLimitMessage(recipient ? "ODBIORCA" : "ZLECENIODAWCA"); }
