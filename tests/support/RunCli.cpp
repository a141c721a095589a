#include "RunCli.h"

#include "TestRoot.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

int RunCli(const QStringList& args, QString* out, QString* err)
{
    QProcess process;
    process.setProcessEnvironment(CliEnvironment());
    process.start(CliPath(), args);
    const bool finished = process.waitForFinished(120000);
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    if (finished && process.exitStatus() == QProcess::NormalExit)
        return process.exitCode();
    // Why there is no exit code, for the test's failure message.
    if (err)
        *err += QString("\n(vendrola-cli: %1, %2)").arg(finished ? "zakończony sygnałem" : "nie skończył się", process.errorString());
    return -1;
}

QString CliPath() { return VENDROLA_CLI; }

QProcessEnvironment CliEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("XDG_RUNTIME_DIR");  // as under cron or a plain root shell
    return env;
}

QStringList RunShellsAtOnce(const QStringList& scripts)
{
    std::vector<std::unique_ptr<QProcess>> shells;
    QProcessEnvironment env = CliEnvironment();
    env.insert("CLI", CliPath());
    for (const QString& script : scripts) {
        auto shell = std::make_unique<QProcess>();
        shell->setProcessEnvironment(env);
        shell->setWorkingDirectory(CurrentTestRoot().Path());
        shell->start("bash", {"-c", script});
        shells.push_back(std::move(shell));
    }
    QStringList outputs;
    for (auto& shell : shells) {
        if (!shell->waitForFinished(600000))
            ADD_FAILURE() << "a shell did not end within 10 minutes";
        outputs << QString::fromUtf8(shell->readAllStandardOutput());
    }
    return outputs;
}

QStringList SavedLines(const QString& output)
{
    QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    lines.removeAll(QString::fromUtf8("BŁĄD"));
    return lines;
}

int WriterRuns(int fallback)
{
    const int asked = qEnvironmentVariableIntValue("VENDROLA_WRITERS_RUNS");
    return asked > 0 ? asked : fallback;
}
