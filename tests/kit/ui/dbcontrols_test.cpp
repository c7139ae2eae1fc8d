/*
 * Tests the data-aware controls DbEdit, DbMemo, DbCheckBox and DbLabel bound to fields of a
 * Dataset over a two-row company table. The fixture opens the dataset, lays the controls out with
 * a plain button that takes the focus away, and routes reported errors into g_reported. The tests
 * follow one path: typing puts the dataset into Edit or Insert, leaving the box or pressing Return
 * stores the text into the field, and a post or a cursor move writes it to the table. Cancel,
 * close, refresh and freeing the dataset are all reflected back into the controls.
 */
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbControls.h"
#include "testenv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace {

using namespace kit::db;
using namespace kit::ui;

// Holds one line per reported error, as kind, message and sender, for example "ConvertError: 'abc'
// 不是有效的数值 @kit::ui::DbEdit"; it is cleared in each SetUp.
QStringList g_reported;

// Types text as key presses (QTest's own key clicks only know ASCII).
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        // Key_unknown carries no key code, so the widget inserts the event's text, and any
        // character, Chinese included, can be typed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void record(const std::exception& e, const QString& sender) {
    // dynamic_cast to a pointer gives null for any other exception type, so only ConvertError is
    // named.
    QString kind = dynamic_cast<const kit::ConvertError*>(&e) ? "ConvertError" : "other";
    g_reported << kind + ": " + QString::fromUtf8(e.what()) + " @" + sender;
}

class DbControlsTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        g_reported.clear();
        kit::setErrorHandler(record);
        // Every column but doc has a default, so a row appended with only a name can still be
        // written.
        exec("CREATE TABLE company (intno VARCHAR(10) NOT NULL DEFAULT '', name VARCHAR(100) NOT NULL DEFAULT '', "
             "tel VARCHAR(20) NOT NULL DEFAULT '', amount DOUBLE NOT NULL DEFAULT 0, vip BOOLEAN NOT NULL DEFAULT 0, doc MEMO)");
        exec("INSERT INTO company (intno, name, tel, amount, vip, doc) VALUES "
             "('1', '星星玩具厂', '0754-1', 1234.5, 1, '第一行\n第二行'), ('2', '月亮玩具厂', '0754-2', 8, 0, '')");
        ds_ = std::make_unique<Dataset>(con(), "ATcompany");
        // The declared sizes and formats drive the controls. name allows 100 characters, and
        // amount's format "0,.00" shows 1234.5 as "1,234.50" and 8 as "8.00" while the box has no
        // focus.
        ds_->declareFields({{"name", FieldType::Text, 100, "公司名称", ""},
                            {"tel", FieldType::Text, 20, "公司电话", ""},
                            {"amount", FieldType::Double, 0, "金额", "0,.00"}});
        // Ordered by intno, so the open leaves the row with intno '1' current.
        ds_->setSql("select * from company order by intno");
        ds_->open();
        form_ = std::make_unique<QWidget>();
        auto* lay = new QVBoxLayout(form_.get());
        name_ = new DbEdit(form_.get());
        name_->setObjectName("DBEdit1");
        amount_ = new DbEdit(form_.get());
        amount_->setObjectName("DBEdit2");
        memo_ = new DbMemo(form_.get());
        vip_ = new DbCheckBox("VIP", form_.get());
        label_ = new DbLabel(form_.get());
        other_ = new QPushButton("other", form_.get());
        for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(amount_), static_cast<QWidget*>(memo_),
                           static_cast<QWidget*>(vip_), static_cast<QWidget*>(label_), static_cast<QWidget*>(other_)})
            lay->addWidget(w);
        name_->setDataSource(ds_.get(), "name");
        amount_->setDataSource(ds_.get(), "amount");
        memo_->setDataSource(ds_.get(), "doc");
        vip_->setDataSource(ds_.get(), "vip");
        // The label shows the same field as amount_, in the display format.
        label_->setDataSource(ds_.get(), "amount");
        form_->show();
        // Making the window active lets setFocus move the focus and deliver focus events;
        // processEvents lets the showing and the activation settle.
        QApplication::setActiveWindow(form_.get());
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The form and its controls go before the dataset; DatasetFreedFirst covers the opposite
        // order.
        form_.reset();
        ds_.reset();
        kit::setErrorHandler(nullptr);
        DbTest::TearDown();
    }
    QVariant stored(const QString& column, const QString& intno) {
        // Reads the table directly, bypassing the dataset's buffer, to tell a value stored in the
        // field apart from a row actually written.
        return con().scalar(QString("select %1 from company where intno=:p1").arg(column), {{"p1", intno}});
    }
    // Focus moves into w and away from it to the plain button.
    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        // Delivers the pending focus events, so any leave has been handled by the time this
        // returns.
        QCoreApplication::processEvents();
    }
    void leave() { focus(other_); }

    std::unique_ptr<Dataset> ds_;
    std::unique_ptr<QWidget> form_;
    DbEdit* name_;
    DbEdit* amount_;
    DbMemo* memo_;
    DbCheckBox* vip_;
    DbLabel* label_;
    QPushButton* other_;
};

TEST_F(DbControlsTest, ShowTheCurrentRowAndFollowTheCursor) {
    EXPECT_EQ(name_->text(), "星星玩具厂");
    EXPECT_EQ(name_->maxLength(), 100);
    EXPECT_EQ(amount_->text(), "1,234.50") << "display format while the box is not focused";
    EXPECT_EQ(memo_->toPlainText(), "第一行\n第二行");
    EXPECT_TRUE(vip_->isChecked());
    EXPECT_EQ(label_->text(), "1,234.50");
    focus(amount_);
    // Focused, the box shows the plain value for typing, without grouping or fixed decimals.
    EXPECT_EQ(amount_->text(), "1234.5") << "plain number while typing";
    leave();
    EXPECT_EQ(amount_->text(), "1,234.50");
    ds_->next();
    EXPECT_EQ(name_->text(), "月亮玩具厂");
    EXPECT_EQ(amount_->text(), "8.00");
    EXPECT_EQ(memo_->toPlainText(), "");
    EXPECT_FALSE(vip_->isChecked());
    // Closing empties the box; reopening brings back the first row and makes the box editable
    // again.
    ds_->close();
    EXPECT_EQ(name_->text(), "");
    EXPECT_TRUE(name_->isReadOnly()) << "nothing to edit while the dataset is closed";
    ds_->open();
    EXPECT_EQ(name_->text(), "星星玩具厂");
    EXPECT_FALSE(name_->isReadOnly());
}

TEST_F(DbControlsTest, TypedTextIsStoredOnLeavingAndWrittenByThePost) {
    focus(name_);
    name_->selectAll();
    typeText(name_, "太阳玩具厂");
    EXPECT_EQ(ds_->state(), Dataset::State::Edit) << "typing starts the edit";
    leave();
    EXPECT_EQ(ds_->fieldByName("name").asString(), "太阳玩具厂");
    EXPECT_EQ(stored("name", "1").toString(), "星星玩具厂") << "not written before the post";
    ds_->post();
    EXPECT_EQ(stored("name", "1").toString(), "太阳玩具厂");
    EXPECT_EQ(name_->text(), "太阳玩具厂");
}

TEST_F(DbControlsTest, MovingTheCursorPostsTypedText) {
    focus(amount_);
    amount_->selectAll();
    typeText(amount_, "99.5");
    // Return stores the text into the field without a leave, and next() then posts the pending
    // edit before moving. amount_ still has the focus, so row 2's value 8 shows as plain "8", not
    // "8.00".
    QTest::keyClick(amount_, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(ds_->fieldByName("amount").asFloat(), 99.5);
    ds_->next();
    EXPECT_DOUBLE_EQ(stored("amount", "1").toDouble(), 99.5);
    EXPECT_EQ(amount_->text(), "8");
}

TEST_F(DbControlsTest, ExplicitPostTakesTextStillInTheBox) {
    // A tool-bar button takes no focus: the box is never left before the post.
    focus(name_);
    name_->selectAll();
    typeText(name_, "新名称");
    // The post first picks up the unsaved text in the box and then writes the row.
    ds_->post();
    EXPECT_EQ(stored("name", "1").toString(), "新名称");
    EXPECT_FALSE(ds_->isEditing());
    EXPECT_EQ(name_->text(), "新名称");
    // The same with a box whose text is no number: the post is stopped by the error.
    focus(amount_);
    amount_->selectAll();
    typeText(amount_, "12元");
    // "12元" is not a number: the conversion throws out of post, the dataset stays in Edit and the
    // table keeps 1234.5.
    EXPECT_THROW(ds_->post(), kit::ConvertError);
    EXPECT_TRUE(ds_->isEditing());
    EXPECT_DOUBLE_EQ(stored("amount", "1").toDouble(), 1234.5);
}

TEST_F(DbControlsTest, LettersInANumericBoxAreReportedAndTheValueStays) {
    focus(amount_);
    amount_->selectAll();
    typeText(amount_, "abc");
    // Return with letters does not throw to the caller. The error goes to the handler with the box
    // as sender, and the box falls back to the field's value, shown plain because the box is
    // focused.
    QTest::keyClick(amount_, Qt::Key_Return);
    ASSERT_EQ(g_reported.size(), 1);
    EXPECT_EQ(g_reported[0], "ConvertError: 'abc' 不是有效的数值 @kit::ui::DbEdit");
    EXPECT_EQ(amount_->text(), "1234.5");
    EXPECT_DOUBLE_EQ(ds_->fieldByName("amount").asFloat(), 1234.5);
    ds_->post();
    EXPECT_DOUBLE_EQ(stored("amount", "1").toDouble(), 1234.5);
}

TEST_F(DbControlsTest, CancelDropsTypedText) {
    focus(name_);
    name_->selectAll();
    typeText(name_, "不要");
    // Cancel resets the box's text and its modified flag, so the leave below has nothing to store
    // and starts no edit.
    ds_->cancel();
    EXPECT_EQ(name_->text(), "星星玩具厂");
    EXPECT_FALSE(name_->isModified());
    leave();
    EXPECT_FALSE(ds_->isEditing());
    EXPECT_EQ(stored("name", "1").toString(), "星星玩具厂");
}

TEST_F(DbControlsTest, SetTextHookRunsForTypedText) {
    // onSetText takes over turning typed text into the field's value; here it trims, so "  空格  "
    // is stored as "空格".
    ds_->fieldByName("name").onSetText = [](Field& f, const QString& t) { f.setValue(t.trimmed()); };
    focus(name_);
    name_->selectAll();
    typeText(name_, "  空格  ");
    leave();
    ds_->post();
    EXPECT_EQ(stored("name", "1").toString(), "空格");
}

TEST_F(DbControlsTest, TypingIntoAnEmptyDatasetAppendsAndKeepsTheText) {
    exec("DELETE FROM company");
    // The refresh leaves the dataset empty, so the first key typed appends a row (Insert) instead
    // of editing one.
    ds_->refresh();
    EXPECT_EQ(name_->text(), "");
    focus(name_);
    typeText(name_, "新厂");
    EXPECT_EQ(ds_->state(), Dataset::State::Insert);
    EXPECT_EQ(name_->text(), "新厂");
    leave();
    ds_->post();
    EXPECT_EQ(con().scalar("select name from company").toString(), "新厂");
}

TEST_F(DbControlsTest, ReadOnlyDatasetOrBox) {
    // A dataset over a join is read-only, and so is any box bound to it.
    Dataset join(con(), "AQcom");
    join.setSql("select a.name from company a join company b on a.intno=b.intno order by a.intno");
    join.open();
    DbEdit e(form_.get());
    e.setDataSource(&join, "name");
    EXPECT_EQ(e.text(), "星星玩具厂");
    EXPECT_TRUE(e.isReadOnly());
    name_->setReadOnly(true);
    EXPECT_TRUE(name_->isReadOnly());
    ds_->refresh();
    EXPECT_TRUE(name_->isReadOnly()) << "a box made read-only stays so across reopens";
    name_->setReadOnly(false);
    EXPECT_FALSE(name_->isReadOnly());
}

TEST_F(DbControlsTest, MemoStoresTypedTextWithThePost) {
    focus(memo_);
    // The typed text goes after the second line, with no newline between them.
    memo_->moveCursor(QTextCursor::End);
    typeText(memo_, "第三行");
    EXPECT_TRUE(ds_->isEditing());
    leave();
    EXPECT_EQ(ds_->fieldByName("doc").asString(), "第一行\n第二行第三行");
    ds_->post();
    EXPECT_EQ(stored("doc", "1").toString(), "第一行\n第二行第三行");
}

TEST_F(DbControlsTest, CheckBoxChangesTheFieldAndThePostWritesIt) {
    // The click lands near the left edge, where the check indicator is. The field changes at once,
    // but the table still holds 1 until the post.
    QTest::mouseClick(vip_, Qt::LeftButton, {}, QPoint(8, vip_->height() / 2));
    EXPECT_FALSE(vip_->isChecked());
    EXPECT_TRUE(ds_->isEditing());
    EXPECT_FALSE(ds_->fieldByName("vip").asBoolean());
    EXPECT_EQ(stored("vip", "1").toInt(), 1);
    ds_->post();
    EXPECT_EQ(stored("vip", "1").toInt(), 0);
    ds_->next();
    QTest::mouseClick(vip_, Qt::LeftButton, {}, QPoint(8, vip_->height() / 2));
    // Toggled on row 2 and then cancelled, the box goes back to the row's unchecked value.
    ds_->cancel();
    EXPECT_FALSE(vip_->isChecked());
}

TEST_F(DbControlsTest, OtherBoxesFollowAChangeMadeThroughOne) {
    DbEdit second(form_.get());
    // A second box on the same field picks up the value once the first box stores it on leaving.
    second.setDataSource(ds_.get(), "name");
    focus(name_);
    name_->selectAll();
    typeText(name_, "同步");
    leave();
    EXPECT_EQ(second.text(), "同步");
}

TEST_F(DbControlsTest, DatasetFreedFirst) {
    // With the dataset gone the box is emptied and made read-only. The focus and leave that follow
    // run with no dataset behind the box, and they only have to finish.
    ds_.reset();
    EXPECT_EQ(name_->text(), "");
    EXPECT_TRUE(name_->isReadOnly());
    focus(name_);
    leave();
}

} // namespace
