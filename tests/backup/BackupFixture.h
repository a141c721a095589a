#pragma once
#include "CabinetCraft.h"
#include "TestRoot.h"

#include "backup/BackupSettings.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "backup/Restore.h"
#include "storage/BaseFilesFrozen.h"
#include "storage/BaseKinds.h"
#include "storage/DataSet.h"
#include "storage/GenericItem.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Every backup test starts with no bases, no data set, fresh settings and a recorded program end.
class BackupTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearRecordClasses();
        RegisterStorageRecordClasses();
        ForgetBasePaths();
        SetCommandLineTask(false);
        ThawBaseFilesForTests();
        LoadBackupSettings();
        InitDataSets();
        SetDataSetHooks({});
        SetRestoreWindow({});
        SetProgramEndAfterRestore([this] { ++programEnds; });
    }
    void TearDown() override
    {
        CloseAllBases();
        ThawBaseFilesForTests();
        SetDataSetWriter({});
        SetProgramEndAfterRestore({});
    }

    // Writes a base file of the kind with the given texts (one record each) in the data folder.
    static QString WriteBase(int kind, const QStringList& texts)
    {
        tZunList list;
        for (const QString& t : texts) {
            auto item = std::make_shared<TzunGenericItem>();
            item->G.s[0] = t;
            list.Add(item);
        }
        const QString path = DataFolder() + DefaultFileNameOfKind(kind);
        QFile::remove(path);  // a new file, not a save over the old one
        EXPECT_TRUE(list.SaveToFile(path, false));
        return path;
    }
    // Opens the base of the kind into the program-wide store.
    static tZunList* OpenKind(int kind)
    {
        auto base = std::make_unique<tZunList>();
        base->OpenBase(kind);
        return KeepBase(std::move(base));
    }
    static QStringList Texts(tZunList& base)
    {
        QStringList texts;
        for (int k = 0; k < base.Count(); ++k)
            texts << base.GetAs<TzunGenericItem>(k)->G.s[0];
        return texts;
    }
    static ScriptedDialogs& Dialogs() { return CurrentTestRoot().Dialogs(); }

    int programEnds = 0;
};
