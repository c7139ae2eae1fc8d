/*
 * Binds a QTableView to a dataset through a DatasetModel and keeps the view's current cell and the
 * dataset's cursor in step in both directions. When the dataset's cursor moves, syncFromDataset
 * sets the view's current index with syncing_ raised, so currentChanged does not send the move
 * back. When the operator picks a row, currentChanged calls moveTo on the dataset; if the dataset
 * stays on another row, the grid re-syncs on the next event-loop turn. A delegate caps text
 * editors at the field width, centres check boxes and records the open editor in editor_.
 * applyWidths sets column widths once per column layout, and fitCodeColumns widens code columns as
 * rows arrive or change.
 */
#include "kit/ui/DbGrid.h"

#include "kit/sys/Errors.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace kit::ui {

using kit::db::Dataset;
using kit::db::Field;
using kit::db::FieldType;

// Cell editors: a line edit limited to the width of a text field.
class DbGridDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the grid, so it is freed with it.
    explicit DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // For a text field with a declared width above zero, typing is capped at that width; a
        // width of zero or less leaves the editor uncapped. The editor is kept in the grid so that
        // syncFromDataset can close it when the cursor moves to another row.
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const Field* f = grid_->model_->fieldAt(index.column());
            if (f && f->type() == FieldType::Text && f->width() > 0) e->setMaxLength(f->width());
        }
        grid_->editor_ = w;
        return w;
    }

    // Check boxes sit in the middle of their cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Columns without check boxes are drawn the standard way.
        if (!grid_->model_->isCheckColumn(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        // The indicator's rect is measured while the option still has its check feature. The
        // feature is then cleared so the panel drawn next carries no left-aligned indicator of its
        // own.
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
        QStyleOptionViewItem check = option;
        // Centres a box of the indicator's size in the whole cell rect rather than at the style's
        // usual position.
        check.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, box.size(), option.rect);
        check.state = option.state & ~QStyle::State_HasFocus;
        // Only a fully Checked state draws as on; any other value, partially checked included,
        // draws as off.
        check.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, w);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The line edit's text is written as EditRole directly, without going through the base
        // class's user-property path; other editors use the base behaviour.
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, e->text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DbGrid* grid_;
};

// The model starts with no dataset and is a child of the grid.
DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(nullptr, this)) {
    model_->setSenderName(QString::fromLatin1(metaObject()->className()));
    setModel(model_);
    setItemDelegate(new DbGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on a click on an already selected cell, on the platform's edit key, or on any
    // typed key.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 px, so a row height is never derived from
    // cell content.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row header is at least one marker glyph wide plus 8 px.
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("\u25B6")) + 8);
    horizontalHeader()->setHighlightSections(false);
    // On reset the widths are applied first, because the layout may have changed. Code columns are
    // then fitted over all rows: with no rows, last is -1 and nothing is measured.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        fitCodeColumns(0, model_->rowCount() - 1);
        syncFromDataset();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitCodeColumns(first, last); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { fitCodeColumns(from.row(), to.row()); });
    connect(this, &QAbstractItemView::clicked, this, &DbGrid::onClicked);
}

void DbGrid::setDataset(Dataset* dataset) {
    // Removes every connection from the old dataset to this grid, so its cursor moves no longer
    // reach this grid.
    if (Dataset* old = model_->dataset()) disconnect(old, nullptr, this, nullptr);
    model_->setDataset(dataset);
    if (dataset) connect(dataset, &Dataset::currentChanged, this, [this] { syncFromDataset(); });
    // applyWidths keeps the current widths when the new dataset yields the same column layout.
    applyWidths();
    syncFromDataset();
}

void DbGrid::setColumns(const QVector<GridColumn>& columns) {
    model_->setColumns(columns);
}

void DbGrid::setReadOnly(bool on) {
    model_->setReadOnly(on);
    // A read-only grid has no edit triggers and selects whole rows; syncFromDataset then selects
    // the whole current row as well.
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

Field* DbGrid::currentField() const { return model_->fieldAt(currentIndex().column()); }

// Example: 10 characters at an average width of 7 px gives 10*7+8 = 78 px.
int DbGrid::charsToPixels(int chars) const { return chars * fontMetrics().averageCharWidth() + 8; }

int DbGrid::textPixels(const QString& text) const {
    // The cell's text margins on both sides and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Example: a focus-frame margin of 1 gives margin 2, so a text 50 px wide needs 50+4+2 = 56
    // px.
    return fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
}

void DbGrid::fitCodeColumns(int first, int last) {
    // A closed dataset has nothing to measure, and a negative first row means there are no rows.
    if (!model_->dataset() || !model_->dataset()->isOpen() || first < 0) return;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (!model_->column(c).code) continue;
        int px = columnWidth(c);
        // last is clamped to the model's rows, so a range reported beyond the end is safe to pass.
        for (int r = first; r <= last && r < model_->rowCount(); ++r)
            px = std::max(px, textPixels(model_->index(r, c).data(Qt::DisplayRole).toString()));
        // Columns only grow here; a column the operator made wider stays as it is.
        if (px > columnWidth(c)) setColumnWidth(c, px);
    }
}

void DbGrid::applyWidths() {
    // Widths are set when the columns change, not on every reopen, so widths the operator
    // dragged stay while the same columns show. A closed dataset has no fields to size by.
    if (!model_->dataset() || !model_->dataset()->isOpen()) return;
    // The signature holds one "field:type" entry per column, or "field:-" when the column has no
    // field, joined with '|'. A change of field name, field type or column count gives a new
    // layout.
    QStringList sig;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const Field* f = model_->fieldAt(c);
        sig << model_->column(c).field + QLatin1Char(':') + (f ? QString::number(int(f->type())) : QStringLiteral("-"));
    }
    QString layout = sig.join(QLatin1Char('|'));
    // The same layout as last sized keeps the present widths, including widths the operator
    // dragged.
    if (layout == layout_) return;
    layout_ = layout;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn g = model_->column(c);
        int px;
        // Priority: explicit pixels, then characters, then a width derived from the field type.
        if (g.widthPixels > 0) px = g.widthPixels;
        else if (g.widthChars > 0) px = charsToPixels(g.widthChars);
        else {
            const Field* f = model_->fieldAt(c);
            int chars = 10;
            if (g.checkBox) chars = 2;
            else if (f) switch (f->type()) {
                // Example: a declared width of 2 becomes 4 characters, 50 becomes 30, and an
                // undeclared width becomes 20.
                case FieldType::Text: chars = f->width() > 0 ? std::clamp(f->width(), 4, 30) : 20; break;
                case FieldType::Memo: chars = 30; break;
                case FieldType::DateTime: chars = 19; break;
                case FieldType::Bool: chars = 5; break;
                default: chars = 10; break;
                }
            // The column is never narrower than its caption plus 16 px.
            px = std::max(charsToPixels(chars), fontMetrics().horizontalAdvance(g.caption) + 16);
        }
        // A code of the field's whole width, in its widest characters (digits and capitals).
        if (const Field* f = model_->fieldAt(c); g.code && f && f->type() == FieldType::Text && f->width() > 0) {
            int widest = 0;
            // Takes the widest advance among digits, capitals and the hyphen, so a code of full
            // width in those characters fits.
            for (QChar ch : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-"))
                widest = std::max(widest, fontMetrics().horizontalAdvance(ch));
            // Example: a width of 6 with a widest character of 9 px gives the text margins plus 54
            // px, unless the width found above is larger.
            px = std::max(px, textPixels(QString()) + widest * f->width());
        }
        setColumnWidth(c, px);
    }
}

void DbGrid::syncFromDataset() {
    Dataset* ds = model_->dataset();
    // The row is -1 without an open dataset, and the next check then returns.
    const int row = ds && ds->isOpen() ? ds->current() : -1;
    const QModelIndex cur = currentIndex();
    if (row < 0 || row >= model_->rowCount()) return;
    // When the view already stands on the dataset's row, nothing changes, so the current column
    // and selection stay.
    if (cur.isValid() && cur.row() == row) return;
    // A cell being typed into belongs to the row the dataset left: its text is dropped.
    if (editor_ && state() == QAbstractItemView::EditingState) closeEditor(editor_, QAbstractItemDelegate::NoHint);
    // Keeps the current column, or starts at the first one. Hidden columns are skipped to the
    // right, stopping at the last column.
    int col = cur.isValid() ? cur.column() : 0;
    while (col < model_->columnCount() - 1 && isColumnHidden(col)) ++col;
    if (model_->columnCount() == 0) return;
    QModelIndex idx = model_->index(row, col);
    // syncing_ makes currentChanged ignore this change, so the dataset is not moved back to where
    // it already is.
    syncing_ = true;
    const auto flags = QItemSelectionModel::ClearAndSelect |
                       (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(idx, flags);
    syncing_ = false;
    scrollTo(idx);
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);   // commits an open cell editor first
    // Changes made by syncFromDataset, or to no cell at all, do not move the dataset.
    if (syncing_ || !current.isValid()) return;
    Dataset* ds = model_->dataset();
    // Moving within the same row, for example to another column, does not move the dataset.
    if (!ds || !ds->isOpen() || current.row() == ds->current()) return;
    const int row = current.row();
    // moveTo runs through kit::guarded with the class name as its sender.
    kit::guarded([&] { ds->moveTo(row); }, QString::fromLatin1(metaObject()->className()));
    // The re-sync is deferred to the next event-loop turn, so it runs after this handler and the
    // view's own current-change work have finished.
    if (ds->isOpen() && ds->current() != row)
        QTimer::singleShot(0, this, [this] { syncFromDataset(); });   // the move was refused
}

void DbGrid::onClicked(const QModelIndex& index) {
    if (index.isValid() && model_->isCheckColumn(index.column())) model_->toggle(index);
}

void DbGrid::keyPressEvent(QKeyEvent* e) {
    const bool editing = state() == QAbstractItemView::EditingState;
    // Only unmodified or keypad keys are handled, and only while no editor is open; otherwise the
    // base class handles the key, so Enter commits an open editor.
    if (!editing && (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier)) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            emit enterPressed();
            e->accept();
            return;
        }
        // In a check column, Space toggles the box instead of starting an edit, which
        // AnyKeyPressed would otherwise do.
        if (e->key() == Qt::Key_Space && model_->isCheckColumn(currentIndex().column())) {
            model_->toggle(currentIndex());
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base class handles the double click first (it may open an editor); the signal is then
    // sent for the left button only.
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit gridDoubleClicked();
}

} // namespace kit::ui
