#pragma once
#include "JournalFixture.h"
#include "PrintingFixture.h"
#include "RecordingTarget.h"

#include <memory>

// Tests that print payments and look at the journal: empty journal bases, the print engine in its
// start state and a recording printer (A4, 600 dpi).
class PrintingJournalTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        if (JobActive())
            AbandonDocument();
        CreateRoleFonts();
        ForgetPrintSettingsLoaded();
        SetPreviewPresenter(nullptr);
        printer_ = std::make_unique<RecordingPrinter>(A4Metrics(600));
    }
    void TearDown() override
    {
        if (JobActive())
            AbandonDocument();
        JournalTest::TearDown();
    }
    std::unique_ptr<RecordingPrinter> printer_;
};
