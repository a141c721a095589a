// vendrola-cli render: a mark-up text or a "|"-separated table printed to an A4 PDF file by the
// print engine, with the print settings of the root folder and no dialog.
#include "CliCommand.h"
#include "CliFiles.h"

#include "printing/MarkupPrinter.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSettingsStore.h"
#include "printing/TableDocument.h"
#include "storage/SafeFiles.h"
#include "text/MarkupEscape.h"

#include <QFileInfo>

namespace {
// The largest text rendered: a mark-up document of a thousand pages is some 4 MB.
constexpr qint64 kRenderInputLimit = qint64(16) << 20;

int Render(const CliCommand& self, QStringList args)
{
    const bool table = TakeFlag(args, "--table");
    const bool landscape = TakeFlag(args, "--landscape");
    const QString title = TakeOption(args, "--title");
    if (args.size() != 2)
        return UsageError(self);
    QByteArray bytes;
    if (!ReadInputFile(args[0], kRenderInputLimit, bytes))
        return 1;
    QString text = QString::fromUtf8(bytes);
    text.replace("\r\n", "\n");
    const QString outPath = QFileInfo(args[1]).absoluteFilePath();
    const QString jobTitle = title.isEmpty() ? QFileInfo(args[0]).completeBaseName() : title;

    CreateRoleFonts();
    LoadPrintSettings();
    // The PDF is printed under a temporary name and takes its own only when it is complete.
    StagedFile output(outPath);
    output.Finish();
    {
        PdfOutputScope pdf(output.Path(), landscape);
        if (table) {
            TableDocument doc;
            doc.Rows = text.split('\n');
            while (!doc.Rows.isEmpty() && doc.Rows.last().trimmed().isEmpty())
                doc.Rows.removeLast();
            if (doc.Rows.isEmpty()) {
                ErrLine("Plik " + args[0] + " nie zawiera żadnego wiersza tabeli.");
                return 1;
            }
            doc.HeaderRowInCaptionFont = true;
            if (!title.isEmpty())
                doc.TitleBlock = "<titlefont>" + EscapeMarkup(title);
            const int columns = int(doc.Rows.first().count('|')) + 1;
            doc.StretchColumn = columns > 2 ? 2 : columns - 1;
            PrintTableDocument(doc, jobTitle);
        } else {
            text.replace("\n", "\r\n");
            PrintMarkupText(jobTitle, text, nullptr, true);
        }
    }
    if (!JobPrinted()) {
        ErrLine("Nie mogę zapisać pliku " + outPath + ": drukowanie do pliku PDF nie powiodło się.");
        return 1;
    }
    output.Commit();
    OutLine(QString::number(LastJobPageCount()));
    return 0;
}

CliCommand render{"render", "render PLIK_TEKSTU PLIK_WYNIKOWY.pdf [--table] [--title TEKST] [--landscape]",
                  "Drukuje tekst z mark-upem (albo tabelę z --table: komórki rozdzielone \"|\", pierwszy wiersz "
                  "to nagłówek) do pliku PDF A4 i wypisuje liczbę stron",
                  [](const QStringList& args) { return Render(render, args); }};
}  // namespace
