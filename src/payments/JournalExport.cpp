#include "payments/JournalExport.h"

#include "payments/JournalListing.h"
#include "platform/Cp1250.h"
#include "text/MarkupHtml.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
QByteArray TextExport(const QList<QStringList>& grid)
{
    QString text;
    for (const QStringList& row : grid)
        text += row.join('\t') + "\r\n";
    return ToCp1250(text);
}

// The head of an HTML file; the office programs recognise their own kind by the namespaces.
QString HtmlHead(JournalExportFormat format)
{
    QString html = "<html";
    if (format == JournalExportFormat::Spreadsheet)
        html += " xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\"";
    else if (format == JournalExportFormat::WordDocument)
        html += " xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:w=\"urn:schemas-microsoft-com:office:word\"";
    html += ">\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n";
    html += QString("<title>%1</title>\r\n</head>\r\n<body>\r\n").arg(kJournalTitle);
    return html;
}

QByteArray HtmlExport(const QList<QStringList>& grid, JournalExportFormat format)
{
    QString html = HtmlHead(format);
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    bool header = true;
    for (const QStringList& row : grid) {
        html += "<tr>";
        for (int column = 0; column < row.size(); ++column) {
            // The kind's cell is mark-up (its picture and name); every other cell is text as typed.
            const QString& cell = row[column];
            const QString text = column == ColRodzaj && !header ? MarkupPlainText(cell).trimmed() : cell;
            const QString tag = header ? "th" : "td";
            html += "<" + tag + ">" + text.toHtmlEscaped() + "</" + tag + ">";
        }
        html += "</tr>\r\n";
        header = false;
    }
    html += "</table>\r\n</body>\r\n</html>\r\n";
    return ToCp1250(html);
}
}  // namespace

JournalExportFormat JournalExportFormatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "htm" || suffix == "html")
        return JournalExportFormat::Html;
    if (suffix == "xls")
        return JournalExportFormat::Spreadsheet;
    if (suffix == "doc")
        return JournalExportFormat::WordDocument;
    return JournalExportFormat::Text;
}

QByteArray JournalExportBytes(const QList<QStringList>& grid, JournalExportFormat format)
{
    return format == JournalExportFormat::Text ? TextExport(grid) : HtmlExport(grid, format);
}

bool WriteJournalExport(const QString& fileName, const QList<QStringList>& grid)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = JournalExportBytes(grid, JournalExportFormatOf(fileName));
    return file.write(bytes) == bytes.size() && file.commit();
}
