// The inputs the update-list fuzzer found worth keeping (tests/data/online/fuzz), read again: each
// ends in a list or an error, and what is kept obeys the update's rules.
#include "SignedLists.h"

#include "online/UpdateList.h"
#include "online/UpdateRules.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
void ExpectSafe(const UpdateList& list)
{
    for (const UpdateFile& file : list.files) {
        EXPECT_TRUE(RefusedNameReason(file.name).isEmpty()) << file.name.toStdString();
        EXPECT_TRUE(IsPlainServerPath(file.path)) << file.path.toStdString();
        EXPECT_GT(file.size, 0);
        EXPECT_LE(file.size, kUpdateFileSizeLimit);
        EXPECT_EQ(file.sha256.size(), 32);
    }
    for (const UpdateMirror& mirror : list.mirrors)
        EXPECT_TRUE(IsAcceptedMirrorHost(mirror.host)) << mirror.host.toStdString();
}
}  // namespace

TEST(UpdateListFuzzRegression, KeptInputsReadSafely)
{
    const QFileInfoList inputs = QDir(QString(VENDROLA_TEST_DATA) + "/online/fuzz").entryInfoList(QDir::Files);
    ASSERT_FALSE(inputs.isEmpty());
    TestSigningKey key;
    for (const QFileInfo& input : inputs) {
        SCOPED_TRACE(input.fileName().toStdString());
        QFile file(input.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ExpectSafe(ParseUpdateList(bytes, "Rivazedur"));
        // Their signatures are made by nobody's key: never accepted.
        EXPECT_FALSE(ReadSignedUpdateList(bytes, "Rivazedur", key.PublicKey()).ok);
        // Signed by the test's key, the same bytes are read under the same rules.
        const SignedListResult read = ReadSignedUpdateList(key.Signed(bytes), "Rivazedur", key.PublicKey());
        ExpectSafe(read.list);
    }
}
