// The inputs the cabinet fuzzer found worth keeping (tests/data/backup/fuzz), read and extracted
// again: each ends in a list or an error, and nothing but complete files of safe names appears.
#include "TestRoot.h"

#include "platform/Cabinet.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(CabinetFuzzRegression, KeptInputsReadAndExtractSafely)
{
    const QDir inputs(QString(VENDROLA_TEST_DATA) + "/backup/fuzz");
    const QFileInfoList files = inputs.entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& input : files) {
        SCOPED_TRACE(input.fileName().toStdString());
        Cabinet cabinet;
        if (!cabinet.Load(input.absoluteFilePath()))
            continue;
        const QString into = CurrentTestRoot().File("out-" + input.fileName());
        QDir().mkpath(into);
        for (const CabinetEntry& entry : cabinet.Files()) {
            if (cabinet.ExtractInto(entry.name, into)) {
                EXPECT_TRUE(entry.safeName);
                EXPECT_LE(entry.size, kCabinetExtractLimit);
                EXPECT_EQ(QFileInfo(into + "/" + entry.name).size(), entry.size);
            }
        }
        for (const QFileInfo& f : QDir(into).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            EXPECT_TRUE(f.isFile() && !f.fileName().endsWith(".part")) << f.fileName().toStdString();
    }
}
