#include "testenv.h"

#include "kit/sys/Paths.h"

#include <QDir>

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

QString ProgramDirTest::path(const QString& rel) const { return QDir(tmp_->path()).filePath(rel); }

void DbTest::SetUp() {
    ProgramDirTest::SetUp();
    con_ = std::make_unique<kit::db::Connection>();
    con_->open(path(QStringLiteral("test.db")));
}

void DbTest::TearDown() {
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
    app::state() = app::MainState();
    dm_ = std::make_unique<app::Tfrdm>();
    QString path = app::databasePath();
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
