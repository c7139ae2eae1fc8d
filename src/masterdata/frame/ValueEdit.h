#pragma once
// The small modal editor that opening balances and stock counts share: a few boxes over the
// current row of its list (most read-only, one or two values to type), "保存", a close button,
// "上一条" and "下一条" that move the list's row. A description per case gives the boxes, the
// characters each box takes, the Enter order and the figures derived when a box is left; the
// rules below need no widget.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit::db {
class Dataset;
}

namespace masterdata {

// The characters a box takes as typed (Backspace and Enter always pass).
enum class BoxKeys {
    Any,
    Digits,        // codes
    DigitsDash,    // telephone, account number, unit
    DigitsDot,     // counted cartons and pieces
    Number,        // opening values: digits, "-" and "."
};
// The pattern of the characters a box takes ("[0-9.-]*"); empty: any.
QString boxKeysPattern(BoxKeys keys);

struct ValueBox {
    QString name;         // object name ("Edit5")
    QString label;        // its label ("期初值")
    QString column;       // the column it shows; empty: none
    bool editable = false;
    BoxKeys keys = BoxKeys::Any;
    int decimals = -1;    // -1: the column's text; n: the number in fixed notation with n decimals
    QString note = {};    // a remark beside the box
    bool saved = false;   // written by "保存" (a computed read-only box too)
    QString alsoColumn = {};   // a second column that takes the same number when saved
};

using ValueTexts = QHash<QString, QString>;   // box name -> text

struct ValueEditorDef {
    QString windowClass;
    QString caption;
    QString cancelCaption = QStringLiteral("取消");
    QVector<ValueBox> boxes;                    // in layout order
    QStringList enterOrder;                     // Enter moves through these, then to "保存"
    QHash<QString, QString> enterJumps;         // Enter in a box outside the order: where it goes
    QString focusBox;                           // focus on opening and after every move
    // Derived figures when a box is left; empty: none.
    std::function<void(ValueTexts& texts, const QString& leftBox)> onLeave;

    const ValueBox* box(const QString& name) const;
};

// A box's text as a number for a save: a text that is no number throws kit::ConvertError.
double valueOf(const QString& text);
// The boxes of the current row of ds as the editor shows them.
ValueTexts readValues(const kit::db::Dataset& ds, const ValueEditorDef& def);
// Writes the saved boxes into the current row and posts it. Every number is read first: a box
// that holds no number throws kit::ConvertError and the row stays as it was.
void writeValues(kit::db::Dataset& ds, const ValueEditorDef& def, const ValueTexts& texts);

// Pieces from weight (material opening and count editors): leaving the weight or the
// pieces-per-jin box puts "0" into whichever of the two is empty and sets the quantity to
// weight x pieces per jin with two decimals; leaving an empty quantity box puts "0" into it.
void piecesFromWeight(ValueTexts& texts, const QString& leftBox, const QString& perJin, const QString& quantity,
                      const QString& weight);
// Pieces from cartons (finished-goods count editor): leaving the cartons or the loose pieces
// puts "0" into an empty one of the two and sets the total to loose + cartons x pieces per carton.
void piecesFromCartons(ValueTexts& texts, const QString& leftBox, const QString& cartons, const QString& perCarton,
                       const QString& loose, const QString& total);

class ValueEdit : public QDialog {
    Q_OBJECT
public:
    // ds: the list's dataset, whose current row the editor shows and moves; list: the list
    // window, brought to the front when the editor closes.
    ValueEdit(const ValueEditorDef& def, kit::db::Dataset* ds, QWidget* list, QWidget* parent = nullptr);

    const ValueEditorDef& def() const { return def_; }
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    QLabel* label(const QString& name) const { return labels_.value(name); }
    ValueTexts texts() const;
    void setTexts(const ValueTexts& texts);

    QPushButton* Button1;   // "保存"
    QPushButton* Button2;   // "取消" / "返回"
    QPushButton* Button3;   // "上一条"
    QPushButton* Button4;   // "下一条"

public slots:
    void showRecord();   // the current row into the boxes, focus on the value box
    void saveClick();
    void priorClick();
    void nextClick();
    // A box left: the derived figures.
    void leave(const QString& box);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void run(const std::function<void()>& f) const;
    void focusValue();
    ValueEditorDef def_;
    QPointer<kit::db::Dataset> ds_;
    QPointer<QWidget> list_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QLabel*> labels_;
    QList<QWidget*> order_;
    bool shown_ = false;
};

} // namespace masterdata
