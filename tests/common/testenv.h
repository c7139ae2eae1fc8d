#pragma once
// Test helpers: every test runs on a fresh temporary program folder.
#include "kit/db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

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
