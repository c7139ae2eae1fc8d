// The carton forms when another workstation posts, reverses or voids their document, with the
// mouse given to the form's widgets as the window system gives it (carton_meanwhile.h).
#include "carton_meanwhile.h"

#include "../kit/ui/reported.h"

namespace {

class CartonMeanwhileWindowTest : public fabtest::CartonMeanwhileTest {
protected:
    void SetUp() override {
        CartonMeanwhileTest::SetUp();
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
    }
    void TearDown() override {
        kit::setErrorHandler(nullptr);
        CartonMeanwhileTest::TearDown();
    }
};

TEST_F(CartonMeanwhileWindowTest, AButtonPressedFromTheSupplierBoxAfterAnotherWorkstationPostedOrVoidedTheDocument) {
    fabtest::Hands hands;
    hands.press = [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton); };
    hands.release = [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton); };
    hands.listen = [this](QWidget*) { prompts.clear(); };
    hands.told = [this] { return prompts.texts(); };
    hands.settle = [] { settle(); };
    hands.errors = [] {
        QStringList out;
        for (const uitest::Reported& r : uitest::g_reported) out << r.message;
        return out;
    };
    pressedAfterElsewhere(hands);
}

} // namespace
