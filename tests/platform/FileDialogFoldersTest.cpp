// Where the file dialogs start.
#include "TestRoot.h"

#include "platform/FileDialogFolders.h"
#include "platform/RootFolder.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FileDialogFolders, DocumentsFirstThenWhereTheUserSavedLast)
{
    // Nothing proposed, or the program's own folder: the user's documents.
    EXPECT_EQ(FileDialogFolder(QString()), DocumentsFolder());
    EXPECT_EQ(FileDialogFolder(ProgramFolderPath()), DocumentsFolder());
    // A folder of the caller's own choosing stays.
    const QString chosen = CurrentTestRoot().File("wyciagi/");
    EXPECT_EQ(FileDialogFolder(chosen), chosen);

    // Once the user saved somewhere, the next dialog starts there.
    const QString saved = CurrentTestRoot().File("moje/");
    ASSERT_TRUE(QDir().mkpath(saved));
    RememberSavedFile(saved + "przelewy.txt");
    EXPECT_EQ(FileDialogFolder(QString()), saved);
    EXPECT_EQ(FileDialogFolder(ProgramFolderPath()), saved);
    RememberSavedFile(QString());  // a cancelled dialog remembers nothing
    EXPECT_EQ(FileDialogFolder(QString()), saved);

    // A remembered folder that is gone is no start.
    ASSERT_TRUE(QDir(saved).removeRecursively());
    EXPECT_EQ(FileDialogFolder(QString()), DocumentsFolder());
}
