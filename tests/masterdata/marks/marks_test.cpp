// Shipping marks: the window's texts, loading, saving, adding and deleting marks, their
// pictures kept by path, the picker for the tracking sheet and the carton order, and the
// picture editor started with the path as one argument.
#include "../fixture.h"
#include "storedrow.h"

#include "app/Desktop.h"
#include "app/Openers.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/marks/MarkWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using masterdata::TFrmark;
using Side = masterdata::TFrmark::Side;

namespace {

// Writes a 40×30 blue JPEG at the path so the window has a real picture file to load, and returns
// the path.
QString writeJpeg(const QString& path) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(path, "JPG"));
    return path;
}

class MarksTest : public fabtest::MasterDataTest {
protected:
    void TearDown() override {
        // Clears the program starter and URL opener that the editor test replaces, so they do not
        // carry over into later tests.
        app::desktop::setProgramStarter(nullptr);
        app::desktop::setUrlOpener(nullptr);
        MasterDataTest::TearDown();
    }
    void addMark(const char* intno, const char* code, const char* side, const QString& front = QString()) {
        // `rmark` gets "正" plus the code, `lmark` the side text, `nmark` 'N', and `rpicpath` the
        // front picture path.
        con().exec("INSERT INTO mark (intno, mark, rmark, lmark, nmark, rpicpath) VALUES (:p1, :p2, :p3, :p4, 'N', :p5)",
                   {{"p1", intno}, {"p2", code}, {"p3", QString("正") + code}, {"p4", side}, {"p5", front}});
    }
    // The window shown from the menu (pickerCaller 0) over a main window.
    TFrmark* open() {
        mainWindow.show();
        // `pickerCaller` 0 opens the window as the menu window, not as a picker.
        app::state().pickerCaller = 0;
        auto* w = new TFrmark(dm());
        w->setOpener(&mainWindow);
        kit::ui::openModeless(&mainWindow, w);
        return w;
    }
    // Joins every mark as intno:mark:lmark in intno order, giving one string to compare.
    QString marks() { return str("SELECT group_concat(intno||':'||mark||':'||lmark, ',') FROM (SELECT * FROM mark ORDER BY intno)"); }
    QWidget mainWindow;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(MarksTest, InitialTextsWithoutMarksAndTheFirstSaveAddsOne) {
    QPointer<TFrmark> w = open();
    EXPECT_EQ(w->windowTitle(), "唛头设置");
    EXPECT_EQ(w->Label24->text(), "必须选择BMP或JPG图片!");
    EXPECT_EQ(w->Memo2->toPlainText(), "填写具体内容。");
    // The side template pads QTY, G.W. and N.W. with 14 spaces before their units.
    const QString b14(14, ' ');
    EXPECT_EQ(w->Memo3->toPlainText(), "ITEM NO.:\nQTY :" + b14 + "PCS\nG.W.:" + b14 + "KGS\nN.W.:" + b14 +
                                           "KGS\nMEAS.:    ×\u3000\u3000×    CM\nMADE  IN  CHINA\n");
    EXPECT_EQ(w->Memo4->toPlainText(), "ITEM NO.:\nQTY :" + b14 + "PCS\n");
    EXPECT_FALSE(mainWindow.isEnabled());
    // With no marks the first 保存 adds the first one, trimmed.
    w->Edit1->setText(" AB ");
    // With the table empty, 保存 inserts key 0000000001 and trims " AB " to "AB". The memos' current
    // texts are stored as they are.
    w->Button1->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mark"), 1);
    EXPECT_TRUE(fabtest::rowHolds(con(), "mark", "intno='0000000001'", {},
                                  {{"mark", "AB"}, {"rmark", "填写具体内容。"}, {"lmark", w->Memo3->toPlainText()},
                                   {"nmark", w->Memo4->toPlainText()}, {"rpicpath", ""}, {"npicpath", ""}}));
    EXPECT_EQ(app::state().recordEditMode, "F");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(mainWindow.isEnabled());
    // Closing the window also closes the mark dataset.
    EXPECT_FALSE(dm().AQmark->isOpen());
}

TEST_F(MarksTest, SavingChangesTheLoadedMarkAndAddThenSaveTwiceAddsOne) {
    addMark("0000000001", "M1", "侧1");
    addMark("0000000002", "M2", "侧2");
    QPointer<TFrmark> w = open();
    EXPECT_EQ(w->Edit1->text(), "M1");
    EXPECT_EQ(w->Memo2->toPlainText(), "正M1");
    EXPECT_EQ(app::state().recordKey, "0000000001");
    w->Edit1->setText("M1A");
    w->Memo2->setPlainText("新正");
    w->Memo3->setPlainText("新侧");
    w->Memo4->setPlainText("新内");
    // 保存 updates the mark that is loaded, keeping its intno; the other mark is unchanged.
    w->Button1->click();
    EXPECT_TRUE(fabtest::rowHolds(con(), "mark", "intno='0000000001'", {},
                                  {{"mark", "M1A"}, {"rmark", "新正"}, {"lmark", "新侧"}, {"nmark", "新内"}}));
    EXPECT_EQ(marks(), "0000000001:M1A:新侧,0000000002:M2:侧2");

    // A click on the second row loads it; moving the grid's row by keyboard alone does not
    // change which mark 保存 writes (the one shown).
    dm().AQmark->locate("intno", "0000000002");
    w->cellClick();
    EXPECT_EQ(w->Edit1->text(), "M2");
    // The dataset moves back to the first row without a click. The save below still goes to M2,
    // the mark shown.
    dm().AQmark->first();
    w->Memo3->setPlainText("改2");
    w->saveClick();
    EXPECT_EQ(marks(), "0000000001:M1A:新侧,0000000002:M2:改2");

    // 添加 keeps the side and inner-box texts as the template; two saves add one mark.
    w->Button2->click();
    // 添加 clears the code and the front text but keeps the side and inner texts as the new mark's
    // template.
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_EQ(w->Memo2->toPlainText(), "");
    EXPECT_EQ(w->Memo3->toPlainText(), "改2");
    w->Edit1->setText("M3");
    // The first save inserts M3 as 0000000003. The second updates that same mark instead of adding
    // another.
    w->saveClick();
    w->Memo3->setPlainText("三");
    w->saveClick();
    EXPECT_EQ(marks(), "0000000001:M1A:新侧,0000000002:M2:改2,0000000003:M3:三");
    w->close();
}

TEST_F(MarksTest, PicturesByPathClearedAndMissing) {
    const QString a = writeJpeg(path("front a.jpg"));
    const QString b = writeJpeg(path("inner.JPG"));
    addMark("0000000001", "M1", "侧1", a);
    addMark("0000000002", "M2", "侧2", path("gone.jpg"));
    QPointer<TFrmark> w = open();
    EXPECT_EQ(w->frontPath(), a);
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    // Only BMP or JPG names are taken.
    EXPECT_FALSE(w->choosePicture(Side::Inner, path("x.png")));
    EXPECT_EQ(prompts.texts(), QStringList({"必须选择BMP或JPG图片!"}));
    EXPECT_EQ(w->innerPath(), "");
    // The upper-case ".JPG" ending is accepted.
    EXPECT_TRUE(w->choosePicture(Side::Inner, b));
    EXPECT_FALSE(w->Image2->pixmap().isNull());
    w->saveClick();
    EXPECT_EQ(str("SELECT npicpath FROM mark WHERE intno='0000000001'"), b);
    // 清除图片 and 保存: the path is empty and the next load shows no picture.
    w->clearPicture(Side::Front);
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    w->saveClick();
    EXPECT_EQ(str("SELECT rpicpath FROM mark WHERE intno='0000000001'"), "");
    // A mark whose picture file is gone shows an empty box, not the picture shown before.
    dm().AQmark->locate("intno", "0000000001");
    w->cellClick();
    // Mark 1 still has the inner picture saved above, so its box is not empty.
    EXPECT_FALSE(w->Image2->pixmap().isNull());
    dm().AQmark->locate("intno", "0000000002");
    w->cellClick();
    // Mark 2's front file does not exist, so both boxes are empty. Neither keeps mark 1's picture,
    // though the stored path remains.
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    EXPECT_TRUE(w->Image2->pixmap().isNull());
    EXPECT_EQ(w->frontPath(), path("gone.jpg"));   // the path stays
    w->close();
}

TEST_F(MarksTest, DeleteLoadsTheNextAndTheLastLeavesEverythingEmpty) {
    addMark("0000000001", "M1", "侧1", path("a.jpg"));
    addMark("0000000002", "M2", "侧2");
    QPointer<TFrmark> w = open();
    // 删除 removes the loaded mark and loads the next one, whose empty front path replaces the old
    // one.
    w->Button3->click();
    EXPECT_EQ(marks(), "0000000002:M2:侧2");
    EXPECT_EQ(w->Edit1->text(), "M2");
    EXPECT_EQ(w->frontPath(), "");
    w->Button3->click();
    EXPECT_EQ(marks(), "");
    for (QPlainTextEdit* m : {w->Memo2, w->Memo3, w->Memo4}) EXPECT_EQ(m->toPlainText(), "");
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_EQ(w->frontPath(), "");
    EXPECT_EQ(w->innerPath(), "");
    w->Button3->click();   // nothing left: nothing happens
    // The next 保存 adds a mark again.
    w->Edit1->setText("M9");
    w->saveClick();
    EXPECT_EQ(str("SELECT mark FROM mark"), "M9");
    // No delete, including the one on an empty table, asked anything or showed a message.
    EXPECT_TRUE(prompts.records.isEmpty());
    w->close();
}

TEST_F(MarksTest, PickForTheCartonOrderAndTheTrackingSheet) {
    addMark("0000000001", "M1", "侧1");
    addMark("0000000002", "M2", "侧2");
    // Codes 25 and 11 both write the double-clicked mark into the caller's Edit19. The picker then
    // closes, re-enables only the caller and resets `pickerCaller` to 0.
    for (int code : {25, 11}) {
        SCOPED_TRACE(code);
        QWidget caller;
        auto* edit19 = new QLineEdit(&caller);
        edit19->setObjectName("Edit19");
        caller.show();
        QPointer<TFrmark> w = TFrmark::openPicker(dm(), &caller, code);
        EXPECT_EQ(app::state().pickerCaller, code);
        EXPECT_FALSE(caller.isEnabled());
        EXPECT_TRUE(mainWindow.isEnabled());
        dm().AQmark->locate("intno", "0000000002");
        emit w->DBGrid1->gridDoubleClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(edit19->text(), "M2");
        EXPECT_TRUE(caller.isEnabled());
        EXPECT_EQ(app::state().pickerCaller, 0);
    }
    // From the menu the double click does nothing; closing resets no code.
    QPointer<TFrmark> w = open();
    emit w->DBGrid1->gridDoubleClicked();
    EXPECT_TRUE(w->isVisible());
    w->close();
}

TEST_F(MarksTest, EditPictureHandsThePathToTheEditorAsOneArgument) {
    const QByteArray oldPath = qgetenv("PATH");
    QDir().mkpath(path("bin"));
    QFile f(path("bin/pinta"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QList<QStringList> started;
    app::desktop::setProgramStarter([&](const QString& p, const QStringList& args) {
        started << (QStringList{p} + args);
        return true;
    });
    QList<QUrl> opened;
    app::desktop::setUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    // The spaces, semicolon, $(...) and quote in this name show the path reaches the editor as one
    // argument, not through a shell.
    const QString odd = path("a b;$(rm -rf x)'.jpg");
    writeJpeg(odd);
    addMark("0000000001", "M1", "侧1", odd);
    QPointer<TFrmark> w = open();
    // PATH is changed only after the window opens, so the fake pinta in bin is the editor found.
    qputenv("PATH", path("bin").toLocal8Bit());
    w->Button9->click();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->Image2, &dbl);
    // Button9 starts pinta with the front path. Double-clicking the empty inner box starts pinta
    // with no argument.
    EXPECT_EQ(started, (QList<QStringList>{{path("bin/pinta"), odd}, {path("bin/pinta")}}));
    // Without an editor on the PATH the desktop opens the file.
    qputenv("PATH", path("nothing").toLocal8Bit());
    w->Button9->click();
    // With no editor on the PATH, the front picture is handed to the URL opener as a local file.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(odd)});
    w->Button10->click();   // no inner picture and no editor
    // The inner side has neither a picture nor an editor: that gives one message and nothing is
    // opened.
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().value(0).startsWith("没有找到图片编辑程序"));
    qputenv("PATH", oldPath);
    w->close();
}

TEST_F(MarksTest, MenuOpener) {
    app::OpenerRegistry::clear();
    masterdata::registerMarkWindows();
    EXPECT_TRUE(app::OpenerRegistry::available("M17"));
    mainWindow.show();
    app::state().pickerCaller = 25;
    // The M17 opener resets a leftover `pickerCaller` of 25 to 0 and holds the main window while
    // the marks window is open.
    QPointer<QWidget> w = app::runOpener("M17", &mainWindow);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "TFrmark");
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(mainWindow.isEnabled());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainWindow.isEnabled());
    app::OpenerRegistry::clear();
}

} // namespace
