/*
 * Tests DbGrid and the DatasetModel it builds over a Dataset of a five-row material table. The
 * model turns fields into columns, taking captions, formats, alignment and check boxes from the
 * field declarations and from the grid's column list. A setData on a cell moves the dataset to
 * that row, edits it and posts it at once. An error goes to the kit error handler, which
 * uitest::record writes into g_reported, and the edit is cancelled unless the row is new. The
 * grid's current row and the dataset's cursor follow each other, rows follow append, cancel,
 * remove and chunked fetching, and a freed dataset leaves the model empty.
 */
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "reported.h"
#include "testenv.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QTest>

namespace {

using namespace kit::db;
using namespace kit::ui;

using uitest::g_reported;
using uitest::record;

class DbGridTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        g_reported.clear();
        kit::setErrorHandler(record);
        exec("CREATE TABLE material (intno VARCHAR(10) NOT NULL DEFAULT '', name VARCHAR(40) NOT NULL DEFAULT '', "
             "price DOUBLE NOT NULL DEFAULT 0, szbj BOOLEAN NOT NULL DEFAULT 0, remark MEMO)");
        // In intno order, row 0 is 螺丝 at 1234.5, and only rows 1 and 4 have szbj set.
        exec("INSERT INTO material (intno, name, price, szbj) VALUES "
             "('0000000001', '螺丝', 1234.5, 0), ('0000000002', '铁线', 2, 1), ('0000000003', '胶水', 0.5, 0), "
             "('0000000004', '纸箱', 10, 0), ('0000000005', '布料', 3.25, 1)");
        ds_ = std::make_unique<Dataset>(con(), "AQmaterial");
        // remark is left undeclared, so its header falls back to the field name.
        ds_->declareFields({{"intno", FieldType::Text, 10, "材料编号", ""},
                            {"name", FieldType::Text, 40, "材料名称", ""},
                            {"price", FieldType::Double, 0, "单价", "0,.00"},
                            {"szbj", FieldType::Bool, 0, "选", ""}});
        ds_->setSql("select * from material order by intno");
        ds_->open();
        grid_ = std::make_unique<DbGrid>();
        grid_->setObjectName("DBGrid1");
        // A fixed size gives the cells room, so visualRect centres land on the intended cells.
        grid_->resize(500, 300);
    }
    void TearDown() override {
        grid_.reset();
        ds_.reset();
        kit::setErrorHandler(nullptr);
        DbTest::TearDown();
    }
    void bindStandard() {
        grid_->setDataset(ds_.get());
        // Column entries read as field, caption, width in characters, width in pixels, read-only
        // and check box, as the tests below use them. szbj becomes a check-box column with an
        // empty caption, so the field's own caption "选" shows.
        grid_->setColumns({{"szbj", "", 0, 0, false, true}, {"intno"}, {"name"}, {"price"}});
    }
    DatasetModel& m() { return *grid_->datasetModel(); }
    // Finds the column by field name, so the tests keep working if the column order changes.
    QModelIndex cell(int row, const QString& field) { return m().index(row, m().columnOf(field)); }
    QVariant stored(const QString& column, const QString& intno) {
        // Reads the table itself, not the model or the dataset buffer.
        return con().scalar(QString("select %1 from material where intno=:p1").arg(column), {{"p1", intno}});
    }
    void showGrid() {
        // Shows and activates the grid for the tests that click, type, open editors or watch the
        // current index.
        grid_->show();
        QApplication::setActiveWindow(grid_.get());
        QCoreApplication::processEvents();
    }
    // visualRect is in viewport coordinates, which is why clicks are sent to the viewport.
    QPoint centreOf(const QModelIndex& idx) { return grid_->visualRect(idx).center(); }

    std::unique_ptr<Dataset> ds_;
    std::unique_ptr<DbGrid> grid_;
};

TEST_F(DbGridTest, DeclaredCaptionsAndFormattedValues) {
    bindStandard();
    ASSERT_EQ(m().columnCount(), 4);
    QStringList captions;
    for (int c = 0; c < 4; ++c) captions << m().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"选", "材料编号", "材料名称", "单价"}));
    ASSERT_EQ(m().rowCount(), 5);
    // The format "0,.00" turns 1234.5 into "1,234.50" and 3.25 into "3.25".
    EXPECT_EQ(cell(0, "price").data().toString(), "1,234.50");
    EXPECT_EQ(cell(0, "price").data(Qt::EditRole).toString(), "1234.5") << "edited as a plain number";
    EXPECT_EQ(cell(4, "price").data().toString(), "3.25");
    EXPECT_EQ(cell(1, "name").data().toString(), "铁线");
    // Numbers are right-aligned.
    EXPECT_EQ(cell(0, "price").data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The check-box column draws a check, no text.
    EXPECT_FALSE(cell(1, "szbj").data().isValid());
    // Row 1 has szbj 1, so it is Checked; row 0 has 0, so it is Unchecked.
    EXPECT_EQ(cell(1, "szbj").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(0, "szbj").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A caption given for the column wins over the field's.
    grid_->setColumns({{"price", "价格"}});
    EXPECT_EQ(m().headerData(0, Qt::Horizontal).toString(), "价格");
}

TEST_F(DbGridTest, DefaultColumnsAreAllFieldsWithTheirLabels) {
    // With no column list, the grid shows every field of the SELECT in its order, with the
    // declared captions or, for remark, the bare name.
    grid_->setDataset(ds_.get());
    QStringList captions;
    for (int c = 0; c < m().columnCount(); ++c) captions << m().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"材料编号", "材料名称", "单价", "选", "remark"}));
    EXPECT_EQ(m().index(0, 2).data().toString(), "1,234.50");
    EXPECT_EQ(m().index(1, 3).data().toString(), "True") << "a yes/no field without a check box reads as text";
    // Reopened on another SELECT, the columns follow the new result.
    Dataset q(con(), "AQcom");
    // Only price is declared on q, with format "0.0", so name keeps its field name as its header.
    q.declareField({"price", FieldType::Double, 0, "单价", "0.0"});
    q.setSql("select * from material");
    q.open();
    grid_->setDataset(&q);
    EXPECT_EQ(m().columnCount(), 5);
    // Reopening q with a new SELECT rebuilds the columns. Prices above 1 are 2, 3.25, 10 and
    // 1234.5, which makes four rows, and ordered by price row 0 holds 2, shown as "2.0".
    q.setSql("select name, price from material where price > 1 order by price");
    q.open();
    ASSERT_EQ(m().columnCount(), 2);
    ASSERT_EQ(m().rowCount(), 4);
    EXPECT_EQ(m().headerData(0, Qt::Horizontal).toString(), "name");
    EXPECT_EQ(m().headerData(1, Qt::Horizontal).toString(), "单价");
    EXPECT_EQ(m().index(0, 1).data().toString(), "2.0");
    q.close();
    EXPECT_EQ(m().rowCount(), 0);
    // Unbinds q before it is destroyed at the end of the test.
    grid_->setDataset(nullptr);
}

TEST_F(DbGridTest, EditedCellIsWrittenAtOnce) {
    bindStandard();
    // One setData moves to row 2, edits and posts: the table has 7.75 and the dataset is back in
    // Browse.
    ASSERT_TRUE(m().setData(cell(2, "price"), "7.75"));
    EXPECT_DOUBLE_EQ(stored("price", "0000000003").toDouble(), 7.75);
    EXPECT_EQ(ds_->state(), Dataset::State::Browse);
    EXPECT_EQ(ds_->current(), 2) << "the dataset moved to the edited row";
    EXPECT_EQ(cell(2, "price").data().toString(), "7.75");
    // The field's set-text hook runs: here an empty number stores 0.
    ds_->fieldByName("price").onSetText = [](Field& f, const QString& t) {
        // setTextDefault runs the usual conversion on the text it is given. An empty text becomes
        // "0", which is stored as 0 and shown as "0.00".
        f.setTextDefault(t.trimmed().isEmpty() ? QStringLiteral("0") : t);
    };
    ASSERT_TRUE(m().setData(cell(0, "price"), ""));
    EXPECT_DOUBLE_EQ(stored("price", "0000000001").toDouble(), 0);
    EXPECT_EQ(cell(0, "price").data().toString(), "0.00");
    EXPECT_TRUE(g_reported.isEmpty());
}

TEST_F(DbGridTest, TypingIntoACellEditorWritesOnEnter) {
    bindStandard();
    showGrid();
    QModelIndex idx = cell(3, "name");
    grid_->setCurrentIndex(idx);
    grid_->edit(idx);
    // The open cell's editor is looked up as a line edit under the viewport.
    auto* editor = grid_->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "纸箱");
    EXPECT_EQ(editor->maxLength(), 40) << "the width of the text field";
    editor->setText("大纸箱");
    // Return ends the edit, and the new text is posted, reaching both the table and the field.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits after the key is handled
    EXPECT_EQ(stored("name", "0000000004").toString(), "大纸箱");
    EXPECT_EQ(ds_->fieldByName("name").asString(), "大纸箱");
}

TEST_F(DbGridTest, LettersInANumericCellReportAConvertErrorAndKeepTheValue) {
    bindStandard();
    showGrid();
    QModelIndex idx = cell(1, "price");
    // setData answers false instead of throwing. The ConvertError goes to the handler with the
    // grid's class name as sender, the edit is cancelled and the cell shows 2.00 again.
    EXPECT_FALSE(m().setData(idx, "abc"));
    ASSERT_EQ(g_reported.size(), 1);
    EXPECT_EQ(g_reported[0].type, "ConvertError");
    EXPECT_EQ(g_reported[0].message, "'abc' 不是有效的数值");
    EXPECT_EQ(g_reported[0].sender, "kit::ui::DbGrid");
    EXPECT_DOUBLE_EQ(stored("price", "0000000002").toDouble(), 2);
    EXPECT_EQ(ds_->state(), Dataset::State::Browse) << "the edit was cancelled";
    EXPECT_EQ(idx.data().toString(), "2.00");

    // The same through the cell editor.
    grid_->setCurrentIndex(idx);
    grid_->edit(idx);
    auto* editor = grid_->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Going through the editor ends the same way: the error is reported a second time and the old
    // value is kept.
    editor->setText("12x");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits after the key is handled
    ASSERT_EQ(g_reported.size(), 2);
    EXPECT_EQ(g_reported[1].message, "'12x' 不是有效的数值");
    EXPECT_DOUBLE_EQ(stored("price", "0000000002").toDouble(), 2);
    EXPECT_EQ(idx.data().toString(), "2.00");
}

// Cells that cannot or may not be changed.
TEST_F(DbGridTest, RefusedChanges) {
    bindStandard();
    // The fifth member, true, makes intno read-only, so its cell loses ItemIsEditable and setData
    // refuses it.
    grid_->setColumns({{"intno", "", 0, 0, true}, {"name"}, {"price"}});
    // A read-only column.
    EXPECT_FALSE(m().flags(cell(0, "intno")) & Qt::ItemIsEditable);
    EXPECT_FALSE(m().setData(cell(0, "intno"), "X"));
    EXPECT_EQ(stored("intno", "0000000001").toString(), "0000000001");
    // A hook that refuses silently (kit::Abort): nothing written, nothing reported.
    ds_->beforePost = [](Dataset&) { throw kit::Abort(); };
    EXPECT_FALSE(m().setData(cell(0, "name"), "别的"));
    EXPECT_EQ(stored("name", "0000000001").toString(), "螺丝");
    EXPECT_TRUE(g_reported.isEmpty());
    EXPECT_FALSE(ds_->isEditing());
    EXPECT_EQ(cell(0, "name").data().toString(), "螺丝");
    // A hook that fails: reported as it is.
    ds_->beforePost = [](Dataset&) { throw kit::DatabaseError("不能保存"); };
    EXPECT_FALSE(m().setData(cell(0, "name"), "别的"));
    ASSERT_EQ(g_reported.size(), 1);
    EXPECT_EQ(g_reported[0].type, "DatabaseError");
    EXPECT_EQ(g_reported[0].message, "不能保存");
    EXPECT_FALSE(ds_->isEditing());
    ds_->beforePost = nullptr;
    // A read-only grid changes nothing.
    grid_->setReadOnly(true);
    // A read-only grid opens no cell editors, and its model marks no cell editable.
    EXPECT_EQ(grid_->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(m().flags(cell(0, "name")) & Qt::ItemIsEditable);
    EXPECT_FALSE(m().setData(cell(0, "name"), "别的"));
    // A read-only dataset (a join) as well.
    grid_->setReadOnly(false);
    Dataset join(con(), "AQcom");
    join.setSql("select m.name, n.price from material m join material n on n.intno=m.intno");
    join.open();
    grid_->setDataset(&join);
    // An empty column list falls back to every field of the join.
    grid_->setColumns({});
    ASSERT_EQ(m().rowCount(), 5);
    EXPECT_FALSE(m().flags(m().index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m().setData(m().index(0, 0), "别的"));
    // The count is still one, so refusing a read-only cell reports nothing.
    EXPECT_EQ(g_reported.size(), 1);
    grid_->setDataset(nullptr);
}

TEST_F(DbGridTest, NewRowBeingEnteredStaysWhenATypedValueIsWrong) {
    bindStandard();
    ds_->append();
    // The appended row is the sixth row, and its vertical header shows "*" while the row is being
    // inserted.
    ds_->fieldByName("intno").setValue("0000000006");
    const int row = ds_->current();
    ASSERT_EQ(m().rowCount(), 6);
    EXPECT_EQ(m().headerData(row, Qt::Vertical).toString(), "*");
    // A wrong value leaves the new row in Insert instead of cancelling it, so the intno already
    // set is not lost.
    EXPECT_FALSE(m().setData(cell(row, "price"), "x"));
    EXPECT_EQ(g_reported.size(), 1);
    EXPECT_EQ(ds_->state(), Dataset::State::Insert) << "the new row is not thrown away";
    EXPECT_EQ(m().rowCount(), 6);
    // A good value posts the new row, and its header turns into the current-row marker.
    ASSERT_TRUE(m().setData(cell(row, "price"), "4"));
    EXPECT_DOUBLE_EQ(stored("price", "0000000006").toDouble(), 4);
    EXPECT_EQ(m().headerData(row, Qt::Vertical).toString(), "\u25B6");
}

TEST_F(DbGridTest, CurrentRowFollowsTheDataset) {
    bindStandard();
    showGrid();
    // The grid starts on the dataset's row.
    EXPECT_EQ(grid_->currentIndex().row(), 0);
    ds_->next();
    EXPECT_EQ(grid_->currentIndex().row(), 1);
    ASSERT_TRUE(ds_->locate("name", "布料"));
    EXPECT_EQ(grid_->currentIndex().row(), 4);
    // The current row's header has the marker, and row 1's header is empty.
    EXPECT_EQ(m().headerData(4, Qt::Vertical).toString(), "\u25B6");
    EXPECT_EQ(m().headerData(1, Qt::Vertical).toString(), "");
    ds_->first();
    EXPECT_EQ(grid_->currentIndex().row(), 0);
    ds_->refresh();
    EXPECT_EQ(grid_->currentIndex().row(), 0);
    ds_->moveTo(3);
    ds_->refresh();
    EXPECT_EQ(grid_->currentIndex().row(), 3) << "a refresh keeps the row";
}

TEST_F(DbGridTest, ClickingARowMovesTheDataset) {
    bindStandard();
    showGrid();
    // Counts currentChanged to show that one click moves the dataset once.
    QSignalSpy moved(ds_.get(), &Dataset::currentChanged);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, centreOf(cell(3, "name")));
    EXPECT_EQ(ds_->current(), 3);
    EXPECT_EQ(ds_->fieldByName("name").asString(), "纸箱");
    EXPECT_EQ(moved.count(), 1);
    // Keys move it too.
    QTest::keyClick(grid_.get(), Qt::Key_Up);
    EXPECT_EQ(ds_->current(), 2);
}

TEST_F(DbGridTest, RefusedMoveSendsTheGridBackToTheDatasetsRow) {
    bindStandard();
    showGrid();
    ds_->moveTo(1);
    // Sets up a pending edit on row 1 whose post beforePost refuses with kit::Abort.
    ds_->edit();
    ds_->fieldByName("name").setValue("改");
    ds_->beforePost = [](Dataset&) { throw kit::Abort(); };
    // The click tries to leave row 1, which needs a post. The post is refused, so the dataset
    // stays on row 1.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, centreOf(cell(4, "name")));
    EXPECT_EQ(ds_->current(), 1) << "the pending change could not be posted";
    QCoreApplication::processEvents();
    // The grid's own current index is put back on row 1; the check comes only after processEvents.
    EXPECT_EQ(grid_->currentIndex().row(), 1);
}

TEST_F(DbGridTest, CheckBoxColumnTogglesAndPostsAtOnce) {
    bindStandard();
    showGrid();
    // A click in the check-box cell moves to row 2, flips szbj from 0 to 1 and posts it at once.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, centreOf(cell(2, "szbj")));
    EXPECT_EQ(ds_->current(), 2);
    EXPECT_EQ(stored("szbj", "0000000003").toInt(), 1);
    EXPECT_EQ(cell(2, "szbj").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(ds_->isEditing());
    // Space in that column flips it back.
    QTest::keyClick(grid_.get(), Qt::Key_Space);
    EXPECT_EQ(stored("szbj", "0000000003").toInt(), 0);
    // Clicking a text cell flips nothing.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, centreOf(cell(1, "name")));
    // The click on row 1's name cell moved the row but left its szbj at 1.
    EXPECT_EQ(stored("szbj", "0000000002").toInt(), 1);
    // The model's check-state role does the same as a click.
    EXPECT_TRUE(m().setData(cell(0, "szbj"), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(stored("szbj", "0000000001").toInt(), 1);
    // Read-only grid: no toggling.
    grid_->setReadOnly(true);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, centreOf(cell(3, "szbj")));
    // On a read-only grid the click still moves the row, but the value stays 0.
    EXPECT_EQ(ds_->current(), 3);
    EXPECT_EQ(stored("szbj", "0000000004").toInt(), 0);
}

TEST_F(DbGridTest, MarkedRowsDrawnInTheirColour) {
    bindStandard();
    // The callback is asked for each row. An invalid QColor gives no foreground, so only rows with
    // szbj set (1 and 4) turn blue.
    grid_->setRowColor([this](int row) { return m().valueAt(row, "szbj").toBool() ? QColor(Qt::blue) : QColor(); });
    EXPECT_EQ(cell(1, "name").data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    EXPECT_EQ(cell(4, "price").data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    EXPECT_FALSE(cell(0, "name").data(Qt::ForegroundRole).isValid());
    // Marking a row colours it.
    QSignalSpy changed(&m(), &QAbstractItemModel::dataChanged);
    // toggle sets szbj on row 0, the model signals the change, and the row is then coloured too.
    m().toggle(cell(0, "szbj"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(cell(0, "name").data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
}

TEST_F(DbGridTest, RowsFollowAppendCancelDeleteAndPost) {
    bindStandard();
    QSignalSpy inserted(&m(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m(), &QAbstractItemModel::rowsRemoved);
    // append adds one model row with one rowsInserted, and cancel removes it with one rowsRemoved.
    ds_->append();
    EXPECT_EQ(m().rowCount(), 6);
    EXPECT_EQ(inserted.count(), 1);
    ds_->cancel();
    EXPECT_EQ(m().rowCount(), 5);
    EXPECT_EQ(removed.count(), 1);
    ds_->moveTo(2);
    // Removing row 2 (胶水) moves 纸箱 up from row 3 to row 2.
    ds_->remove();
    EXPECT_EQ(m().rowCount(), 4);
    EXPECT_EQ(cell(2, "name").data().toString(), "纸箱");
    ds_->edit();
    ds_->fieldByName("name").setValue("纸箱2");
    EXPECT_EQ(cell(2, "name").data().toString(), "纸箱2") << "the edit buffer shows";
    ds_->post();
    EXPECT_EQ(stored("name", "0000000004").toString(), "纸箱2");
}

TEST_F(DbGridTest, LargeTableShowsItsFirstRowsFromOneChunk) {
    exec("CREATE TABLE big (intno VARCHAR(10), sl DOUBLE)");
    // Fills 100000 rows: intno is x zero-padded to ten digits and sl is x * 0.5.
    exec("INSERT INTO big (intno, sl) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<100000) "
         "SELECT printf('%010d', x), x * 0.5 FROM c");
    // Rows are fetched 256 at a time, so opening and showing the grid reads just the first chunk,
    // and the model holds exactly the fetched rows.
    Dataset::setChunkSize(256);
    Dataset big(con(), "AQbig");
    big.setSql("select * from big order by intno");
    big.open();
    grid_->setDataset(&big);
    showGrid();
    QCoreApplication::processEvents();
    EXPECT_EQ(big.fetchedCount(), 256);
    EXPECT_EQ(m().rowCount(), 256);
    EXPECT_EQ(m().index(0, 0).data().toString(), "0000000001");
    EXPECT_EQ(m().index(255, 0).data().toString(), "0000000256");
    // Scrolling to the end asks for the next chunk.
    grid_->scrollToBottom();
    // Waits for the extra fetch after the scroll; more rows arrive, though far from all of them.
    QTest::qWait(50);
    EXPECT_GT(big.fetchedCount(), 256);
    EXPECT_LT(big.fetchedCount(), 100000);
    EXPECT_EQ(m().rowCount(), big.fetchedCount());
    // Moving the dataset far reads up to there and the grid follows.
    big.moveTo(2000);
    EXPECT_EQ(grid_->currentIndex().row(), 2000);
    EXPECT_EQ(m().rowCount(), big.fetchedCount());
    // Unbinds big before it is destroyed.
    grid_->setDataset(nullptr);
}

TEST_F(DbGridTest, DoubleClickAndEnterSignals) {
    bindStandard();
    // The grid is read-only, so a double-click opens no editor; it moves the dataset and emits
    // gridDoubleClicked.
    grid_->setReadOnly(true);
    showGrid();
    QSignalSpy dbl(grid_.get(), &DbGrid::gridDoubleClicked);
    QSignalSpy enter(grid_.get(), &DbGrid::enterPressed);
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, centreOf(cell(2, "name")));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(ds_->current(), 2);
    QTest::keyClick(grid_.get(), Qt::Key_Return);
    // Return and keypad Enter each emit enterPressed, two signals in all.
    QTest::keyClick(grid_.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(enter.count(), 2);
}

TEST_F(DbGridTest, ColumnWidthsInCharactersOrPixels) {
    grid_->setDataset(ds_.get());
    // The widths given are 12 characters, 150 pixels, and none, which still yields at least ten
    // characters.
    grid_->setColumns({{"intno", "", 12}, {"name", "", 0, 150}, {"price"}});
    EXPECT_EQ(grid_->columnWidth(0), grid_->charsToPixels(12));
    EXPECT_EQ(grid_->columnWidth(1), 150);
    EXPECT_GE(grid_->columnWidth(2), grid_->charsToPixels(10));
    // A width the operator set stays across a reopen of the same columns.
    grid_->setColumnWidth(1, 90);
    // A refresh rebuilds the same columns and keeps the width set by hand.
    ds_->refresh();
    EXPECT_EQ(grid_->columnWidth(1), 90);
}

TEST_F(DbGridTest, DatasetFreedBeforeTheGrid) {
    bindStandard();
    // The dataset is destroyed while still bound; the model empties and the grid drops its
    // pointer.
    ds_.reset();
    EXPECT_EQ(m().rowCount(), 0);
    EXPECT_EQ(grid_->dataset(), nullptr);
}

} // namespace
