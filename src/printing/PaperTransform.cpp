#include "printing/PaperTransform.h"

#include "printing/PageGeometry.h"

QTransform PaperTransform(const PageGeometry& g, bool landscape)
{
    const bool portraitSheet = g.paperWidth <= g.paperHeight;
    if (landscape && portraitSheet)
        return QTransform(0, -1, 1, 0, -g.offsetX, g.paperHeight - g.offsetY);
    if (!landscape && !portraitSheet)
        return QTransform(0, 1, -1, 0, g.paperWidth - g.offsetX, -g.offsetY);
    return QTransform::fromTranslate(-g.offsetX, -g.offsetY);
}
