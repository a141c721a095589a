#pragma once
#include "JournalFixture.h"

#include "platform/Dialogs.h"

// Journal tests that also need the persons: the users base holds SampleIssuer and the contractors
// base SampleRecipient, every base of the start-up opened.
class PersonsJournalTest : public JournalTest {
protected:
    void SetUp() override;
};

// A printer choice for the scripted dialogs; pdf is the file of SavePdf.
PrinterChoice Choice(PrinterChoice::Action action, const QString& pdf = {});
// The text of a PDF file as pdftotext reads it (with layout: the columns side by side).
QString PdfText(const QString& path, bool layout = true);
