#pragma once
#include "printing/PageGeometry.h"

#include <QList>
#include <QString>

struct TDane;

// The A4 address page of a window envelope: the sheet is folded for the envelope type, and the
// addressee is printed where the sheet's top panel shows through the window. Lengths in tenths of a
// millimetre, converted with the job's resolution.

struct EnvelopeType {
    int code;          // the type code passed around (0 C4, 1 C5, 2 B4, 3 B5, 4 DL)
    QString entry;     // the list entry, in mark-up
    int panelHeight;   // the sheet's top panel, tenths of a millimetre
    QList<int> positions;  // the window positions the type allows
};
// The five entries of the envelope-type lists, in list order.
const QList<EnvelopeType>& EnvelopeTypes();
inline constexpr int kDefaultEnvelopeEntry = 3;  // "zginana na pół ... B5"
// The type of a code; the B5 entry for an unknown code.
const EnvelopeType& EnvelopeTypeOfCode(int code);

// The six window buttons: 0 "lewe górne", 1 "lewe środek", 2 "lewe dolne", 3 "prawe górne",
// 4 "prawe środek", 5 "prawe dolne".
const QStringList& WindowButtonCaptions();
bool WindowButtonEnabled(int typeCode, int button);
// The window position from the checked button (a disabled button keeps its check mark, so the
// position may differ from it): C4/B4 0 or 3; C5/B5 1, 2, 4 or 5; DL 2 or 5.
int WindowPositionOf(int typeCode, int checkedButton);

inline constexpr int kWindowWidth = 900;   // 90 x 46 mm
inline constexpr int kWindowHeight = 460;
inline constexpr int kWindowMargin = 100;
inline constexpr int kOutlineGap = 30;
inline constexpr int kOutlineCorner = 20;

// The rectangles of one address page in drawing coordinates (an empty intersection is 0,0,0,0).
// The sheet's panel starts at the paper's corner, not at the printable area's.
struct AddressPageLayout {
    PixelRect panel;    // clipped to the printable area
    PixelRect window;   // unclipped
    PixelRect address;  // the window within the panel
    PixelRect outline;  // the dashed frame around the address
    PixelRect side;     // beside the window, for the side text
    int letterTop = 0;  // where the letter starts
};
AddressPageLayout ComputeAddressPageLayout(const PageGeometry& g, int typeCode, int position);

// One address page: the addressee in the window (OkienkoFont), the optional side text beside it,
// the letter below, on A4 in portrait whatever the printer was set to. True when the job started
// and ended (a preview too); a cancelled printer choice raises "Przerwano drukowanie.".
bool PrintAddressPage(int typeCode, int position, const QString& addressMarkup, const QString& letter,
                      const QString& sideText, const QString& titleNote, bool outline);
// The same for a person: the address block (empty without one) under the note, the letter's lines
// joined ("_" at a line's start indents it).
bool PrintAddressPageForPerson(int typeCode, int position, const TDane* addressee, bool outline,
                               const QString& note, const QString& sideText, const QString& letter);

// The letter's placeholders "[U…]"/"#U…" (the user's data) and "[K…]"/"#K…" (the addressee's) in
// any letter case, longer names first so "#UMIASTOW" is never the city followed by "W"; then the
// standard placeholders and the mark-up conversion. Without a record its placeholders stay.
void ExpandPersonPlaceholders(const TDane* user, const TDane* addressee, QString& text);
// The placeholder names and their fields.
QStringList PersonPlaceholderNames();

// The wizard's letter: placeholders expanded, a line break after "<br>" or "<hr>" dropped.
QString PrepareLetter(const TDane* user, const TDane* addressee, const QString& letter);
// The letter typed when nothing was remembered.
QString DefaultLetter();
