// Programs started under oi-attach: the inspector opened by its key inside an unchanged Qt
// program and an edit seen by the program, its output and exit status its own, and the reason
// told on stderr where it cannot attach.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace attach_test {

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Without a runtime folder (a root shell, CI) Qt warns on stderr: the programs get one, so that
// their stderr holds only what they and oi-attach say.
QProcessEnvironment ProgramEnvironment()
{
    // Static, so that all runs share one folder and it lasts until the test process ends.
    static QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.value("XDG_RUNTIME_DIR").isEmpty()) {
        // Qt also warns about a runtime folder that others can enter, so only the owner gets
        // access.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
    }
    return environment;
}

// Waits up to 60 seconds for the program to end. The checks are EXPECT, as a fatal ASSERT cannot
// be used in a function that returns a value; after a failure the caller still gets whatever was
// read.
TRun RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment());
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TRun Attached(const QStringList& arguments) { return RunProgram(OI_ATTACH_LAUNCHER, arguments); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A set forgets order and repetition, so two outputs can be compared by which lines occur at all.
std::set<std::string> Lines(const std::string& text)
{
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    return lines;
}

// The driven program exits with 7 only after it has found the inspector, its windowTitle row and
// an editor with the focus. The new title is checked through its output, since that exit status
// does not depend on it.
TEST(AttachTest, TheKeyOpensTheInspectorAndAnEditReachesTheProgram)
{
    const TRun run = Attached({ATTACHED_PROGRAM, "drive"});
    EXPECT_EQ(run.Status, 7) << run.Out << run.Err;
    EXPECT_TRUE(Contains(run.Out, "inspector window: Object Inspector")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "title: Edited from outside\n")) << run.Out;
    // The inspector said nothing of its own: stderr holds only what the program says alone
    // (Qt's offscreen notices about its windows).
    const std::set<std::string> alone = Lines(RunProgram(ATTACHED_PROGRAM, {"drive"}).Err);
    // Checked in one direction only: each line said under oi-attach must also occur in the run
    // without it, but lines may be absent.
    for (const std::string& line : Lines(run.Err))
        EXPECT_TRUE(alone.count(line)) << "said under oi-attach only: " << line;
}

// The counterpart of the test above: the same key presses without the launcher end in status 3,
// which shows that the window found there does not come from the program itself.
TEST(AttachTest, WithoutOiAttachTheKeyOpensNothing)
{
    const TRun run = RunProgram(ATTACHED_PROGRAM, {"drive"});
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Out, "failed: no inspector window after the key\n");
}

TEST(AttachTest, ShowOpensTheWindowAtStartWithoutTheKey)
{
    const TRun shown = Attached({"--show", ATTACHED_PROGRAM, "wait"});
    EXPECT_EQ(shown.Status, 7) << shown.Out << shown.Err;
    EXPECT_TRUE(Contains(shown.Out, "inspector window: ")) << shown.Out;
    // Needed beside the check above, whose text also matches "inspector window: none".
    EXPECT_FALSE(Contains(shown.Out, "inspector window: none")) << shown.Out;
    const TRun notShown = Attached({ATTACHED_PROGRAM, "wait"});
    EXPECT_EQ(notShown.Status, 3);
    EXPECT_EQ(notShown.Out, "inspector window: none\n");
}

// Compares a run under the launcher with one without it. The fixed status 5 and output line make
// sure that two equally failed runs do not pass as equal.
TEST(AttachTest, TheProgramsOutputAndExitStatusStayItsOwn)
{
    const TRun plain = RunProgram(ATTACHED_PROGRAM, {"plain"});
    const TRun attached = Attached({ATTACHED_PROGRAM, "plain"});
    EXPECT_EQ(plain.Status, 5);
    EXPECT_EQ(attached.Status, plain.Status);
    EXPECT_EQ(plain.Out, "the program's own output\n");
    EXPECT_EQ(attached.Out, plain.Out);
    EXPECT_EQ(attached.Err, plain.Err);
}

TEST(AttachTest, AProgramItCannotAttachToRunsNormallyAndTheReasonIsTold)
{
    struct TCase {
        QStringList Command;
        int Status;
        std::string Out;
        std::string Reason;
    };
    // Each command has its own exit status, to prove that the program really ran to its end
    // although nothing was attached. The last reason stops before the version oi-attach was built
    // with, which depends on the build; 6.1.0 is the 0x060100 in the foreign program's hook array.
    const std::vector<TCase> cases = {
        {{"/bin/sh", "-c", "echo no Qt here; exit 9"}, 9, "no Qt here\n", "the program does not use Qt"},
        {{CORE_PROGRAM}, 4, "core program ran\n", "the program's application object is a QCoreApplication, not a Qt Widgets QApplication"},
        {{FOREIGN_QT_PROGRAM}, 6, "foreign program ran with hook layout 3\n", "the program uses Qt 6.1.0, oi-attach was built with Qt "},
    };
    for (const TCase& c : cases) {
        const TRun run = Attached(c.Command);
        SCOPED_TRACE(c.Command.join(' ').toStdString());
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_TRUE(Contains(run.Err, "oi-attach: not attached: " + c.Reason)) << run.Err;
        EXPECT_TRUE(Contains(run.Err, "the program runs without the inspector")) << run.Err;
    }
}

// The shell prints both variables between brackets, so "[][]" means that each is empty or unset.
TEST(AttachTest, ProgramsTheAttachedOneStartsRunWithoutThePreload)
{
    QProcess process;
    QProcessEnvironment environment = ProgramEnvironment();
    // Cleared so that a preload set for the test run itself cannot show up in the output.
    // RunProgram takes no environment, hence the process is set up here.
    environment.insert("LD_PRELOAD", "");
    process.setProcessEnvironment(environment);
    process.start(OI_ATTACH_LAUNCHER, {"/bin/sh", "-c", "echo \"[$LD_PRELOAD][${OI_ATTACH:-}]\""});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "[][]\n");
}

TEST(AttachTest, HelpSaysWhatItDoesAndWhenItCannot)
{
    const TRun run = Attached({"--help"});
    EXPECT_EQ(run.Status, 0);
    // Looks for fragments only, so the help text may be reworded around them.
    for (const char* part : {"Usage: oi-attach [--show]", "Ctrl+Shift+F12", "--show", "exit status",
                             "not a Qt Widgets", "another Qt build", "standard error"})
        EXPECT_TRUE(Contains(run.Out, part)) << part;
}

TEST(AttachTest, AProgramThatCannotStartIsReportedAsAShellDoes)
{
    const TRun run = Attached({"/nonexistent/program"});
    // 127 is the status shells give for a command they cannot find.
    EXPECT_EQ(run.Status, 127);
    EXPECT_TRUE(Contains(run.Err, "oi-attach: cannot run /nonexistent/program")) << run.Err;
}

} // namespace attach_test
