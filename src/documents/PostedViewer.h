#pragma once
// The posted viewer of a family (Tfrfin_mdetail and its siblings): the document's header and
// lines read-only, with "   冲数   " (ToolButton6, the reversal), "打印" (ToolButton5) and
// "退回" (ToolButton7). It reads its document again when the document changes.
#include "documents/DocumentForm.h"

namespace documents {

class PostedViewer : public DocumentForm {
    Q_OBJECT
public:
    PostedViewer(app::Tfrdm& dm, const Family& family, QWidget* parent = nullptr);

public slots:
    void FormShow();
    void ToolButton6Click();   // reversal
    void ToolButton5Click();   // print
    void ToolButton7Click();   // leave

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closed() override;

private:
    void readDocument();
    bool shown_ = false;
};

} // namespace documents
