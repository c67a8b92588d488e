#pragma once

// Runs the built vantrel and vantrel-simlog binaries the way a script would.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include <grp.h>
#include <unistd.h>

inline const QString kVantrel = QStringLiteral(VANTREL_BINARY_DIR "/vantrel");
inline const QString kSimlog = QStringLiteral(VANTREL_BINARY_DIR "/vantrel-simlog");

struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Whether the run exited with `code`; when not, the failure shows what the run wrote on stderr,
// without which a run that failed once on a busy machine says nothing of why.
inline ::testing::AssertionResult ExitedWith(const Outcome& run, int code)
{
    if (run.exitCode == code)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit code " << run.exitCode << ", not " << code
                                         << "; stderr: " << run.err.toStdString();
}

// `childSetup`, when given, runs in the child before the program starts (limits, a user).
inline Outcome
RunProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const std::function<void()>& childSetup = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(program, arguments);
    Outcome run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "did not finish: " << program.toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline void Simulate(const QString& folder, const QStringList& extra)
{
    const Outcome run =
        RunProgram(kSimlog, QStringList{QStringLiteral("--folder"), folder} + extra);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// Root reads and writes every file, so a run that must meet a file or folder it may not use is
// made as nobody.
inline void BecomeNobody()
{
    const gid_t nogroup = 65534;
    if (::setgroups(1, &nogroup) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        ::_exit(99);
}

// Whether nobody can start the program at all: not when a folder above the build cannot be
// entered by others (a checkout under a private home, run as root).
inline bool NobodyCanRun()
{
    return RunProgram(kVantrel, {QStringLiteral("--help")},
                      QProcessEnvironment::systemEnvironment(), BecomeNobody)
               .exitCode == 0;
}
