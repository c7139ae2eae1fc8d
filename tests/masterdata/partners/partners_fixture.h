#pragma once
// Rows and operators for the partner tests, and a stand-in for the document windows that open
// the partner lists as pickers (their code, account and person-in-charge boxes).
#include "../fixture.h"

#include "app/DataModule.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/ui/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QWidget>

namespace fabtest {

// A calling window with the boxes that picks write into.
struct CallerWindow : QWidget {
    CallerWindow() {
        for (const char* n : {"Edit1", "Edit2", "Edit3", "Edit9", "Edit10", "Edit16"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(n);
            boxes.insert(n, e);
        }
    }
    QString text(const QString& box) const { return boxes.value(box)->text(); }
    // The boxes that hold any text, as "box=text".
    QStringList filled() const {
        QStringList out;
        for (const char* n : {"Edit1", "Edit2", "Edit3", "Edit9", "Edit10", "Edit16"})
            if (!boxes.value(n)->text().isEmpty()) out << QString("%1=%2").arg(n, boxes.value(n)->text());
        return out;
    }
    QHash<QString, QLineEdit*> boxes;
};

class PartnerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        setPassword(app::Settings::adminNo(), "pw");
    }
    void TearDown() override {
        for (kit::db::Dataset* ds : {dm().Aqcustomer, dm().AQprovider, dm().AQbank, dm().AQemployee, dm().AQbranch}) ds->close();
        AppTest::TearDown();
    }

    void setPassword(const QString& no, const QString& pw) { setOperatorPassword(con(), no, pw); }
    // An operator whose permits are the digits of `permits` ("110111": permit1..permit6).
    void addOperator(const QString& no, const QString& permits) {
        QString sql = "INSERT INTO opcrl (bh, xm, pw, rh";
        QString values = "VALUES (:p1, 'x', :p2, ''";
        for (int i = 0; i < permits.size(); ++i) {
            sql += QString(", permit%1").arg(i + 1);
            values += QString(", %1").arg(permits[i] == '1' ? 1 : 0);
        }
        con().exec(sql + ") " + values + ")", {{"p1", no}, {"p2", hashedPassword("pw")}});
    }
    void setAccounting(bool on) { con().exec("UPDATE config SET zwbj=:p1", {{"p1", on}}); }

    void addRow(const QString& table, const QString& intno, const QString& id, const QString& name, double balance = 0) {
        const bool account = table != "employee";
        con().exec(QString("INSERT INTO %1 (intno, id, name%2) VALUES (:p1, :p2, :p3%3)")
                       .arg(table, account ? ", balance" : "", account ? ", :p4" : ""),
                   account ? kit::db::Params{{"p1", intno}, {"p2", id}, {"p3", name}, {"p4", balance}}
                           : kit::db::Params{{"p1", intno}, {"p2", id}, {"p3", name}});
    }
    // Opens the dataset of a list on every row of its table and stands on the row of intno.
    void standOn(kit::db::Dataset* ds, const QString& table, const QString& intno) {
        ds->close();
        ds->setSql("SELECT * from " + table);
        ds->open();
        ASSERT_TRUE(ds->locate("intno", intno)) << intno.toStdString();
    }
    QStringList column(kit::db::Dataset& ds, const char* field) { return fabtest::columnOf(ds, field); }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    QString str(const QString& sql) { return con().scalar(sql).toString(); }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
