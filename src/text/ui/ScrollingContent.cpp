#include "text/ui/ScrollingContent.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {
class FullSizeScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        // Room for a scroll bar, so that the content shown whole needs none.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return widget()->sizeHint() + QSize(frame + bar, frame);
    }
};
}  // namespace

QScrollArea* ScrollingContent(QWidget* content)
{
    auto* area = new FullSizeScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QScrollArea* ScrollingContent(QLayout* content)
{
    auto* holder = new QWidget;
    holder->setLayout(content);
    content->setContentsMargins(0, 0, 0, 0);
    return ScrollingContent(holder);
}
