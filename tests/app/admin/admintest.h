#pragma once
// The application fixture for the administration windows: windows closed during a test are
// freed before the data module goes.
#include "testenv.h"

#include <QCoreApplication>
#include <QEvent>

namespace admintest {

class AdminTest : public fabtest::AppTest {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fabtest::AppTest::TearDown();
    }
};

} // namespace admintest
