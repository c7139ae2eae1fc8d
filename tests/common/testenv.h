#pragma once
// Test helpers: every test runs on a fresh temporary program folder.
#include "kit/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/types.h>

// Texts in a failed check read as text, not as their bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }

namespace fabtest {

// Gives the test its own program folder (removed afterwards).
class ProgramDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString dir() const { return tmp_->path(); }
    QString path(const QString& rel) const;
private:
    std::unique_ptr<QTemporaryDir> tmp_;
};

// A second program for the tests of what other workstations see: a child process that runs
// work (plain file and database calls, no windows), reports whether it succeeded and then
// waits, holding whatever it took, until it is killed, as a program ended by force would be.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<bool()>& work);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Whether work returned true (known before the constructor returns).
    bool ready() const { return ready_; }
    // Kills the child (SIGKILL) and waits until it is gone.
    void kill();
private:
    pid_t pid_ = -1;
    int hold_ = -1;
    bool ready_ = false;
};

// A program folder with an open connection to a scratch database file.
class DbTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    kit::db::Connection& con() { return *con_; }
    void exec(const QString& sql) { con_->execRaw(sql); }
    std::unique_ptr<kit::db::Connection> con_;
};

} // namespace fabtest

namespace app {
class Tfrdm;
}

namespace fabtest {

// A program folder with a new database beside it (works/zqdb.mdb), the data module
// connected to it, and an operator logged in (the administrator unless a test says otherwise).
class AppTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    app::Tfrdm& dm() { return *dm_; }
    kit::db::Connection& con();
    void loginAs(const QString& operatorNo, const QString& name = QString());
    std::unique_ptr<app::Tfrdm> dm_;
};

} // namespace fabtest
