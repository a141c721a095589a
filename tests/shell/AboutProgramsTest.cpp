// "Lista aplikacji" of the About window: the user's own programs, each a real program file.
#include "TestRoot.h"

#include "shell/AboutInfo.h"
#include "shell/RunningPrograms.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(AboutPrograms, OnlyTheUsersOwnProgramsWithARealFile)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString text = CurrentTestRoot().File("notatka.txt");
    QFile(text).open(QIODevice::WriteOnly);
    const qint64 me = 1000;
    const QList<RunningProgram> processes = {
        {10, self, "test", me},
        {11, self, "test", me},                          // a second copy: listed once
        {2, {}, "kworker/0:1", 0},                       // a kernel thread has no program file
        {12, "/memfd:wayland-cursor (deleted)", "x", me},  // run from memory
        {13, "/opt/stary/program (deleted)", "y", me},   // its file was replaced since
        {14, "/usr/bin/nieistniejacy-program", "z", me},  // gone meanwhile
        {15, text, "notatka", me},                       // not a program file
        {16, self, "test", me + 1},                      // another user's process
        {17, "/bin/sh", "sh", -1},                       // an owner we could not read
    };
    EXPECT_EQ(ApplicationNamesOf(processes, me), QStringList({self}));

    // The real list: this test program is there, and nothing that is not a program file.
    const QStringList running = RunningApplicationNames();
    EXPECT_TRUE(running.contains(self)) << running.join('\n').toStdString();
    for (const QString& line : running) {
        EXPECT_TRUE(QFileInfo(line).isFile()) << line.toStdString();
        EXPECT_FALSE(line.contains("(deleted)") || line.startsWith("/memfd:")) << line.toStdString();
    }
}
