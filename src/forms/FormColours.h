#pragma once
#include "forms/BandReport.h"

#include <QColor>
#include <QStringList>

struct TDane;

// The colours and fonts of the forms the program draws on plain paper, from the print settings:
// background "CzerwoneTlo", lines "Czerwonelinie", the fill font and the caption font.
QColor ColourOfColorRef(int colorRef);  // a stored colour (0x00BBGGRR)
QColor FormBackgroundColour();
QColor FormLinesColour();

// The recolouring of the graphical transfer and tax forms: texts in the lines colour (memos in the
// fill font), box fields in the fill font with boxes in the background colour, coloured fills in
// the background colour, pens in the lines colour; the components named in keep stay as drawn.
Recolouring GraphicalFormRecolouring(const QStringList& keep);

// The two rows of a payer or recipient block on the graphical forms: name and address line when
// each is shorter than 50 characters; otherwise "name, address line" cut into characters 1-50 and
// 51-100 (splitAtBlank: split as a title is, at the last blank). tooLong: the joined text had more
// than 100 characters, so some of it is not printed.
struct PartyRows {
    QString first, second;
    bool tooLong = false;
};
PartyRows PartyRowsOf(const TDane& person, bool splitAtBlank);
// The message shown when a block was cut: for the recipient ("ODBIORCA") or the payer ("ZLECENIODAWCA").
QString PartyCutMessage(bool recipient);
