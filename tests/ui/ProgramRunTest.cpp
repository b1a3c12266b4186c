/*
 * Runs the built program as a child process on its own throwaway data and temporary folders, in
 * offscreen mode, and checks what it leaves on disk and on stderr. RunningProgram starts the
 * process in its constructor, waitForMainWindow polls the ini file until FirstLaunch reads 0, and
 * terminate sends SIGTERM and returns the exit code. Tests wait for the main window before
 * terminating, and read the ini only after terminate returns, since that is when the placement
 * checks hold. The destructor kills a process still running, so a failed ASSERT leaves no child
 * behind. iniValue reads the ini file by hand as CR LF lines.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace {

// The value of a key in the program's ini file (Windows-1252, CR LF); empty when absent.
QString iniValue(const QString& path, const QString& section, const QString& key) {
    // Latin-1 turns each byte into one character, so ASCII keys and numeric values compare
    // exactly; lines split only on CR LF, so a file using bare LF reads as a single line and finds
    // nothing.
    const QStringList lines = QString::fromLatin1(testsupport::readFile(path)).split(QStringLiteral("\r\n"));
    bool inSection = false;
    for (const QString& line : lines) {
        // A header switches inSection for every line up to the next header, and the first matching
        // key in the section wins, so a repeated key yields its first value.
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inSection && line.section(QLatin1Char('='), 0, 0).compare(key, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1);
    }
    // A missing file, section or key gives an empty string, which never equals "0", so polling for
    // FirstLaunch just keeps waiting.
    return {};
}

// The real program, unattended (messages on stderr, questions answered No), on its own data folder and
// its own temporary folder (where the single-instance lock lives).
class RunningProgram {
  public:
    // The process starts inside the constructor, so the object must live until the test has
    // finished with it.
    RunningProgram(const QString& dataDir, const QString& tmpDir, const QStringList& extraEnvironment = {})
        : m_dataDir(dataDir) {
        // Console dialogs send messages to stderr, TMPDIR puts the single-instance lock in the
        // test's own folder so other runs don't see it, and offscreen needs no display; extra
        // pairs are inserted later, so they replace any of these with the same name.
        m_environment =
            QStringList{QStringLiteral("CONTRATS_DIALOGS=console"), QStringLiteral("TMPDIR=") + tmpDir,
                        QStringLiteral("QT_QPA_PLATFORM=offscreen")} +
            extraEnvironment;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each pair is split at its first '=', so a value that itself contains '=' stays whole.
        for (const QString& pair : m_environment)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        m_process.setProcessEnvironment(env);
        m_process.start(testsupport::programDir() + QStringLiteral("contrats"), arguments());
    }
    // Reached with the process still alive when an ASSERT ended the test before terminate; waiting
    // after the kill reaps the child.
    ~RunningProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The second-copy run reuses these arguments and environment(), so it points at the same data
    // folder and the same lock.
    QStringList arguments() const { return {QStringLiteral("--data-dir"), m_dataDir}; }
    const QStringList& environment() const { return m_environment; }
    QString settingsFile() const { return m_dataDir + QStringLiteral("/contrats.ini"); }
    bool running() const { return m_process.state() == QProcess::Running; }

    // The main window exists once its creation has written FirstLaunch=0.
    bool waitForMainWindow() {
        QElapsedTimer timer;
        timer.start();
        // Up to 60 seconds: each round re-reads the ini, then waits 100 ms for an exit, which
        // paces the loop and returns false at once if the program died during startup.
        while (timer.elapsed() < 60000) {
            if (iniValue(settingsFile(), QStringLiteral("Properties"), QStringLiteral("FirstLaunch")) == "0")
                return true;
            if (m_process.waitForFinished(100))
                return false;
        }
        return false;
    }

    // What a session logout does; returns the exit code, -1 for a crash or no exit.
    int terminate() {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        // A timeout and a crash both give -1; only a normal exit reports its code, which the tests
        // expect to be 0.
        if (!m_process.waitForFinished(60000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

    // readAllStandardError empties the buffer, so a later call returns only output written since.
    QString standardError() { return QString::fromUtf8(m_process.readAllStandardError()); }

  private:
    QString m_dataDir;
    QStringList m_environment;
    QProcess m_process;
};

TEST(ProgramRun, FirstStartBuildsTheDataFolderAndLogoutSavesTheWindowPlacement) {
    testsupport::TempFolder temp;
    const QString dataDir = temp.file(QStringLiteral("data"));
    QDir().mkpath(temp.file(QStringLiteral("tmp")));
    RunningProgram first(dataDir, temp.file(QStringLiteral("tmp")));
    ASSERT_TRUE(first.waitForMainWindow()) << first.standardError().toStdString();

    // A second copy gives way and leaves the first one running.
    const testsupport::ProcessResult second =
        testsupport::runProgram(QStringLiteral("contrats"), first.arguments(), first.environment());
    // The second copy finds the lock in the shared TMPDIR, refuses on stderr and exits with a
    // non-zero code.
    EXPECT_TRUE(second.err.contains(QStringLiteral("Mantivo Zadovada est déjà en exécution.")))
        << second.err.toStdString();
    EXPECT_NE(second.exitCode, 0);
    EXPECT_TRUE(first.running());

    // The first copy is terminated before the disk checks, since the expectations below assume the
    // program has exited.
    EXPECT_EQ(first.terminate(), 0);
    // These subfolders and a non-empty database file are created by the first start itself.
    for (const char* folder : {"Export", "Html", "Backup", "Data/Access", "Data/Images", "Data/Files"})
        EXPECT_TRUE(QFileInfo(dataDir + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
    EXPECT_TRUE(QFileInfo(dataDir + QStringLiteral("/Data/Access/CONTRACT.MDB")).size() > 0);

    // Nothing was saved before: 800 x 600, centred, not maximised, no dossier's keys written.
    const QString ini = first.settingsFile();
    // Left and Top are only checked non-negative because the centred position depends on the
    // offscreen screen's size.
    EXPECT_EQ(iniValue(ini, "Windows", "Width"), "800");
    EXPECT_EQ(iniValue(ini, "Windows", "Height"), "600");
    EXPECT_GE(iniValue(ini, "Windows", "Left").toInt(), 0);
    EXPECT_GE(iniValue(ini, "Windows", "Top").toInt(), 0);
    EXPECT_EQ(iniValue(ini, "Windows", "State"), "wsNormal");
    EXPECT_EQ(iniValue(ini, "Properties", "FirstLaunch"), "0");
    // The offscreen screen has the normal size: no large-fonts notice, and none silenced for good.
    EXPECT_EQ(iniValue(ini, "Properties", "HideBigFontMsg"), "0");
    // The large-fonts notice is recognised by its "96 ppp" fragment in the stderr messages.
    EXPECT_FALSE(first.standardError().contains(QStringLiteral("96 ppp")));
    // The raw bytes must not contain any key ending in "#0".
    EXPECT_FALSE(testsupport::readFile(ini).contains("#0="));
}

TEST(ProgramRun, AScreenScaledAbove100PercentBringsTheLargeFontsNotice) {
    testsupport::TempFolder temp;
    const QString dataDir = temp.file(QStringLiteral("data"));
    QDir().mkpath(temp.file(QStringLiteral("tmp")));
    // QT_SCALE_FACTOR=1.5 raises the offscreen screen's scale above 100 %, which is what brings
    // the notice.
    RunningProgram program(dataDir, temp.file(QStringLiteral("tmp")),
                           {QStringLiteral("QT_SCALE_FACTOR=1.5")});
    ASSERT_TRUE(program.waitForMainWindow()) << program.standardError().toStdString();
    EXPECT_EQ(program.terminate(), 0);
    // Read after terminate so it holds everything the program wrote, including the notice.
    const QString messages = program.standardError();
    EXPECT_TRUE(messages.contains(QStringLiteral("96 ppp"))) << messages.toStdString();
    // Unattended, nobody ticked the box: the notice comes again next time.
    EXPECT_EQ(iniValue(program.settingsFile(), "Properties", "HideBigFontMsg"), "0");
}

struct SavedWindowCase {
    const char* name;
    const char* state;
    const char* expectedState;
};

TEST(ProgramRun, SavedPlacementIsRestoredAndRememberedAgain) {
    const SavedWindowCase cases[] = {
        {"normal window", "wsNormal", "wsNormal"},
        // Maximised: the normal rectangle is kept for the next restore.
        {"maximised window", "wsMaximized", "wsMaximized"},
    };
    for (const SavedWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh folders, so no lock or ini carries over from the previous case.
        testsupport::TempFolder temp;
        const QString dataDir = temp.file(QStringLiteral("data"));
        QDir().mkpath(temp.file(QStringLiteral("tmp")));
        // FirstLaunch=1 makes the start write 0, which is what waitForMainWindow waits for;
        // HideBigFontMsg=1 silences the large-fonts notice for this run.
        testsupport::writeFile(
            dataDir + QStringLiteral("/contrats.ini"),
            QByteArray("[Properties]\r\nFirstLaunch=1\r\nHideBigFontMsg=1\r\n"
                       "[Windows]\r\nLeft=10\r\nTop=20\r\nWidth=500\r\nHeight=400\r\nState=") +
                c.state + "\r\n");
        RunningProgram program(dataDir, temp.file(QStringLiteral("tmp")));
        ASSERT_TRUE(program.waitForMainWindow()) << program.standardError().toStdString();
        EXPECT_EQ(program.terminate(), 0);

        const QString ini = program.settingsFile();
        // The seeded rectangle must come back unchanged; in the maximised case this shows the
        // normal rectangle was kept while maximised.
        EXPECT_EQ(iniValue(ini, "Windows", "Left"), "10");
        EXPECT_EQ(iniValue(ini, "Windows", "Top"), "20");
        EXPECT_EQ(iniValue(ini, "Windows", "Width"), "500");
        EXPECT_EQ(iniValue(ini, "Windows", "Height"), "400");
        EXPECT_EQ(iniValue(ini, "Windows", "State"), c.expectedState);
    }
}

} // namespace
