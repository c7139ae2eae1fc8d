/*
 * Edits the single company row of ATcompany in a window of data-bound boxes. CompanyData::begin
 * puts the row into edit (or append, when the table is empty) before the boxes refresh.
 * CompanyData::finish posts the row when the window closes, so all changes made in the window are
 * saved in one post.
 */
#include "app/admin/Company.h"

#include "app/DataModule.h"
#include "app/admin/AdminUi.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

void CompanyData::begin(Tfrdm& dm) {
    kit::db::Dataset* t = dm.ATcompany;
    if (!t->isOpen()) t->open();
    // Already editing: leaves the pending changes as they are.
    if (t->isEditing()) return;
    // An empty table gets its first row appended, so the window always has a row to edit.
    if (t->isEmpty())
        t->append();
    else
        t->edit();
}

void CompanyData::finish(Tfrdm& dm) {
    kit::db::Dataset* t = dm.ATcompany;
    // Nothing is posted unless the dataset is open and editing.
    if (t->isOpen() && t->isEditing()) t->post();
}

namespace admin {

TFrcompany::TFrcompany(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("TFrcompany"), QStringLiteral("修改公司信息,即可设定打印标题"), StaysOnTop);
    resize(560, 360);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    // Without a program icon, a standard computer icon is shown.
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* form = new QFormLayout;
    auto field = [&](const char* name, const QString& label, const QString& column) {
        auto* e = new kit::ui::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(label, this);
        l->setBuddy(e);
        form->addRow(l, e);
        e->setDataSource(dm_.ATcompany, column);
        return e;
    };
    DBEdit1 = field("DBEdit1", QStringLiteral("公司名称"), QStringLiteral("name"));
    DBEdit3 = field("DBEdit3", QStringLiteral("公司地址"), QStringLiteral("addr"));
    DBEdit2 = field("DBEdit2", QStringLiteral("公司电话"), QStringLiteral("tel"));
    DBMemo1 = new kit::ui::DbMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setAccessibleName(QStringLiteral("说明"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setDataSource(dm_.ATcompany, QStringLiteral("doc"));
    // The description is shown here but never edited.
    DBMemo1->setReadOnly(true);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(form, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBMemo1, 1);
    arrowOrder({DBEdit1, DBEdit3, DBEdit2});

    // Must come before the refreshes, so the boxes show the row now being edited.
    CompanyData::begin(dm_);
    DBEdit1->refresh();
    DBEdit2->refresh();
    DBEdit3->refresh();
    DBMemo1->refresh();
}

void TFrcompany::closeEvent(QCloseEvent* e) {
    // A failing post is reported under the window's name, and the window still closes.
    kit::guarded([&] { CompanyData::finish(dm_); }, objectName());
    QWidget::closeEvent(e);
}

} // namespace admin
} // namespace app
