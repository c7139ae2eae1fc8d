#pragma once
// The forms of a single-record family (carton orders and carton receipts): one header and its
// one line on plain boxes, without line grid and totals, with buttons below them ("保存" among
// them). The family's description gives the boxes (the columns they show and save, kinds, key
// filters, Enter chain), the partner box and the buttons. The entry form creates a new
// document (newDocFlag "T") or opens an unposted one (currentKey); the posted viewer shows a
// posted one, saves what its viewer may change, and reverses. Every write goes through the
// document service, which checks the rules again. A family's own form derives from this one
// for what only it has (marks, pictures, its print).
#include "documents/engine/DocumentService.h"

#include <QHash>
#include <QWidget>
#include <optional>
#include <utility>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace app {
class Tfrdm;
}

namespace documents {

class RecordForm : public QWidget {
    Q_OBJECT
public:
    RecordForm(app::Tfrdm& dm, const Family& family, bool viewer, QWidget* parent = nullptr);

    const Family& family() const { return service_.family(); }
    const RecordSpec& spec() const { return family().form.record; }
    DocumentService& service() { return service_; }
    app::Tfrdm& dm() const { return dm_; }
    QString key() const { return key_; }
    bool isViewer() const { return viewer_; }
    bool isNew() const { return isNew_; }

    // Boxes by name: one-line boxes, memos, either; their labels; the buttons.
    QLineEdit* edit(const QString& name) const { return edits_.value(name); }
    QPlainTextEdit* memo(const QString& name) const { return memos_.value(name); }
    QWidget* boxWidget(const QString& name) const;
    QLabel* labelOf(QWidget* box) const { return labels_.value(box); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }

    // The header input of the post (the partner box and its name).
    HeaderInput input() const;
    // The values the save writes: each box of the description into its columns (the viewer:
    // only the boxes it edits), then the family form's kept columns. A number box that holds no
    // number, or a date box no date, throws kit::ConvertError; empty number boxes become "0".
    void saveValues(Values& header, Values& line);

public slots:
    void FormShow();
    void save();            // 保存
    void post();            // 过帐
    void voidDocument();    // 作废
    void leave();           // 返回: save, then close
    void reverse();         // 冲数
    // Leaving the partner box: the partner lookup. A document posted or reversed meanwhile at
    // another workstation, the box holding the code the form showed: nothing written, nothing said.
    void partnerExit();
    void partnerPicker();   // double click on the partner box
    void amountFromBoxes(); // leaving the price or the quantity box

protected:
    // What a family's form adds: the columns it keeps beside its boxes (written by the save),
    // what it shows of a document, what a new document starts with, its print, Enter in a box
    // (true when handled), and its close.
    virtual void keptValues(Values& line) const { Q_UNUSED(line); }
    virtual void showDocument() {}
    virtual void print() {}
    virtual bool boxEnter(QWidget* box) { Q_UNUSED(box); return false; }
    virtual void closed() {}

    // The layout below the box grid, where a family's form puts what it adds.
    QVBoxLayout* body() const { return body_; }
    QGridLayout* grid() const { return grid_; }
    // Runs f as a command of this form (refusals shown, errors to the error window).
    bool command(const std::function<void()>& f);
    // Reads the document into the boxes.
    void readDocument();
    void closeByCommand();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    app::Tfrdm& dm_;
    DocumentService service_;
    QString key_;

private:
    QWidget* makeBox(const RecordBox& b);
    void makeButtons();
    QWidget* next(const RecordBox& b) const;

    // The document is posted (at another workstation): shown as it stands, leaving and
    // printing only.
    void showPosted();

    // What the save would write of the boxes as the form last showed the document.
    std::optional<std::pair<Values, Values>> shownValues_;
    // The partner code the form last showed of the document.
    QString shownPartner_;
    bool viewer_ = false;
    bool posted_ = false;
    bool isNew_ = false;
    bool shown_ = false;
    bool closing_ = false;
    QGridLayout* grid_;
    QVBoxLayout* body_;
    QHBoxLayout* buttonRow_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QPlainTextEdit*> memos_;
    QHash<QWidget*, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QHBoxLayout*> cells_;
};

} // namespace documents
