/*
 * Prints tables described by a TableDocument: a title and two upper blocks, rows of '|'-separated
 * cells, lower blocks, a closing note and signature columns, with a page header and footer.
 * SizeColumns converts each row's mark-up in place and fixes the column widths for the content
 * width. LayOutTableDocument then lays out and draws one row at a time, breaking to a new page
 * when the next row would pass the content bottom. The Print functions wrap the layout in a job
 * that is abandoned if layout throws. ComputeTableLayout gives widths and heights without drawing.
 */
#include "printing/TableDocument.h"

#include "platform/Messages.h"
#include "printing/MarkupConverter.h"
#include "printing/MarkupPrinter.h"
#include "printing/PageDecorations.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/RichTextRenderer.h"
#include "text/Money.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {
struct Roles {
    FontRole text, caption, title;
};

Roles RolesOfJob()
{
    // Invoice-mode jobs use the invoice font roles for text, caption and title.
    if (InvoiceMode())
        return {FontRole::FakturaText, FontRole::FakturaOpis, FontRole::FakturaTitle};
    return {FontRole::Text, FontRole::Opis, FontRole::Title};
}

void SetRoleFont(Canvas& canvas, FontRole role)
{
    const RoleFont& f = RoleFontOf(role);
    canvas.font = f.font;
    canvas.fontColor = f.color;
}

FontRole RowRole(const TableDocument& doc, int row, int rowCount, const Roles& roles)
{
    // A single row can satisfy both flags; either one puts it in the caption font.
    if ((row == 0 && doc.HeaderRowInCaptionFont) || (row == rowCount - 1 && doc.LastRowInCaptionFont))
        return roles.caption;
    return roles.text;
}

// An empty block stays empty, so callers can test isEmpty after prefixing, and no lone font tag is
// printed.
QString Prefixed(const QString& block, const char* tag) { return block.isEmpty() ? block : tag + block; }

// The content rectangle narrowed by the page header and footer.
struct PageFrame {
    PixelRect content;
    PixelRect header;
    PixelRect footer;
};

// The header and footer are measured at the full content width in the job canvas's current font.
// Each takes its height plus a TenthsToPixelsY(20) gap out of the content area.
PageFrame MakeFrame(const QString& header, const QString& footer)
{
    PageFrame frame;
    frame.content = CurrentGeometry().content;
    Canvas& canvas = JobCanvas();
    if (!header.isEmpty()) {
        const int h = RichTextRenderer::Measure(canvas, header, frame.content).height;
        frame.header = {frame.content.left, frame.content.top, frame.content.right, frame.content.top + h};
        frame.content.top = frame.content.top + h + TenthsToPixelsY(20);
    }
    if (!footer.isEmpty()) {
        const int h = RichTextRenderer::Measure(canvas, footer, frame.content).height;
        const int top = frame.content.bottom - h - TenthsToPixelsY(20);
        frame.footer = {frame.content.left, top, frame.content.right, top + h};
        frame.content.bottom = top;
    }
    return frame;
}

void DrawPageDecorations(const TableDocument& doc, const PageFrame& frame, const QString& header,
                         const QString& footer, int page)
{
    DrawIdentificationLine();
    Canvas& canvas = JobCanvas();
    SetRoleFont(canvas, FontRole::Text);
    // The page number appears from page 2 on. The header is drawn only on page 1, and only with
    // LetterheadOnFirstPage, while MakeFrame reserves its space on every page.
    if (page > 1)
        DrawPageNumber(page);
    if (page == 1 && doc.LetterheadOnFirstPage && !header.isEmpty())
        RichTextRenderer::Draw(canvas, header, frame.header);
    if (!footer.isEmpty())
        RichTextRenderer::Draw(canvas, footer, frame.footer);
}

// The cell borders: one device pixel. A printer or PDF page is drawn in its own pixels, where a
// cosmetic pen of one pixel is the same line, which the PDF writer puts down as a stroke; a pen
// with a width is turned by Qt into an outline of every segment and filled, which cost a fifth of
// a long table's printing. Preview pages are scaled when shown, so there the pen keeps its width.
// Draws a row's cell edges with each line once: an edge two neighbouring cells share is one line,
// and the edges along one horizontal run join into one line, so the page says far less.
void DrawEdgesOnce(QPainter& painter, std::vector<QLine>& edges)
{
    // Horizontal edges sort first, by y then x. Vertical edges follow, by x then y, so shared or
    // adjoining edges end up next to each other.
    std::sort(edges.begin(), edges.end(), [](const QLine& a, const QLine& b) {
        const bool aFlat = a.y1() == a.y2(), bFlat = b.y1() == b.y2();
        if (aFlat != bFlat)
            return aFlat;
        return aFlat ? std::make_tuple(a.y1(), a.x1(), a.x2()) < std::make_tuple(b.y1(), b.x1(), b.x2())
                     : std::make_tuple(a.x1(), a.y1(), a.y2()) < std::make_tuple(b.x1(), b.y1(), b.y2());
    });
    std::vector<QLine> merged;
    merged.reserve(edges.size());
    for (const QLine& edge : edges) {
        if (!merged.empty()) {
            QLine& previous = merged.back();
            const bool flat = edge.y1() == edge.y2();
            // Horizontal edges on one row join when the next starts at or before the previous end:
            // (0..100) and (100..250) at y 40 become one line from 0 to 250. Vertical edges are
            // only de-duplicated when equal, which happens where two neighbouring cells share a
            // side.
            if (flat && previous.y1() == previous.y2() && previous.y1() == edge.y1() && edge.x1() <= previous.x2()) {
                previous.setP2(QPoint(std::max(previous.x2(), edge.x2()), previous.y2()));
                continue;
            }
            if (!flat && previous == edge)
                continue;
        }
        merged.push_back(edge);
    }
    painter.drawLines(merged.data(), int(merged.size()));
}

QPen BorderPen(const QColor& color)
{
    QPen pen(color, 1);
    // The pen is cosmetic everywhere except in preview mode.
    pen.setCosmetic(!PreviewMode());
    return pen;
}

QStringList CellsOf(const QString& row, int columns)
{
    // Missing trailing cells are padded with empty strings. Extra cells past the column count are
    // kept but never read.
    QStringList cells = row.split('|');
    while (cells.size() < columns)
        cells << QString();
    return cells;
}
}  // namespace

namespace {
// Converts the rows, splits them into cells and sizes the columns; raises the table error when they
// cannot fit.
TableLayout SizeColumns(const TableDocument& doc, QStringList& rows, int w, QList<QStringList>& cells)
{
    TableLayout layout;
    for (QString& row : rows) {
        // Converting first means the column count comes from the converted text: the most '|' in
        // any row, plus one.
        ConvertMarkup(row, true);
        layout.columns = std::max(layout.columns, int(row.count('|')) + 1);
    }
    const int columns = layout.columns;
    const int padX = TenthsToPixelsX(doc.CellPaddingX);
    const Roles roles = RolesOfJob();
    Canvas canvas = JobCanvas();
    const PixelRect content = CurrentGeometry().content;
    const int rowCount = int(rows.size());

    QList<int>& widths = layout.widths;
    widths.fill(0, columns);
    cells.clear();
    cells.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        cells << CellsOf(rows[r], columns);
        SetRoleFont(canvas, RowRole(doc, r, rowCount, roles));
        for (int c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], RichTextRenderer::Measure(canvas, cells[r][c], content).width + 4 * padX);
    }
    for (int c = 0; c < columns && c < doc.ColumnPercents.size(); ++c)
        if (doc.ColumnPercents[c] > 0)
            widths[c] = int(RoundHalfUp(doc.ColumnPercents[c] * w * 0.01));

    const int k = doc.StretchColumn >= 0 && doc.StretchColumn < columns ? doc.StretchColumn : -1;
    int total = 0;
    for (int width : widths)
        total += width;
    // With a stretch column, if the other columns need less than 90% of w, the stretch column
    // absorbs the overflow. For example, w 1000, total 1200 and a stretch column of 400 give
    // others 800, so the stretch column becomes 200.
    if (total > w && k >= 0 && total - widths[k] < 0.9 * w) {
        widths[k] = w - (total - widths[k]);
    } else if (total > w) {
        int fixedWidth = 0;
        for (int c = 0; c < columns; ++c)
            if (doc.FixedColumns.contains(c))
                fixedWidth += widths[c];
        const int freeTotal = total - fixedWidth;
        const int freeWidth = w - fixedWidth;
        if (freeTotal > 0 && freeWidth > 0) {
            for (int c = 0; c < columns; ++c)
                if (!doc.FixedColumns.contains(c))
                    widths[c] = int(qint64(widths[c]) * freeWidth / freeTotal);
        } else if (freeTotal > 0) {
            RaiseUserError(kTableErrorText);
        }
    } else if (k >= 0) {
        // A table that fits gives its spare width to the stretch column.
        widths[k] = w - (total - widths[k]);
    }
    int others = 0;
    for (int c = 0; c < columns; ++c)
        if (c != k)
            others += widths[c];
    // Final check: the columns other than the stretch column must fit in w.
    if (others > w)
        RaiseUserError(kTableErrorText);
    return layout;
}

// Lays a row's cells out in their columns, in the canvas font; returns the row's height.
int LayOutRow(const Canvas& canvas, const QStringList& cells, const QList<int>& widths, int padX, int padY,
              std::vector<RichTextBlock>& blocks)
{
    // Only the width of each cell rectangle matters to Lay; the content height just fills the
    // rectangle.
    const int contentHeight = CurrentGeometry().content.Height();
    blocks.clear();
    int height = 0;
    for (int c = 0; c < widths.size(); ++c) {
        // The text width is the column width minus two paddings, while SizeColumns added four, so
        // a column at its natural width has a padding of slack.
        blocks.push_back(RichTextRenderer::Lay(canvas, cells[c], {0, 0, widths[c] - 2 * padX, contentHeight}));
        height = std::max(height, blocks.back().Size().height);
    }
    return height + 2 * padY;
}
}  // namespace

TableLayout ComputeTableLayout(const TableDocument& doc, QStringList& rows, int w)
{
    QList<QStringList> cells;
    // SizeColumns converts the mark-up of the caller's rows in place.
    TableLayout layout = SizeColumns(doc, rows, w, cells);
    const int padX = TenthsToPixelsX(doc.CellPaddingX);
    const int padY = TenthsToPixelsY(doc.CellPaddingY);
    const Roles roles = RolesOfJob();
    Canvas canvas = JobCanvas();
    const int rowCount = int(rows.size());
    std::vector<RichTextBlock> blocks;
    layout.heights.fill(0, rowCount);
    for (int r = 0; r < rowCount; ++r) {
        SetRoleFont(canvas, RowRole(doc, r, rowCount, roles));
        layout.heights[r] = LayOutRow(canvas, cells[r], layout.widths, padX, padY, blocks);
    }
    return layout;
}

void LayOutTableDocument(int* yOut, const TableDocument& doc)
{
    const Roles roles = RolesOfJob();
    const QString title = Prefixed(doc.TitleBlock, "<textfont>");
    const QString upperLeft = Prefixed(doc.UpperLeft, "<textfont>");
    const QString upperRight = Prefixed(doc.UpperRight, "<textfont>");
    const QString lowerLeft = Prefixed(doc.LowerLeft, "<textfont>");
    const QString lowerRight = Prefixed(doc.LowerRight, "<textfont>");
    const QString note = Prefixed(doc.ClosingNote, "<textfont>");
    QString header = Prefixed(doc.PageHeader, "<textfont>");
    QString footer = Prefixed(doc.PageFooter, "<opisfont>");
    // The header and footer are converted before MakeFrame measures them, so the reserved height
    // matches what is drawn.
    ConvertMarkup(header, true);
    ConvertMarkup(footer, true);

    Canvas& canvas = JobCanvas();
    PageFrame frame = MakeFrame(header, footer);
    QStringList rows = doc.Rows;
    TableLayout layout;
    QList<QStringList> cells;
    if (!rows.isEmpty())
        layout = SizeColumns(doc, rows, frame.content.Width(), cells);

    // A caller-supplied y continues an earlier layout on the same page, as LayOutCopies does.
    int y = yOut ? *yOut : frame.content.top;
    const RoleFont& titleFont = RoleFontOf(roles.title);
    const RoleFont& textFont = RoleFontOf(roles.text);
    const RoleFont& captionFont = RoleFontOf(roles.caption);
    // Sets the canvas colour of the role as a side effect and returns the font for the block call
    // that follows.
    const auto blockFont = [&](const RoleFont& f) {
        canvas.fontColor = f.color;
        return &f.font;
    };
    if (!title.isEmpty())
        DrawMarkupBlockAt(&y, title, frame.content, 0, 0, blockFont(titleFont));
    const bool upper = !upperLeft.isEmpty() || !upperRight.isEmpty();
    if (!title.isEmpty() && upper && doc.RuleAfterTitle)
        DrawRule(&y, frame.content.left, 5, 1, frame.content.right, 5, y);
    if (upper)
        DrawTwoColumnBlock(&y, upperLeft, upperRight, false, false, 0, 0, blockFont(titleFont),
                           doc.UpperLeftPercent, frame.content);
    y += TenthsToPixelsY(15);
    int page = 1;
    DrawPageDecorations(doc, frame, header, footer, page);

    const int padX = TenthsToPixelsX(doc.CellPaddingX);
    const int padY = TenthsToPixelsY(doc.CellPaddingY);
    const int rowCount = int(rows.size());
    const int lastColumn = layout.columns - 1;
    std::vector<RichTextBlock> blocks;
    for (int r = 0; r < rowCount; ++r) {
        // Each row is laid out when it comes, for its height and then for its drawing.
        const FontRole role = RowRole(doc, r, rowCount, roles);
        Canvas rowCanvas = JobCanvas();
        SetRoleFont(rowCanvas, role);
        const int height = LayOutRow(rowCanvas, cells[r], layout.widths, padX, padY, blocks);
        // The break is checked once per row, so a row taller than the content area is drawn whole
        // from the top of the new page.
        if (y + height > frame.content.bottom) {
            if (page == 1)
                DrawContinuationMark();
            // Slot 1 holds the canvas state across NewPage, so the fonts and pen in use come back
            // on the new page.
            SaveCanvasState(JobCanvas(), 1);
            NewPage();
            RestoreCanvasState(JobCanvas(), 1);
            ++page;
            // The frame is rebuilt on each page, because MakeFrame measures the header and footer
            // in the canvas state of that moment.
            frame = MakeFrame(header, footer);
            y = frame.content.top;
            DrawPageDecorations(doc, frame, header, footer, page);
        }
        Canvas& c = JobCanvas();
        SetRoleFont(c, role);
        // The row's texts and borders share the border pen, so the printer is not told of a new pen
        // between every text and line of the row.
        const QPen canvasPen = c.pen;
        c.pen = BorderPen(canvasPen.color());
        int x = frame.content.left;
        std::vector<QLine> rowEdges;
        rowEdges.reserve(4 * size_t(layout.columns));
        for (int col = 0; col < layout.columns; ++col) {
            const int width = layout.widths[col];
            // The box is clipped at the content's right edge, which can make it narrower than the
            // column.
            const PixelRect box{x + padX, y + padY, std::min(x + width - padX, frame.content.right), y + height};
            // A column cut at the content's right edge is laid out again for the narrower box.
            if (std::max(1, box.Width()) == std::max(1, width - 2 * padX)) {
                if (c.CanDraw())
                    RichTextRenderer::DrawBlock(c, blocks[col], box);
            } else {
                RichTextRenderer::Draw(c, cells[r][col], box);
            }
            if (c.CanDraw()) {
                // NoBorderCells is keyed by (column, row), and it suppresses only the inner lines
                // of a cell.
                const bool excluded = doc.NoBorderCells.contains({col, r});
                const bool last = r == rowCount - 1;
                // The left edge is drawn for an inner column, or for the first column as part of
                // the outer frame. The matching right edge in the next branch draws the same line
                // once more, and DrawEdgesOnce removes the duplicate.
                if ((!excluded && doc.InnerVertical && col > 0) || (doc.OuterVertical && col == 0))
                    rowEdges.emplace_back(x, y, x, y + height);
                if ((!excluded && doc.InnerVertical && col < lastColumn) || (doc.OuterVertical && col == lastColumn))
                    rowEdges.emplace_back(x + width, y, x + width, y + height);
                // The first row's top edge is part of the outer frame, which no-border cells keep.
                if ((!excluded && doc.InnerHorizontal) || (doc.OuterHorizontal && r == 0))
                    rowEdges.emplace_back(x, y, x + width, y);
                if ((!excluded && doc.InnerHorizontal && !last) || (doc.OuterHorizontal && last))
                    rowEdges.emplace_back(x, y + height, x + width, y + height);
            }
            x += width;
        }
        if (c.CanDraw())
            DrawEdgesOnce(c.Paint(), rowEdges);
        c.pen = canvasPen;
        y += height;
    }
    if (!lowerLeft.isEmpty() || !lowerRight.isEmpty())
        DrawTwoColumnBlock(&y, lowerLeft, lowerRight, false, false, 0, 0, blockFont(textFont), doc.LowerLeftPercent,
                           frame.content);
    const bool closing = !note.isEmpty() || !doc.SignatureColumns.isEmpty();
    if (closing && (!lowerLeft.isEmpty() || !lowerRight.isEmpty()) && doc.RuleBeforeNote)
        DrawRule(&y, frame.content.left, 5, 1, frame.content.right, 5, y);
    if (!note.isEmpty())
        DrawMarkupBlockAt(&y, note, frame.content, 0, 0, blockFont(captionFont));
    QStringList signatures;
    for (const QString& cell : doc.SignatureColumns)
        signatures << Prefixed(cell, "<textfont>");
    // DrawColumnBlocks is called even when the list of signatures is empty.
    DrawColumnBlocks(&y, signatures, blockFont(captionFont), frame.content);
    if (!doc.AfterSignatures.isEmpty())
        DrawMarkupBlockAt(&y, Prefixed(doc.AfterSignatures, "<textfont>"), frame.content, 0, 0, blockFont(captionFont));
    if (yOut)
        *yOut = y;
}

namespace {
// Runs a layout in a job that is abandoned (nothing printed) when the layout fails.
template <typename F>
void GuardedJob(const QString& jobTitle, bool invoiceMode, F&& layout)
{
    // A false return ends quietly. An exception raised by BeginDocument itself, such as a
    // cancelled dialog, propagates with no job to abandon.
    if (!BeginDocument(jobTitle, true, invoiceMode, true))
        return;
    try {
        layout();
    } catch (...) {
        // The open job is dropped before rethrowing, so the next BeginDocument does not meet the
        // busy-printer error.
        AbandonDocument();
        throw;
    }
    EndDocument();
}

void LayOutCopies(const QList<const TableDocument*>& docs, bool copySeparator)
{
    const int top = CurrentGeometry().contentTop;
    const int bottom = CurrentGeometry().contentBottom;
    const int parts = int(docs.size());
    // Three copies with top 100 and bottom 2800 give a share of 900, so the copies start at 900
    // and 1800. Two copies start at (100+2800)/2 = 1450.
    const int share = (bottom - top) / parts;
    int y = top;
    int copyHeight = 0;  // the copies are alike: the first one's height tells whether the next fits
    for (int i = 0; i < parts; ++i) {
        if (i > 0) {
            // Two copies: the second starts at the page's centre; three: at a third and two thirds.
            const int boundary = parts == 2 ? (top + bottom) / 2 : i * share;
            const int limit = parts == 2 ? top + (bottom - top) / 2 : top + i * share;
            // A copy that would run past the content bottom below the cut goes to a new page too.
            if (limit < y || boundary + top + copyHeight > bottom) {
                NewPage();
                y = top;
            } else {
                y = boundary;
                Canvas& canvas = JobCanvas();
                if (copySeparator && canvas.CanDraw())
                    canvas.Paint().drawLine(0, y, CurrentGeometry().paperWidth, y);
                // The copy starts one top margin below the cut line.
                y += top;
            }
        }
        const int start = y;
        LayOutTableDocument(&y, *docs[i]);
        if (i == 0)
            copyHeight = y - start;
    }
}
}  // namespace

void PrintTableDocument(const TableDocument& doc, const QString& jobTitle)
{
    GuardedJob(jobTitle, false, [&] { LayOutTableDocument(nullptr, doc); });
}

void PrintTwoTableDocuments(const TableDocument& first, const TableDocument& second, const QString& jobTitle,
                            bool copySeparator)
{
    // Two- and three-copy jobs use the invoice font roles.
    GuardedJob(jobTitle, true, [&] { LayOutCopies({&first, &second}, copySeparator); });
}

void PrintThreeTableDocuments(const TableDocument& first, const TableDocument& second, const TableDocument& third,
                              const QString& jobTitle, bool copySeparator)
{
    GuardedJob(jobTitle, true, [&] { LayOutCopies({&first, &second, &third}, copySeparator); });
}

void GridToRows(const QList<QStringList>& grid, QStringList& rows)
{
    for (const QStringList& cells : grid)
        rows << cells.join('|');
}

// A header row is added only when at least one header text is non-empty, so a model without
// headers prints only its data rows.
void GridToRows(const QAbstractItemModel& model, QStringList& rows)
{
    const int columns = model.columnCount();
    QStringList header;
    bool hasHeader = false;
    for (int c = 0; c < columns; ++c) {
        const QString text = model.headerData(c, Qt::Horizontal).toString();
        hasHeader = hasHeader || !text.isEmpty();
        header << text;
    }
    if (hasHeader)
        rows << header.join('|');
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << model.data(model.index(r, c)).toString();
        rows << cells.join('|');
    }
}
