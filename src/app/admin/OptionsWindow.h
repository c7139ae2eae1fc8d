#pragma once
// The options window "系统选项": number and date formats, countries, currencies, the input
// method and the two module switches.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kit::ui {
class DbGrid;
}

namespace app {
class Tfrdm;
}

namespace app::admin {

// Two radio buttons in a captioned group (the first item selected means "yes").
struct RadioGroup {
    QGroupBox* box = nullptr;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
    bool isFirst() const;
    void select(bool first);
};

class Tfrconfig : public QWidget {
    Q_OBJECT
public:
    explicit Tfrconfig(Tfrdm& dm, QWidget* parent = nullptr);
    ~Tfrconfig() override;

    QTabWidget* PageControl1;
    // 数据设置
    QLineEdit *Edit1, *Edit4, *Edit2, *Edit5, *Edit3, *Edit6, *Edit13, *Edit14, *Edit15, *Edit16, *Edit7, *Edit10;
    RadioGroup RadioGroup1, RadioGroup2;
    QPushButton *Button1, *Button2;   // 确定, 取消
    // 国家地区
    QLineEdit *Edit26, *Edit27, *Edit28, *Edit29, *Edit30, *Edit31;
    kit::ui::DbGrid* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;   // 保存 添加 删除 上移 下移 退回
    // 货币种类
    QLineEdit *eallname, *Ename, *Ehbfh, *Ehbhl, *MaskEdit1, *Eopname;
    kit::ui::DbGrid* DBGrid2;
    QPushButton *BitBtn7, *BitBtn8, *BitBtn9, *BitBtn10, *BitBtn11, *BitBtn12;
    // 其它设置
    QComboBox* CBimename;
    RadioGroup RadioGroup3, RadioGroup4;
    QPushButton *Button3, *Button4;   // 确定, 取消

    // Page handlers.
    void showDataPage();
    void dataOkClick();
    void showCountryPage();
    void showCurrencyPage();
    void showOtherPage();
    void otherOkClick();
    // The list pages: 0 countries, 1 currencies.
    void listSave(int page);
    void listAdd(int page);
    void listDelete(int page);
    void listMove(int page, int step);
    void listLoadCurrent(int page);

    // The input methods installed on this workstation.
    static QStringList installedInputMethods();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QList<QLineEdit*> listBoxes(int page) const;
    void fillBoxes(int page, const QStringList& texts);
    void pageChanged(int index);
    Tfrdm& dm_;
};

} // namespace app::admin
