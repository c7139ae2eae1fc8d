/*
 * Presents a Dataset's fetched rows as a flat Qt table. Its columns are the declared GridColumns
 * or, when none are declared, every field of the open result. resolve maps each column to a field
 * index and rereads the row count and current row. The dataset's signals update rows_ step by
 * step, or force a full reset when the counts disagree. Edits from views go through setData,
 * setCellText or toggle into write, which moves, edits, assigns and posts, and cancels an edit it
 * opened when any step throws.
 */
#include "kit/ui/DatasetModel.h"

#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"

#include <QBrush>
#include <exception>

namespace kit::ui {

using kit::db::Dataset;
using kit::db::Field;
using kit::db::FieldType;
using kit::db::Formats;

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent) {
    setDataset(dataset);
}

void DatasetModel::setDataset(Dataset* dataset) {
    beginResetModel();
    // The previous dataset's connections are cut first, so its signals no longer reach this model.
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    ds_ = dataset;
    if (ds_) {
        // Cursor moves and state changes only repaint row headers. The state lambda rereads the
        // current row because entering an insert turns its marker from the arrow into '*'.
        links_ << connect(ds_, &Dataset::rowsReset, this, &DatasetModel::onReset)
               << connect(ds_, &Dataset::rowsFetched, this, &DatasetModel::onFetched)
               << connect(ds_, &Dataset::rowInserted, this, &DatasetModel::onInserted)
               << connect(ds_, &Dataset::rowRemoved, this, &DatasetModel::onRemoved)
               << connect(ds_, &Dataset::rowChanged, this, &DatasetModel::onChanged)
               << connect(ds_, &Dataset::currentChanged, this, &DatasetModel::onCurrent)
               << connect(ds_, &Dataset::stateChanged, this, [this] { onCurrent(ds_ ? ds_->current() : -1); })
               << connect(ds_, &QObject::destroyed, this, [this] {
                      // With the dataset gone, resolve inside a reset leaves zero rows and
                      // declared columns without fields, so views stop reading it.
                      beginResetModel();
                      ds_ = nullptr;
                      resolve();
                      endResetModel();
                  });
    }
    resolve();
    endResetModel();
}

void DatasetModel::setColumns(const QVector<GridColumn>& columns) {
    beginResetModel();
    declared_ = columns;
    resolve();
    endResetModel();
}

// Must run between beginResetModel and endResetModel, as every caller here does, because it
// replaces the columns and the row count at once.
void DatasetModel::resolve() {
    cols_.clear();
    const bool open = ds_ && ds_->isOpen();
    if (declared_.isEmpty()) {
        if (open)
            for (Field* f : ds_->fields()) {
                GridColumn g;
                g.field = f->name();
                cols_.push_back({g, f->index()});
            }
    } else {
        for (const GridColumn& g : declared_) {
            // A declared field the result lacks, or any field while the dataset is closed, keeps
            // its column with index -1 and shows empty cells.
            Field* f = open ? ds_->findField(g.field) : nullptr;
            cols_.push_back({g, f ? f->index() : -1});
        }
    }
    rows_ = open ? ds_->fetchedCount() : 0;
    currentRow_ = open ? ds_->current() : -1;
}

void DatasetModel::onReset() {
    beginResetModel();
    resolve();
    endResetModel();
}

void DatasetModel::onFetched(int first, int last) {
    // Only a block appended right after the known rows is inserted. With 50 rows known, a fetch of
    // 50..99 makes rows_ 100, while 0..49 or 60..99 means the model is out of step and is reset.
    if (first != rows_ || last < first) {
        onReset();
        return;
    }
    beginInsertRows(QModelIndex(), first, last);
    rows_ = last + 1;
    endInsertRows();
}

void DatasetModel::onInserted(int row) {
    // An insert is accepted only when the dataset now holds exactly one more row than the model.
    // With 10 rows, any row 0..10 is accepted if fetchedCount is 11.
    if (row < 0 || row > rows_ || !ds_ || ds_->fetchedCount() != rows_ + 1) {
        onReset();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    endInsertRows();
}

void DatasetModel::onRemoved(int row) {
    // Removal needs the matching check: the row must exist and the dataset must hold one fewer
    // row.
    if (row < 0 || row >= rows_ || !ds_ || ds_->fetchedCount() != rows_ - 1) {
        onReset();
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    --rows_;
    if (currentRow_ >= rows_) currentRow_ = -1;
    endRemoveRows();
}

void DatasetModel::onChanged(int row) {
    if (row < 0 || row >= rows_ || cols_.isEmpty()) return;
    emit dataChanged(index(row, 0), index(row, cols_.size() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

void DatasetModel::onCurrent(int row) {
    int old = currentRow_;
    currentRow_ = row;
    // Both the old and the new row header are repainted; rows outside the fetched range are
    // skipped.
    if (old >= 0 && old < rows_) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_) emit headerDataChanged(Qt::Vertical, row, row);
}

void DatasetModel::setCaption(const QString& fieldName, const QString& caption) {
    // Both lists are updated so that a later resolve keeps the caption; the header of every
    // matching column is repainted.
    for (GridColumn& g : declared_)
        if (g.field.compare(fieldName, Qt::CaseInsensitive) == 0) g.caption = caption;
    for (int c = 0; c < cols_.size(); ++c)
        if (cols_[c].spec.field.compare(fieldName, Qt::CaseInsensitive) == 0) {
            cols_[c].spec.caption = caption;
            emit headerDataChanged(Qt::Horizontal, c, c);
        }
}

GridColumn DatasetModel::column(int c) const {
    if (c < 0 || c >= cols_.size()) return {};
    GridColumn g = cols_[c].spec;
    // Caption order: the column's own caption, then the open field's display label, then the label
    // of a declared field of that name while closed, and last the field name.
    if (g.caption.isEmpty()) {
        Field* f = fieldAt(c);
        if (f) g.caption = f->displayLabel();
        else if (ds_) {
            // Closed: a declared field keeps its label.
            for (Field* d : ds_->declaredFields())
                if (d->name().compare(g.field, Qt::CaseInsensitive) == 0) g.caption = d->displayLabel();
        }
        if (g.caption.isEmpty()) g.caption = g.field;
    }
    return g;
}

Field* DatasetModel::fieldAt(int c) const {
    // A missing field (index -1) or a closed dataset gives null; QList::value also gives null for
    // an out-of-range index.
    if (!ds_ || !ds_->isOpen() || c < 0 || c >= cols_.size() || cols_[c].field < 0) return nullptr;
    return ds_->fields().value(cols_[c].field);
}

int DatasetModel::columnOf(const QString& fieldName) const {
    for (int c = 0; c < cols_.size(); ++c)
        if (cols_[c].spec.field.compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

bool DatasetModel::isCheckColumn(int c) const { return c >= 0 && c < cols_.size() && cols_[c].spec.checkBox; }

void DatasetModel::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    if (rows_ > 0 && !cols_.isEmpty()) emit dataChanged(index(0, 0), index(rows_ - 1, cols_.size() - 1));
}

bool DatasetModel::isCellEditable(const QModelIndex& idx) const {
    // Refused when the model or the dataset is read-only, the row is beyond the fetched rows, or
    // the dataset is closed. Otherwise the column needs a field, must not be read-only and must
    // not hold a Blob.
    if (readOnly_ || !idx.isValid() || idx.row() >= rows_ || !ds_ || !ds_->isOpen() || ds_->readOnly()) return false;
    const Field* f = fieldAt(idx.column());
    return f && !cols_[idx.column()].spec.readOnly && f->type() != FieldType::Blob;
}

void DatasetModel::setRowColor(RowColor color) {
    rowColor_ = std::move(color);
    if (rows_ > 0 && !cols_.isEmpty()) emit dataChanged(index(0, 0), index(rows_ - 1, cols_.size() - 1), {Qt::ForegroundRole});
}

QVariant DatasetModel::valueAt(int row, const QString& fieldName) const {
    if (!ds_ || !ds_->isOpen()) return QVariant();
    Field* f = ds_->findField(fieldName);
    return f ? ds_->valueAt(row, f->index()) : QVariant();
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_.size(); }

QVariant DatasetModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid() || idx.row() >= rows_ || idx.column() >= cols_.size()) return QVariant();
    const Field* f = fieldAt(idx.column());
    const int row = idx.row();
    const bool check = cols_[idx.column()].spec.checkBox;
    switch (role) {
    case Qt::DisplayRole:
        if (!f || check) return QVariant();
        // Line breaks of a memo become spaces, so the cell shows it on one line.
        if (f->type() == FieldType::Memo) return ds_->displayTextAt(row, f->index()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (f->type() == FieldType::Blob) return QVariant();
        return ds_->displayTextAt(row, f->index());
    case Qt::EditRole:
        if (!f) return QVariant();
        return f->textOf(ds_->valueAt(row, f->index()));
    case Qt::CheckStateRole:
        if (!check) return QVariant();
        // A check column whose field is missing shows unchecked rather than empty.
        return int((f && ds_->valueAt(row, f->index()).toBool()) ? Qt::Checked : Qt::Unchecked);
    case Qt::TextAlignmentRole:
        if (f && f->isNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (check) return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (rowColor_) {
            QColor c = rowColor_(row);
            if (c.isValid()) return QBrush(c);
        }
        return QVariant();
    default: return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < cols_.size()) return column(section).caption;
        return QVariant();
    }
    // The row header marks the dataset's current row, "*" while a new row is being entered.
    if (role == Qt::DisplayRole && ds_ && section == currentRow_ && section >= 0)
        return ds_->state() == Dataset::State::Insert ? QStringLiteral("*") : QStringLiteral("\u25B6");
    if (role == Qt::DisplayRole) return QString();
    return QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& idx) const {
    if (!idx.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Check boxes are toggled by the grid (a click anywhere on the cell, or Space), not edited.
    if (isCellEditable(idx) && !cols_[idx.column()].spec.checkBox) f |= Qt::ItemIsEditable;
    return f;
}

// Returns true only after a successful post. An exception from moving, editing, assigning or
// posting is caught; the edit this call opened is cancelled, the row is repainted, and the error
// is handed to kit::guarded.
bool DatasetModel::write(int row, int column, const std::function<void(Field&)>& assign) {
    Field* f = fieldAt(column);
    if (!f || !ds_) return false;
    // The plain pointer keeps the dataset for the cleanup, while ds_, a QPointer, is checked there
    // to see that it still exists.
    Dataset* ds = ds_;
    bool began = false;
    std::exception_ptr failure;
    try {
        if (ds->current() != row) ds->moveTo(row);   // posts a pending change of another row
        // If the move did not land on the row, nothing is written.
        if (ds->current() != row) return false;
        // Records whether this call opened the edit, so the cleanup cancels only that edit.
        began = !ds->isEditing();
        ds->edit();
        assign(*f);
        ds->post();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The change is dropped before the error is shown. An edit that was open before (a new row
    // being entered) stays open.
    if (began && ds_ && ds->isEditing()) ds->cancel();
    // Repainting the row makes the view drop the refused text and show the stored value.
    if (row < rows_) emit dataChanged(index(row, 0), index(row, cols_.size() - 1));
    // The exception is rethrown inside kit::guarded under the sender name, outside the catch block
    // and after the cleanup.
    kit::guarded([&] { std::rethrow_exception(failure); }, sender_);
    return false;
}

bool DatasetModel::setCellText(const QModelIndex& idx, const QString& text) {
    if (!isCellEditable(idx)) return false;
    return write(idx.row(), idx.column(), [&](Field& f) { f.setText(text); });
}

bool DatasetModel::toggle(const QModelIndex& idx) {
    if (!isCellEditable(idx) || !cols_[idx.column()].spec.checkBox) return false;
    Field* f = fieldAt(idx.column());
    // The stored value is read before write moves or edits the dataset, so false becomes true and
    // true becomes false.
    const bool now = ds_->valueAt(idx.row(), f->index()).toBool();
    return write(idx.row(), idx.column(), [&](Field& fld) { fld.setValue(!now); });
}

bool DatasetModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
    if (!isCellEditable(idx)) return false;
    if (role == Qt::CheckStateRole) {
        if (!cols_[idx.column()].spec.checkBox) return false;
        // Only Qt::Checked counts as on; a partially checked state writes false.
        const bool want = value.toInt() == Qt::Checked;
        return write(idx.row(), idx.column(), [&](Field& f) { f.setValue(want); });
    }
    if (role != Qt::EditRole || cols_[idx.column()].spec.checkBox) return false;
    // Unchanged text is no change (an editor opened and left without typing).
    if (value.toString() == data(idx, Qt::EditRole).toString()) return true;
    return setCellText(idx, value.toString());
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && ds_ && ds_->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !ds_) return;
    // Fetch errors go through kit::guarded under the same sender name as write errors.
    kit::guarded([&] { ds_->fetchMore(); }, sender_);
}

} // namespace kit::ui
