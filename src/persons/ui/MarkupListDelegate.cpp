#include "persons/ui/MarkupListDelegate.h"

#include "text/MarkupHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
void Prepare(QTextDocument& document, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    document.setDefaultFont(option.font);
    document.setDocumentMargin(2);
    // A cell's own alignment holds for all its lines; a mark-up alignment tag still overrides it.
    if (const QVariant align = index.data(Qt::TextAlignmentRole); align.isValid()) {
        QTextOption textOption = document.defaultTextOption();
        textOption.setAlignment(Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask);
        document.setDefaultTextOption(textOption);
    }
    document.setHtml(MarkupToRichText(index.data(Qt::DisplayRole).toString()));
    document.setTextWidth(option.rect.width() > 0 ? option.rect.width() : -1);
}
}  // namespace

void MarkupListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QTextDocument document;
    Prepare(document, option, index);
    // Wrapped lines that would not all fit the row's height are not wrapped: each line of the cell
    // keeps its place and its end is marked as cut, instead of a line cut through its middle.
    const bool cut = document.size().height() > opt.rect.height() + 1;
    if (cut)
        document.setTextWidth(-1);
    const bool selected = opt.state & QStyle::State_Selected;
    QAbstractTextDocumentLayout::PaintContext context;
    if (selected)
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
    painter->save();
    painter->translate(opt.rect.topLeft());
    painter->setClipRect(opt.rect.translated(-opt.rect.topLeft()));
    document.documentLayout()->draw(painter, context);
    if (cut && document.idealWidth() > opt.rect.width()) {
        const QString ellipsis = QString(QChar(0x2026));
        const int width = opt.fontMetrics.horizontalAdvance(ellipsis) + 4;
        const QBrush background = selected ? opt.palette.brush(QPalette::Highlight)
                                  : opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush
                                  : (opt.features & QStyleOptionViewItem::Alternate) ? opt.palette.brush(QPalette::AlternateBase)
                                                                                     : opt.palette.brush(QPalette::Base);
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
            for (int l = 0; l < layout->lineCount(); ++l) {
                const QTextLine line = layout->lineAt(l);
                if (origin.x() + line.x() + line.naturalTextWidth() <= opt.rect.width())
                    continue;
                const QRect mark(opt.rect.width() - width, int(origin.y() + line.y()), width, int(line.height()));
                painter->fillRect(mark, background);
                painter->drawText(mark, Qt::AlignCenter, ellipsis);
            }
        }
    }
    painter->restore();
}

QSize MarkupListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTextDocument document;
    Prepare(document, option, index);
    return QSize(int(document.idealWidth()), int(document.size().height()));
}
