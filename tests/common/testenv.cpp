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
