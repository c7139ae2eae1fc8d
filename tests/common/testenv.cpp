/*
 * Sets up and tears down the test fixtures and runs the forked ChildProcess. ProgramDirTest points
 * the program folder at a new temporary folder. DbTest and AppTest build on it, tearing down in
 * reverse order.
 */
#include "testenv.h"

#include "kit/sys/Paths.h"

#include <QDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace fabtest {

void ProgramDirTest::SetUp() {
    tmp_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(tmp_->isValid());
    kit::setProgramDir(tmp_->path());
}

void ProgramDirTest::TearDown() {
    kit::setProgramDir(QString());
    tmp_.reset();
}

ChildProcess::ChildProcess(const std::function<bool()>& work) {
    // report carries the child's one-byte result to the parent; hold keeps the child blocked until
    // it is killed.
    int report[2], hold[2];
    // On a pipe failure pid_ stays -1, so ready() answers false and kill() does nothing.
    if (::pipe(report) != 0) return;
    if (::pipe(hold) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(report[0]);
        ::close(hold[1]);
        // An exception thrown by work leaves this at '0' and counts as failure.
        char ok = '0';
        try {
            ok = work() ? '1' : '0';
        } catch (...) {
        }
        if (::write(report[1], &ok, 1) != 1) ::_exit(2);
        // Waits for the parent's end of the pipe, which is never written: killed here.
        char c;
        // The parent keeps the write end open, so this read blocks; once that end is closed, read
        // returns 0 and the child exits.
        while (::read(hold[0], &c, 1) > 0) {}
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    char ok = '0';
    // The parent blocks here until the child has run work and written its byte.
    if (pid_ > 0 && ::read(report[0], &ok, 1) == 1) ready_ = ok == '1';
    ::close(report[0]);
}

ChildProcess::~ChildProcess() { kill(); }

void ChildProcess::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Reset so a second kill() or the destructor does nothing more.
        pid_ = -1;
    }
    if (hold_ >= 0) ::close(hold_);
    hold_ = -1;
}

QString ProgramDirTest::path(const QString& rel) const { return QDir(tmp_->path()).filePath(rel); }

void DbTest::SetUp() {
    ProgramDirTest::SetUp();
    con_ = std::make_unique<kit::db::Connection>();
    // The database file lies in the temporary folder, so it goes with it.
    con_->open(path(QStringLiteral("test.db")));
}

void DbTest::TearDown() {
    // The connection is closed before the folder under it is removed.
    con_.reset();
    ProgramDirTest::TearDown();
}

} // namespace fabtest

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Settings.h"
#include "app/State.h"

#include <QFileInfo>

namespace fabtest {

void AppTest::SetUp() {
    ProgramDirTest::SetUp();
    // Clears the shared state so a previous test's operator does not carry over.
    app::state() = app::MainState();
    dm_ = std::make_unique<app::Tfrdm>();
    QString path = app::databasePath();
    // The database's folder may not exist yet in the new program folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    dm_->connectTo(path);
    app::createDatabase(dm_->ADOCon);
    loginAs(app::Settings::adminNo(), QStringLiteral("管理员"));
}

void AppTest::TearDown() {
    dm_.reset();
    app::state() = app::MainState();
    ProgramDirTest::TearDown();
}

kit::db::Connection& AppTest::con() { return dm_->ADOCon; }

void AppTest::loginAs(const QString& operatorNo, const QString& name) {
    app::state().operatorNo = operatorNo;
    app::state().operatorName = name;
}

} // namespace fabtest
