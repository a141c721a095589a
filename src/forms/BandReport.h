#pragma once
#include "forms/BoxField.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
struct PageGeometry;

// A small banded report of our own: a sheet with margins, one detail band repeated for each record
// that prints, the band holding components at fixed positions (labels, memos, rotated labels,
// shapes, character-box fields). A report form is data: its components; the program decides per
// record whether it prints, fills the band's components for it, and prints the report through the
// print job (printer, PDF or preview).
//
// Lengths are tenths of a millimetre. The sheet and its margins are measured from the paper's
// corner; components from the band's top-left corner.

enum class BandItemKind {
    Label,         // one line of text from (left, top); width 0 sizes it to its text
    Memo,          // text wrapped inside left, top, width, height
    RotatedLabel,  // one line reading upwards; its box is left, top, width, height (height 0: the text's length)
    Rectangle,
    Line,          // from (left, top) to (left + width, top + height)
    Ellipse,       // inside left, top, width, height
    BoxField,      // a row of character boxes (BoxField.h) in left, top, width, height
};

struct BandItem {
    BandItemKind kind = BandItemKind::Label;
    QString name;          // the component's name: fill callbacks and recolouring find it by name
    QStringList tags;      // free marks of the form ("data": a label holding data, not a caption)
    int left = 0, top = 0, width = 0, height = 0;
    bool enabled = true;   // a disabled component is not printed

    // Texts (labels, memos, rotated labels, box fields).
    QString text;
    QFont font;
    QColor fontColour = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;  // inside the width (along the length for rotated labels)

    // The inside of shapes and the background of texts and box fields; Qt::transparent fills nothing.
    QColor fill = Qt::transparent;
    // The outline of shapes.
    QColor pen = Qt::black;
    int penWidth = 0;      // tenths of a millimetre; 0 is the thinnest line of the device
    Qt::PenStyle penStyle = Qt::SolidLine;

    // Box fields: the component's properties of BoxField.h (its text is `text`).
    int boxes = 1;
    QString mask;
    TzunOpcjePolaNaWplacie options = 0;
    QColor boxColour = QColor(255, 128, 128);  // lines, ticks and hints ("KolorCzerwony")
    bool ordinary = false;                     // the text as one running line
};

// Shorthands for building forms as data.
BandItem BandLabel(const QString& name, int left, int top, const QString& text, const QFont& font,
                   const QColor& colour = Qt::black);
BandItem BandMemo(const QString& name, int left, int top, int width, int height, const QString& text,
                  const QFont& font, const QColor& colour = Qt::black);
BandItem BandRotatedLabel(const QString& name, int left, int top, const QString& text, const QFont& font,
                          const QColor& colour = Qt::black);
BandItem BandRectangle(const QString& name, int left, int top, int width, int height, const QColor& fill,
                       const QColor& pen = Qt::black, Qt::PenStyle style = Qt::SolidLine);
BandItem BandLine(const QString& name, int x1, int y1, int x2, int y2, const QColor& pen = Qt::black,
                  int penWidth = 0, Qt::PenStyle style = Qt::SolidLine);
BandItem BandEllipse(const QString& name, int left, int top, int width, int height, const QColor& fill,
                     const QColor& pen = Qt::black, Qt::PenStyle style = Qt::SolidLine);
BandItem BandBoxField(const QString& name, int left, int top, int width, int height, int boxes,
                      const QString& mask, TzunOpcjePolaNaWplacie options, bool ordinary = false);

// The components of one band; lookups by name.
class Band {
public:
    QList<BandItem> items;

    BandItem* Find(const QString& name);  // nullptr when the band has no such component
    // The component of that name; a form that lacks it is a programming error and raises.
    BandItem& Item(const QString& name);
    void SetText(const QString& name, const QString& text) { Item(name).text = text; }
    void SetEnabled(const QString& name, bool enabled) { Item(name).enabled = enabled; }
};

// The recolouring of a drawn form in the bank-form colours, applied to every component of a band:
//   labels, memos, rotated labels: font colour := lines, a non-white background := background
//     (a memo then takes the fill font when memoFont is set);
//   box fields: font := fill font, box colour := boxColour; those in textInLines write in lines;
//   shapes: a non-white fill := background, pen := lines.
// Components named in keep, and texts carrying a tag of keepTags, keep their colours.
struct Recolouring {
    QColor lines;
    QColor background;
    QFont fillFont;
    QColor fillColour = Qt::black;
    QColor boxColour;                 // usually lines or background
    bool memoFont = false;            // memos take the fill font
    QStringList keep;                 // component names left as they are
    QStringList keepTags;             // texts tagged so keep their font colour
    QStringList textInLines;          // box fields whose text is written in the lines colour
};
void Recolour(Band& band, const Recolouring& recolouring);

struct BandReport {
    QString title;                    // the print job's title
    int paperWidth = 2100, paperHeight = 2970;  // the sheet as the report stands: wider than tall is landscape
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int bandHeight = 0;               // bands stack from the top margin; one that does not fit starts a page
    Band band;                        // the detail band as the form describes it
    int recordCount = 0;
    // Whether record r prints (all do without it).
    std::function<bool(int record)> printRecord;
    // Fills a copy of the band for record r before it prints.
    std::function<void(int record, Band& band)> fillBand;
};

bool IsLandscape(const BandReport& report);
// The records of the report that print, in order.
QList<int> PrintedRecords(const BandReport& report);

// Prints the report as one job of the print engine. False, with nothing printed, when no record
// prints; a cancelled printer choice raises "Przerwano drukowanie."; an error while drawing abandons
// the job, shows "Nie udało sie wydrukować!" with the error's text and gives false. True once the
// job went out (printer, PDF) or was shown (preview, see PreviewMode).
bool PrintBandReport(const BandReport& report);

// Draws one band with its top-left corner at (left, top) tenths of a millimetre from the paper's
// corner, on a painter whose origin is the paper's corner, in the units of geometry.
void DrawBand(QPainter& painter, const PageGeometry& geometry, const Band& band, int left, int top);
