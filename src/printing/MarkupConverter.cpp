#include "printing/MarkupConverter.h"

#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/TextUtils.h"

#include <QFont>

QString RoleFontTag(const QFont& font)
{
    return QString("<font face=\"%1\" size=\"%2\">").arg(font.family()).arg(font.pointSize()) +
           (font.italic() ? "<i>" : "</i>") + (font.bold() ? "<b>" : "</b>") + (font.underline() ? "<u>" : "</u>");
}

namespace {
// ReplaceAllText for a text that is mostly left as it is (table cells, lines of a letter): the text
// is upper-cased once and a step whose find does not occur in it costs a search, not a copy.
class Rewriter {
public:
    explicit Rewriter(QString& text) : text_(text), upper_(UpperCaseSameLength(text)) {}
    void operator()(const QString& find, const QString& replacement)
    {
        if (!upper_.contains(UpperCaseSameLength(find)))
            return;
        ReplaceAllText(find, replacement, text_);
        upper_ = UpperCaseSameLength(text_);
    }

private:
    QString& text_;
    QString upper_;
};
}  // namespace

void ConvertMarkup(QString& text, bool wrapMode)
{
    // Every step below rewrites a tag or a line break.
    if (!text.contains('<') && !text.contains('\r'))
        return;
    const QString crlf = kCrLf;
    Rewriter replace(text);
    replace("<hr>" + crlf, "<hr>");
    if (!wrapMode)
        replace("<hr>", "<hr>" + crlf);
    replace("<br>_", "<br>   ");
    replace("<hr>_", "<hr>   ");
    replace(crlf + ".", "<br>   ");
    replace("<br>.", "<br>   ");
    replace("<hr>.", "<hr>   ");
    replace("<center>", "<p align=\"alCenter\">");
    replace("<right>", "<p align=\"alRight\">");
    replace("<left>", "<p align=\"alLeft\">");
    replace("<lefthalf>", "<half>");
    replace("<half>", crlf + "<half>" + crlf);
    replace("<righthalf>", "|");
    replace("</half>", crlf + "</half>" + crlf);
    replace("<newpage>", crlf + "<newpage>" + crlf);
    replace("<halfpage>", crlf + "<halfpage>" + crlf);
    if (InvoiceMode()) {
        replace("<opisfont>", "<fakturaopisfont>");
        replace("<textfont>", "<fakturatextfont>");
        replace("<titlefont>", "<fakturatitlefont>");
    }
    const struct {
        const char* tag;
        FontRole role;
    } roles[] = {
        {"<opisfont>", FontRole::Opis},
        {"<textfont>", FontRole::Text},
        {"<titlefont>", FontRole::Title},
        {"<kopertafont>", FontRole::Koperta},
        {"<okienkofont>", FontRole::Okienko},
        {"<fakturaopisfont>", FontRole::FakturaOpis},
        {"<fakturafont>", FontRole::FakturaText},
        {"<fakturatextfont>", FontRole::FakturaText},
        {"<fakturatitlefont>", FontRole::FakturaTitle},
    };
    // Every role tag ends in "font>": one search tells a text without any of them.
    const bool roleTags = text.contains(QLatin1String("font>"), Qt::CaseInsensitive);
    for (const auto& r : roles)
        if (roleTags && text.contains(r.tag, Qt::CaseInsensitive))
            replace(r.tag, RoleFontTag(RoleFontOf(r.role).font));
    if (wrapMode)
        replace(crlf, "<br>");
    ConvertIndentTags(CurrentGeometry().dpiX, text);
}

void ConvertIndentTags(int dpiX, QString& text)
{
    if (!text.contains('<'))
        return;
    QString out;
    out.reserve(text.size());
    int copied = 0;
    for (int i = int(text.indexOf('<')); i >= 0; i = int(text.indexOf('<', i + 1))) {
        // Only "<I..." or "<P..." (in any case, a dotless i too) can be an indent; other tags are
        // passed over without upper-casing them.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (next != 'I' && next != 'i' && next != QChar(0x0131) && next != 'P' && next != 'p')
            continue;
        const QString piece = text.mid(i, 25).toUpper();
        if (!piece.startsWith("<IND ") && !piece.startsWith("<PROC"))
            continue;
        const int close = int(piece.indexOf('>'));
        if (close < 0)
            continue;
        const QString tag = text.mid(i, close + 1);
        const int q1 = int(tag.indexOf('"'));
        const int q2 = q1 < 0 ? -1 : int(tag.indexOf('"', q1 + 1));
        if (q2 < 0)
            continue;
        const QString value = tag.mid(q1 + 1, q2 - q1 - 1).trimmed();
        bool ok = false;
        int pixels = 0;
        const int percent = int(value.indexOf('%'));
        if (percent >= 0) {
            const int n = value.left(percent).trimmed().toInt(&ok);
            pixels = RoundEven(n * CurrentGeometry().contentWidth * 0.01);
            ok = ok && n != 0;
        } else {
            const int n = value.toInt(&ok);
            pixels = RoundEven(n * double(dpiX) / 96.0);
            ok = ok && n != 0;
        }
        if (!ok)
            continue;
        out += QStringView(text).mid(copied, i - copied);
        out += QString("<ind x=\"%1\">").arg(pixels);
        copied = i + close + 1;
        i = copied - 1;
    }
    if (copied == 0)
        return;
    out += QStringView(text).mid(copied);
    text = out;
}
