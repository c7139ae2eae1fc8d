#pragma once
// The partner list windows (customers TFrcustomer, suppliers and processors TFrprovider, cash
// and bank accounts TFrbank, employees TFremployee, departments TFrbranch) and their edit
// windows, each built from its description. Document windows open a list as a picker with the
// list's openPicker(dm, caller, code); the pick goes into the window that opened it.
#include "masterdata/frame/MasterEdit.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/partners/PartnerBook.h"

#include <QHash>
#include <QImage>
#include <QLineEdit>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace masterdata::partners {

class PartnerList : public MasterList {
    Q_OBJECT
public:
    PartnerList(app::Tfrdm& dm, const PartnerTable& table, QWidget* parent = nullptr);

    const PartnerTable& partner() const { return t_; }
    PartnerBook& book() { return book_; }

    // FormShow: the accounting switch, the data rights, then the first search where the list has one.
    void formShow() override;

public slots:
    void deleteClick() override;   // "删除"
    void monthClick();              // "月结表"
    void yearClick();               // "年结表"
    void printClick();              // "打印" of the department list

protected:
    // Shows list as a picker of caller for code, its dataset opened as the caller left it.
    static void showAsPicker(PartnerList* list, QWidget* caller, int code);
    QWidget* createEditor() override;
    bool writePick(int code) override;
    bool resetsCallerOnPick() const override { return t_.resetsCallerOnPick; }
    void selectWithoutCaller() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const PartnerTable& t_;
    PartnerBook book_;
};

// The list of one description, with the picker opener that document windows call:
// TFrcustomer::openPicker(dm, this, 1) shows the customer list for the sale entry form.
template <const PartnerTable& (*Table)()>
class PartnerListOf : public PartnerList {
public:
    explicit PartnerListOf(app::Tfrdm& dm, QWidget* parent = nullptr) : PartnerList(dm, Table(), parent) {}
    static PartnerListOf* openPicker(app::Tfrdm& dm, QWidget* caller, int code) {
        auto* l = new PartnerListOf(dm);
        showAsPicker(l, caller, code);
        return l;
    }
};

using TFrcustomer = PartnerListOf<customers>;
using TFrprovider = PartnerListOf<suppliers>;
using TFrbank = PartnerListOf<accounts>;
// The employee list is owned by the window that opens it: that window stays usable.
using TFremployee = PartnerListOf<employees>;
using TFrbranch = PartnerListOf<departments>;

// A masked date box: four-digit year, month and day with the date separator ("    -  -  "
// when empty); a double click opens the date picker on its date (today when blank).
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    // The text without the mask's blanks; empty when blank.
    QString dateText() const;
    void setDateText(const QString& text);
    bool isBlank() const;
    // Opens the date picker (kit::ConvertError for a text that is no date); true when picked.
    bool pickDate();
};

// The edit window of a partner list ("客户资料录入修改", "供应商资料录入修改",
// "现金银行资料录入修改", "员工资料录入修改", "部门信息录入修改"), on the list's current row.
class PartnerEdit : public MasterEdit {
    Q_OBJECT
public:
    PartnerEdit(app::Tfrdm& dm, PartnerList* list, QWidget* parent = nullptr);

    // A box by object name ("Edit2", "MaskEdit1", "ComboBox1", "Memo1") and its label.
    QWidget* box(const QString& name) const { return boxes_.value(name); }
    QLabel* label(const QString& name) const { return labels_.value(name); }
    QWidget* boxOf(const QString& column) const;

    PartnerForm form() const;
    void setForm(const PartnerForm& form);

    QCheckBox* CheckBox1 = nullptr;      // "修改" (customers)
    QCheckBox* CheckBox2 = nullptr;      // "新增时复制上一记录内容"
    QPushButton* Button3 = nullptr;      // "发E-mail" (customers)
    QToolButton* SpeedButton1 = nullptr; // "…" beside the registration date (customers)
    QLabel* Image1 = nullptr;            // the photo (employees)
    QPushButton* Button4 = nullptr;      // "相片" (employees)

    // The photo chosen for the record shown (empty: none).
    QString chosenPhoto() const { return photo_; }
    // Takes a photo file as "相片" does after the dialog.
    bool choosePhoto(const QString& file);

public slots:
    void showRecord() override;
    void saveClick() override;
    void newClick() override;
    void lockClick();    // "修改" ticked or unticked
    void mailClick();    // "发E-mail", or a double click on the e-mail box
    void photoClick();   // "相片"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void leave(QWidget* box);
    void enter(QWidget* box);
    void setLocked(bool locked);
    void fillLists();
    void showPhoto(const std::optional<QImage>& img);
    void focusColumn(const QString& column);
    void currencyChosen();

    app::Tfrdm& dm_;
    const PartnerTable& t_;
    PartnerBook book_;
    QHash<QString, QWidget*> boxes_;
    QHash<QString, QLabel*> labels_;
    QString photo_;
    QString currency_;   // the currency whose rate the rate box shows
};

// Registers the partner windows with the main window's openers.
void registerPartnerWindows();

} // namespace masterdata::partners
