#include "backup/ui/BackupMarkup.h"

#include "text/MarkupHtml.h"

#include <QRegularExpression>

QLabel* MarkupLinkLabel(const QString& markup, QWidget* parent)
{
    static const QRegularExpression hidden("<z>.*?</z>", QRegularExpression::CaseInsensitiveOption);
    QString shown = markup;
    shown.remove(hidden);
    auto* label = new QLabel(MarkupToRichText(shown), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}
