#pragma once
// A grid bound to a dataset. Its current row follows the dataset's cursor, and choosing a row
// in the grid moves the cursor there. A changed cell is written to the database at once;
// check-box columns toggle on a click anywhere in the cell or on Space and post at once.
#include "kit/ui/DatasetModel.h"

#include <QPointer>
#include <QTableView>

namespace kit::ui {

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);

    void setDataset(kit::db::Dataset* dataset);
    kit::db::Dataset* dataset() const { return model_->dataset(); }
    DatasetModel* datasetModel() const { return model_; }

    // Columns left to right; empty: every field.
    void setColumns(const QVector<GridColumn>& columns);
    // A read-only grid changes nothing, check boxes included.
    void setReadOnly(bool on);
    bool isReadOnly() const { return model_->isReadOnly(); }
    void setRowColor(DatasetModel::RowColor color) { model_->setRowColor(std::move(color)); }

    // The field of the current column (nullptr when none).
    kit::db::Field* currentField() const;
    // The width of a column set in characters of the grid's font.
    int charsToPixels(int chars) const;
    // The width a column needs to show a text whole in the grid's font.
    int textPixels(const QString& text) const;

signals:
    // A double click anywhere in the grid's cells area.
    void gridDoubleClicked();
    // Enter or Return pressed while no cell is being edited.
    void enterPressed();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class DbGridDelegate;
    void syncFromDataset();
    void applyWidths();
    // Widens the code columns to the widest value of rows first..last (never narrows them).
    void fitCodeColumns(int first, int last);
    void onClicked(const QModelIndex& index);

    DatasetModel* model_;
    bool syncing_ = false;
    QString layout_;              // the column layout last sized
    QPointer<QWidget> editor_;    // the open cell editor
};

} // namespace kit::ui
