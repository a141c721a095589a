#pragma once
#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

// A row of character boxes of a bank or social-insurance form: one character per box, boxes
// separated by ticks or lines chosen by a mask, hints in empty boxes ("zł", "gr") and the decimal
// comma between złote and grosze. The same routine draws on the printer, a report page or a preview.

// Drawing options, bits 0-6 of the stored option byte.
enum TzunOpcjaPolaNaWplacie : unsigned {
    opwBialyPrzecinek = 1u << 0,        // the decimal comma written in white
    opwKwadraciki = 1u << 1,            // short ticks between boxes
    opwSkrajneKrawedzie = 1u << 2,      // first and last box without a mask letter take "L" and "J"
    opwKratkiMiedzyLiterami = 1u << 3,  // full lines at both edges of every box
    opwLinieDolne = 1u << 4,            // a line along the bottom of every box
    opwLinieGorne = 1u << 5,            // a line along the top of every box
    opwWielkieLitery = 1u << 6,         // the text upper-cased
};
using TzunOpcjePolaNaWplacie = unsigned;

// The properties of one field as the report component publishes them.
struct BoxFieldProperties {
    int IloscPol = 8;
    QString Tekst = QStringLiteral("12345678");
    QString Maska;
    TzunOpcjePolaNaWplacie Opcje = opwKwadraciki | opwSkrajneKrawedzie | opwWielkieLitery;
    QColor KolorCzerwony = QColor(255, 128, 128);
    QColor Color = Qt::white;
    bool Transparent = true;
    bool Zwyczajne = false;
};

// The mask letter of box i (upper case) by the field's rules; "_" outside the field.
QChar BoxMaskLetter(const QString& mask, int i, int boxCount, TzunOpcjePolaNaWplacie options);

// The text as boxes show it: upper-cased character by character, so that no letter turns into two
// ("ß" stays one box); plain characters otherwise.
QString UpperCaseForBoxes(const QString& text);

// Draws the field in rect (device units). boxWidth is one box's width in device units; scale
// multiplies the hint font and the tick width (1 on paper, the zoom on screen). font may be null
// (the painter's font stays). Upper-cases when options ask or upperCaseAll is set (the program's
// option "CzerwoneWielkieLitery").
void DrawBoxField(QPainter& painter, const QRect& rect, const QFont* font, bool ordinary, bool transparent,
                  TzunOpcjePolaNaWplacie options, const QString& mask, const QString& text, const QColor& lineColour,
                  const QColor& fillColour, int boxCount, double scale, double boxWidth, bool upperCaseAll);

// A field 5.5 mm tall from left to right (tenths of a millimetre, drawing coordinates of the job)
// on the print job's canvas, filled white, the program's upper-case option applied.
void DrawBoxFieldAt(int left, int top, int right, TzunOpcjePolaNaWplacie options, const QColor& lineColour,
                    bool ordinary, const QFont& font, int boxCount, const QString& mask, const QString& text);
