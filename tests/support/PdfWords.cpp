#include "PdfWords.h"

#include <QProcess>
#include <QRegularExpression>

QList<PdfWord> PdfWords(const QString& pdf, int page)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    const double mm = 25.4 / 72.0;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        words << PdfWord{w.captured(5), w.captured(1).toDouble() * mm, w.captured(2).toDouble() * mm,
                         w.captured(3).toDouble() * mm, w.captured(4).toDouble() * mm};
    }
    return words;
}
