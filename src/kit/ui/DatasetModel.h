#pragma once
// A table model over a kit::db::Dataset: one row per fetched row of the dataset, one column per
// listed field. Rows arrive as the dataset fetches them (a view asks for more when it scrolls to
// the end), so a large result shows its first screen without being read whole. A changed cell
// is written at once: the dataset moves to the row, edits, assigns the typed text through the
// field's set-text hook and posts; an error is reported (kit::reportError) and the value stays.
#include "kit/db/Dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

namespace kit::ui {

struct GridColumn {
    QString field;            // field name
    QString caption;          // column title; empty: the field's display label
    int widthChars = 0;       // width in characters; 0: from the field
    int widthPixels = 0;      // width in pixels; wins over widthChars
    bool readOnly = false;
    bool checkBox = false;    // a yes/no field drawn as a check box, toggled and posted at once
    // A code: the column is as wide as the field's width in digits and capitals, and wider
    // where a row holds a longer value, so that no code shows cut.
    bool code = false;
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(kit::db::Dataset* dataset = nullptr, QObject* parent = nullptr);

    void setDataset(kit::db::Dataset* dataset);
    kit::db::Dataset* dataset() const { return ds_; }

    // The columns shown; an empty list shows every field of the result in result order with
    // its display label.
    void setColumns(const QVector<GridColumn>& columns);
    const QVector<GridColumn>& declaredColumns() const { return declared_; }
    // The column as shown (caption resolved) and its field (nullptr while closed or missing).
    GridColumn column(int column) const;
    kit::db::Field* fieldAt(int column) const;
    int columnOf(const QString& fieldName) const;   // -1 when not shown
    // Another title for the declared column of a field (an empty text: the field's label).
    void setCaption(const QString& fieldName, const QString& caption);
    bool isCheckColumn(int column) const;

    // A read-only model refuses every change (check boxes included).
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    bool isCellEditable(const QModelIndex& index) const;

    // Colour of a row's text (e.g. marked rows in blue); an invalid colour: the default.
    using RowColor = std::function<QColor(int row)>;
    void setRowColor(RowColor color);
    // A field's value in any fetched row, for row colours.
    QVariant valueAt(int row, const QString& fieldName) const;

    // Flips a check-box cell and posts it. False when it was refused or failed (reported).
    bool toggle(const QModelIndex& index);
    // Assigns text to a cell as typed and posts it. False when refused or failed (reported).
    bool setCellText(const QModelIndex& index, const QString& text);

    // Name under which errors are reported (the control's class).
    void setSenderName(const QString& name) { sender_ = name; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Col {
        GridColumn spec;
        int field = -1;   // index in the dataset's fields
    };
    void resolve();
    void onReset();
    void onFetched(int first, int last);
    void onInserted(int row);
    void onRemoved(int row);
    void onChanged(int row);
    void onCurrent(int row);
    bool write(int row, int column, const std::function<void(kit::db::Field&)>& assign);

    QPointer<kit::db::Dataset> ds_;
    QVector<GridColumn> declared_;
    QVector<Col> cols_;
    int rows_ = 0;
    int currentRow_ = -1;
    bool readOnly_ = false;
    RowColor rowColor_;
    QString sender_ = QStringLiteral("DatasetModel");
    QVector<QMetaObject::Connection> links_;
};

// The text a field's value is typed as: plain numbers, dates in the short date format.
QString editTextOf(const kit::db::Field& field, const QVariant& value);

} // namespace kit::ui
