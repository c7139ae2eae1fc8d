/*
 * Keeps the rows of one SELECT, or of one whole table, in memory for browsing and editing, and
 * writes edits back to a single base table by rowid. Rows are read in chunks that grow as the
 * caller moves forward. A Field reads through its owning Dataset: the walked row during a Walk,
 * the edit buffer while editing, otherwise the stored current row. Each write is first checked
 * against the row as it is now, inside one transaction, so a row another workstation changed or
 * deleted is refused with StaleRowError and the rows are read again. Connection signals drive the
 * rest: others' writes to a shown table schedule a deferred re-read, and a rolled-back transaction
 * that held this dataset's writes re-reads at once. Walk streams the whole result without storing
 * it in the dataset.
 */
#include "kit/db/Dataset.h"

#include "kit/db/Figures.h"
#include "kit/db/Formats.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <optional>

#include <sqlite3.h>

namespace kit::db {

namespace {
// Alias of the rowid column that the reading statement puts first whenever rows can be written
// back; buildFields and readValues skip it as a field.
const QString kRowid = QStringLiteral("__rowid__");
// Size of the first chunk an open reads. Each full chunk doubles the next one: 64, 128, 256 rows
// and so on.
int g_chunk = 64;   // about one screen of a grid

// Double quotes inside the name are doubled, so a"b becomes "a""b" and cannot end the identifier
// early.
QString quoteId(const QString& id) {
    return QLatin1Char('"') + QString(id).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Converts a value that is being assigned into the field's own type. Null or invalid input always
// gives a null QVariant, whatever the type.
QVariant coerce(FieldType type, const QVariant& v, const QString& fieldName) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (type) {
    case FieldType::Double: {
        if (v.typeId() == QMetaType::QString) {
            auto n = Formats::parseNumber(v.toString());
            if (!n) {
                // A blank or all-space text clears a number field instead of failing.
                if (v.toString().trimmed().isEmpty()) return QVariant();
                throw ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(v.toString()));
            }
            checkTypedFigure(*n, v.toString());
            return *n;
        }
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) throw ConvertError(QStringLiteral("字段 %1 不能取值 '%2'").arg(fieldName, v.toString()));
        checkTypedFigure(d, Formats::plainNumber(d));
        return d;
    }
    case FieldType::Integer: {
        bool ok = false;
        qint64 i = v.toLongLong(&ok);
        if (!ok) {
            double d = v.toDouble(&ok);
            if (!ok) throw ConvertError(QStringLiteral("'%1' 不是有效的整数").arg(v.toString()));
            i = qRound64(d);
        }
        return i;
    }
    case FieldType::Bool:
        if (v.typeId() == QMetaType::QString) {
            // Only true, 1, t, yes and 是 (after trimming, in any case) count as true; every other
            // text, including "2", is false.
            QString s = v.toString().trimmed().toLower();
            return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("t") ||
                   s == QLatin1String("yes") || s == QStringLiteral("是");
        }
        return v.toBool();
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate) return v;
        // A date field keeps only the date of a date-time; the time is dropped.
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        {
            QDate d = Formats::dateFromStorage(v.toString());
            if (!d.isValid()) throw ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(v.toString()));
            return d;
        }
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDateTime) return v;
        // A plain date becomes that day at midnight.
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        {
            QDateTime d = Formats::dateTimeFromStorage(v.toString());
            if (!d.isValid()) throw ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(v.toString()));
            return d;
        }
    case FieldType::Blob: return v.toByteArray();
    case FieldType::Text: case FieldType::Memo: return v.toString();
    }
    return v;
}
} // namespace

// ---------------------------------------------------------------- Field

Field::Field(Dataset* owner, const FieldDef& def, bool declared) : owner_(owner), def_(def), declared_(declared) {}

void Field::setDisplayFormat(const QString& format) {
    def_.displayFormat = format;
    // Views cache formatted text, so a new format on an open dataset makes them redraw every row.
    if (owner_->isOpen()) emit owner_->rowsReset();
}

// The order of these checks decides which row a field shows: the walked row during a Walk, nothing
// without a current row, the edit buffer while editing, else the stored row. A negative index_
// means the field is not a column of the current result.
QVariant Field::value() const {
    if (index_ < 0) return QVariant();
    if (const Dataset::Row* w = owner_->walkRow_) return w->values.value(index_);
    if (owner_->cur_ < 0) return QVariant();
    if (owner_->isEditing()) return owner_->buffer_.values.value(index_);
    return owner_->rows_[owner_->cur_].values.value(index_);
}

bool Field::isNull() const {
    QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const { return textOf(value()); }

QString Field::textOf(const QVariant& v) const { return plainText(def_.type, v); }

double Field::asFloat() const {
    QVariant v = value();
    if (def_.type == FieldType::Text || def_.type == FieldType::Memo) {
        // Blank text counts as 0; any other text that is not a number throws.
        if (v.toString().trimmed().isEmpty()) return 0;
        auto n = Formats::parseNumber(v.toString());
        if (!n) throw ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(v.toString()));
        return *n;
    }
    return v.toDouble();
}

qint64 Field::asInteger() const {
    QVariant v = value();
    // A stored double is rounded, not truncated: 2.5 gives 3.
    if (def_.type == FieldType::Double) return qRound64(v.toDouble());
    if (def_.type == FieldType::Text || def_.type == FieldType::Memo) {
        QString s = v.toString().trimmed();
        if (s.isEmpty()) return 0;
        bool ok = false;
        // Text must be a whole number: "12.0" throws, even though it is numerically whole.
        qint64 i = s.toLongLong(&ok);
        if (!ok) throw ConvertError(QStringLiteral("'%1' 不是有效的整数").arg(s));
        return i;
    }
    return v.toLongLong();
}

bool Field::asBoolean() const { return value().toBool(); }
QDate Field::asDate() const {
    QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) return Formats::dateFromStorage(v.toString());
    return v.toDate();
}
QDateTime Field::asDateTime() const {
    QVariant v = value();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) return Formats::dateTimeFromStorage(v.toString());
    return v.toDateTime();
}

QString Field::displayText() const {
    if (index_ < 0) return QString();
    return owner_->displayTextOf(*this, value());
}

// Precondition: the dataset is in Edit or Insert. The value is converted before it is stored.
// changed_ marks the column, so postEdit writes only the marked columns.
void Field::setValue(const QVariant& v) {
    if (!owner_->isEditing())
        throw DatabaseError(QStringLiteral("%1: 数据集不在编辑或插入状态").arg(owner_->name()));
    if (index_ < 0) throw DatabaseError(QStringLiteral("%1: 字段 '%2' 不在结果中").arg(owner_->name(), def_.name));
    QVariant c = coerce(def_.type, v, def_.name);
    owner_->buffer_.values[index_] = c;
    owner_->changed_[index_] = true;
    owner_->modified_ = true;
    emit owner_->rowChanged(owner_->cur_);
}

void Field::setText(const QString& text) {
    // A field-level text handler, when set, replaces the default parsing completely; it can still
    // call setTextDefault itself.
    if (onSetText) onSetText(*this, text);
    else setTextDefault(text);
}

void Field::setTextDefault(const QString& text) {
    switch (def_.type) {
    case FieldType::Double: case FieldType::Integer: {
        // An empty entry in a number or date field stores null rather than failing.
        if (text.trimmed().isEmpty()) { setValue(QVariant()); return; }
        auto n = Formats::parseNumber(text);
        if (!n) throw ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(text));
        checkTypedFigure(*n, text);
        setValue(*n);
        return;
    }
    case FieldType::Date: case FieldType::DateTime: {
        if (text.trimmed().isEmpty()) { setValue(QVariant()); return; }
        auto d = Formats::parseDate(text);
        if (!d) throw ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(text));
        setValue(*d);
        return;
    }
    default: setValue(text);
    }
}

// ---------------------------------------------------------------- Dataset

QString StaleRowError::postText() {
    return QStringLiteral("该记录已被其他工作站修改或删除，本次修改没有保存。已重新读取数据，请核对后再修改。");
}

QString StaleRowError::deleteText() {
    return QStringLiteral("该记录已被其他工作站修改或删除，没有删除。已重新读取数据，请核对后再操作。");
}

// Values below 1 are raised to 1, so a chunk always reads at least one row.
void Dataset::setChunkSize(int rows) { g_chunk = std::max(1, rows); }
int Dataset::chunkSize() { return g_chunk; }

Dataset::Dataset(Connection& connection, const QString& name, QObject* parent) : QObject(parent), con_(&connection) {
    setObjectName(name);
    // A dataset must not hold rows or an edit past its connection's close.
    connect(&connection, &Connection::aboutToClose, this, [this] { close(); });
    connect(&connection, &Connection::transactionEnded, this,
            [this](int level, bool committed) { onTransactionEnded(level, committed); });
    connect(&connection, &Connection::tablesWritten, this, [this](const Writes& writes) { onTablesWritten(writes); });
}

Dataset::~Dataset() = default;

// New text drops the table mode and every parameter, because the old parameters may not fit the
// new statement.
void Dataset::setSql(const QString& sql) {
    close();
    sql_ = sql;
    table_.clear();
    params_.clear();
}

// Appends a line of text. Parameters already set are kept, since the statement is often built line
// by line and bound afterwards.
void Dataset::addSql(const QString& line) {
    close();
    if (!sql_.isEmpty()) sql_ += QLatin1Char('\n');
    sql_ += line;
    table_.clear();
}

void Dataset::setParam(const QString& name, const QVariant& value) {
    // ":P1" and "p1" are stored under the same key, "p1".
    QString n = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    params_.insert(n.toLower(), value);
}

void Dataset::setTableName(const QString& table) {
    close();
    table_ = table;
    sql_.clear();
    params_.clear();
}

// A second declaration of the same name (matched case-insensitively) replaces the definition in
// the existing Field, so references already handed out stay valid.
Field& Dataset::declareField(const FieldDef& def) {
    for (auto& f : declared_)
        if (f->name().compare(def.name, Qt::CaseInsensitive) == 0) {
            f->def_ = def;
            return *f;
        }
    declared_.push_back(std::make_shared<Field>(this, def, true));
    return *declared_.back();
}

void Dataset::declareFields(const QVector<FieldDef>& defs) {
    for (const FieldDef& d : defs) declareField(d);
}

QVector<Field*> Dataset::declaredFields() const {
    QVector<Field*> out;
    for (auto& f : declared_) out.push_back(f.get());
    return out;
}

QString Dataset::effectiveSql() const {
    // In table mode every column is read, with the rowid first under its alias.
    if (!table_.isEmpty()) return QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(kRowid, quoteId(table_));
    QString s = sql_.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s.chop(1);
    return s;
}

void Dataset::checkOpen() const {
    if (!isOpen()) throw DatabaseError(QStringLiteral("%1: 数据集未打开").arg(name()));
}

void Dataset::checkNotWalking() const {
    if (walkRow_) throw DatabaseError(QStringLiteral("%1: 数据集正在逐行读取，不能修改").arg(name()));
}

// Reads the text once per change: the base table that edits write to, and the statements
// that read the result (the same text every time, so the prepared statement is reused).
namespace {
// What a statement's text says of it: read once per text (lists open the same few statements
// all day), the regular expressions run on the first sight only.
struct ParsedSql {
    QString baseTable;
    bool withRowid = false;
    bool hasLimit = false;
    QString readSql, chunkSql;
    QSet<QString> shownTables;
};
} // namespace

void Dataset::parseSql() {
    const QString s = effectiveSql();
    if (s == parsedSql_) return;
    // The cache is per thread, keyed by table name plus NUL plus text. Past 1000 entries it is
    // emptied whole rather than trimmed.
    thread_local QHash<QString, ParsedSql> seen;
    const QString key = table_ + QChar(0) + s;
    auto known = seen.constFind(key);
    if (known == seen.constEnd()) {
        parseSqlText(s);
        if (seen.size() > 1000) seen.clear();
        known = seen.insert(key, ParsedSql{baseTable_, withRowid_, hasLimit_, readSql_, chunkSql_, shownTables_});
    }
    baseTable_ = known->baseTable;
    withRowid_ = known->withRowid;
    hasLimit_ = known->hasLimit;
    readSql_ = known->readSql;
    chunkSql_ = known->chunkSql;
    shownTables_ = known->shownTables;
    parsedSql_ = s;
}

// Derives from the text: the base table edits go to, whether rowids are read, the statement that
// reads and its chunked form, and the tables whose writes make the rows stale.
void Dataset::parseSqlText(const QString& s) {
    baseTable_.clear();
    withRowid_ = false;
    if (!table_.isEmpty()) {
        baseTable_ = table_;
        withRowid_ = true;
    } else {
        // A plain SELECT of one table can be edited: its rows are written back by rowid.
        static const QRegularExpression single(
            QStringLiteral("^\\s*select\\s+([\\w\\s,.*\"]+?)\\s+from\\s+\"?([A-Za-z_][A-Za-z0-9_]*)\"?\\s*(?:(?:where|order\\s+by|limit)\\b.*)?$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression complex(QStringLiteral("\\b(join|union|group\\s+by|distinct|intersect|except)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        auto m = single.match(s);
        // Example: "select code, name from cust where x=1" matches, so edits go to cust and the
        // read becomes "SELECT rowid AS __rowid__, code, name from cust where x=1". The
        // complex-word test runs over the whole text, so such a word anywhere, even in a WHERE,
        // makes the result read-only. A column list that already names rowid is left as typed.
        if (m.hasMatch() && !s.contains(complex) && !m.captured(1).contains(QLatin1String("rowid"), Qt::CaseInsensitive)) {
            baseTable_ = m.captured(2);
            withRowid_ = true;
        }
    }
    static const QRegularExpression limit(QStringLiteral("\\blimit\\b"), QRegularExpression::CaseInsensitiveOption);
    // Any LIMIT word in the text switches chunking off: the statement is then read whole, in one
    // run, as written.
    hasLimit_ = s.contains(limit);
    readSql_ = s;
    if (withRowid_ && table_.isEmpty()) {
        static const QRegularExpression sel(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
        readSql_.replace(sel, QStringLiteral("SELECT rowid AS %1, ").arg(kRowid));
    }
    // A LIMIT of -1 reads to the end, which fetchAll and Walk rely on.
    chunkSql_ = hasLimit_ ? readSql_ : readSql_ + QStringLiteral("\nLIMIT :__limit OFFSET :__offset");
    // The tables the statement reads: the names after FROM and JOIN (and a list after FROM).
    shownTables_.clear();
    static const QRegularExpression from(QStringLiteral("\\b(?:from|join)\\s+((?:\"?[A-Za-z_][A-Za-z0-9_.]*\"?\\s*(?:\\w+\\s*)?,\\s*)*\"?[A-Za-z_][A-Za-z0-9_.]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = from.globalMatch(s); it.hasNext();) {
        for (QString name : it.next().captured(1).split(QLatin1Char(','))) {
            // Example: from main.cust c, "orders" o gives the names cust and orders. The alias
            // after the whitespace is dropped, quotes are removed, and only the part after the
            // last dot is kept, in lower case.
            name = name.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).remove(QLatin1Char('"'));
            shownTables_.insert(name.section(QLatin1Char('.'), -1).toLower());
        }
    }
}

void Dataset::open() {
    if (isOpen()) return;
    if (!con_ || !con_->isOpen()) throw DatabaseError(QStringLiteral("%1: 数据库连接未打开").arg(name()));
    if (effectiveSql().isEmpty()) throw DatabaseError(QStringLiteral("%1: 没有 SQL 语句").arg(name()));
    parseSql();
    rows_.clear();
    fields_.clear();
    dynamic_.clear();
    allFetched_ = false;
    dbFetched_ = 0;
    inserted_ = 0;
    nextChunk_ = g_chunk;
    countCache_ = -1;
    modified_ = false;
    // opens_ counts opens, so a stale mark or queued catch-up left over from an earlier open can
    // be recognised and ignored.
    ++opens_;
    staleSince_ = -1;
    state_ = State::Browse;
    try {
        // A failed first read leaves the dataset Inactive with no fields, as if open had never
        // been called.
        runChunk(hasLimit_ ? -1 : nextChunk_);
    } catch (...) {
        state_ = State::Inactive;
        fields_.clear();
        rows_.clear();
        throw;
    }
    cur_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit opened();
    emit rowsReset();
    emit stateChanged();
    emit currentChanged(cur_);
    notifyScroll();
}

// Fields by the result's columns: declared ones keep their definition, the others take the
// column's declared type (or, for an expression, the type of its first value).
void Dataset::buildFields(const Statement& st) {
    fields_.clear();
    // Matching uses index_ < 0 as "not yet taken": with two result columns of the same name, the
    // declared field takes the first and the second becomes a dynamic field.
    for (auto& d : declared_) d->index_ = -1;
    const int first = withRowid_ ? 1 : 0;
    const int n = st.columnCount();
    for (int i = first; i < n; ++i) {
        const QString col = st.columnName(i);
        Field* f = nullptr;
        for (auto& d : declared_)
            if (d->name().compare(col, Qt::CaseInsensitive) == 0 && d->index_ < 0) { f = d.get(); break; }
        if (!f) {
            FieldDef def;
            def.name = col;
            def.type = st.fieldType(i, &def.width);
            dynamic_.push_back(std::make_shared<Field>(this, def, false));
            f = dynamic_.back().get();
        }
        // index_ counts result columns without the rowid column.
        f->index_ = i - first;
        fields_.push_back(f);
    }
    for (auto& d : declared_)
        if (d->index_ < 0)
            throw DatabaseError(QStringLiteral("%1: 找不到字段 '%2'").arg(name(), d->name()));
    baseColumns_.clear();
    rowSql_.clear();
    if (baseTable_.isEmpty()) return;
    // A SELECT * lists the table's columns in their order: a field is matched at its own place
    // first, then among all the columns.
    const QVector<ColumnInfo>& columns = con_->columns(baseTable_);
    // Fields that are not base-table columns (expressions, aliases) never go into rowSql_, so they
    // are neither re-checked nor re-read after a write.
    auto isColumn = [&](int c) {
        const QString& name = fields_[c]->name();
        if (c < columns.size() && columns[c].name == name) return true;
        for (const ColumnInfo& ci : columns)
            if (ci.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    QStringList cols;
    for (int c = 0; c < fields_.size(); ++c)
        if (isColumn(c)) {
            baseColumns_.push_back(c);
            cols << quoteId(fields_[c]->name());
        }
    if (!cols.isEmpty())
        rowSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE rowid=:rid").arg(cols.join(QLatin1Char(',')), quoteId(baseTable_));
}

// Each value is converted once, from the engine's own type to the field's.
void Dataset::readValues(const Statement& st, Row* r) const {
    const int first = withRowid_ ? 1 : 0;
    if (withRowid_) r->rowid = st.int64(0);
    const int n = fields_.size();
    r->values.resize(n);
    for (int c = 0; c < n; ++c) r->values[c] = st.value(c + first, fields_[c]->type());
}

// limitRows <= 0 reads everything that is left.
void Dataset::runChunk(int limitRows) {
    // Rows this dataset inserted may sit before the offset in the result's order: start early
    // by that many and skip the rows already held.
    const int offset = std::max(0, dbFetched_ - inserted_);
    Statement st(*con_, chunkSql_);
    if (hasLimit_) {
        st.bind(params_);
    } else {
        Params p = params_;
        p.insert(QStringLiteral("__limit"), limitRows > 0 ? limitRows : -1);
        p.insert(QStringLiteral("__offset"), offset);
        st.bind(p);
    }
    bool row = st.step();
    // Fields are built on the first run only; after step() the statement knows its columns even
    // when the result is empty.
    if (fields_.isEmpty()) buildFields(st);
    QSet<qint64> seen;
    if (withRowid_ && offset > 0)
        for (const Row& r : rows_) seen.insert(r.rowid);
    const int before = rows_.size();
    int got = 0;
    for (; row; row = st.step()) {
        ++got;
        // Skipped rows still count in got, so a chunk full of known rows is not mistaken for the
        // end of the result.
        if (!seen.isEmpty() && seen.contains(st.int64(0))) continue;
        Row r;
        readValues(st, &r);
        rows_.push_back(std::move(r));
    }
    dbFetched_ = offset + got;
    // Fewer rows than asked means the end has been reached; otherwise the next chunk is twice this
    // one.
    if (limitRows <= 0 || got < limitRows) allFetched_ = true;
    else nextChunk_ = limitRows * 2;
    if (rows_.size() > before) emit rowsFetched(before, rows_.size() - 1);
}

void Dataset::fetchMore() {
    if (!isOpen() || allFetched_) return;
    runChunk(nextChunk_);
}

void Dataset::fetchAll() {
    // The rest in one run of the statement.
    if (!isOpen() || allFetched_) return;
    runChunk(-1);
}

void Dataset::close() {
    if (state_ == State::Inactive) return;
    // An open edit is cancelled, not posted.
    if (isEditing()) cancel();
    state_ = State::Inactive;
    rows_.clear();
    fields_.clear();
    dynamic_.clear();
    for (auto& d : declared_) d->index_ = -1;
    cur_ = -1;
    eof_ = bof_ = true;
    // allFetched_ set here makes fetchMore and fetchAll no-ops on a closed dataset.
    allFetched_ = true;
    emit closed();
    emit rowsReset();
    emit stateChanged();
}

void Dataset::refresh() {
    int keep = cur_;
    // A post that throws stops the refresh before anything is closed, so the edit and the rows
    // stay as they were.
    autoPost();
    close();
    open();
    // Only the position is kept, not the row: if rows were added or removed before it, a different
    // row may become current. Position 0 needs no move, since open already stands there.
    if (keep > 0) moveTo(keep);
}

// Reads the rows again without posting (after a refused write or a rolled-back transaction);
// never throws: a dataset that cannot read its rows is left closed.
void Dataset::reread() {
    if (!isOpen()) return;
    const int keep = cur_;
    try {
        if (isEditing()) cancel();
        close();
        open();
        if (keep > 0) moveTo(keep);
    } catch (...) {
        // Closing is the fallback; its own failure is swallowed as well, so the caller never sees
        // an exception from here.
        try {
            close();
        } catch (...) {
        }
    }
}

int Dataset::execSql() {
    // Runs the text as a command (UPDATE, DELETE and the like) with the dataset's parameters and
    // returns the affected-row count; the dataset is left closed.
    close();
    QString s = effectiveSql();
    if (s.isEmpty()) throw DatabaseError(QStringLiteral("%1: 没有 SQL 语句").arg(name()));
    return con_->execCount(s, params_);
}

void Dataset::notifyScroll() {
    if (afterScroll) afterScroll(*this);
}

void Dataset::setCurrent(int row) {
    // Moving to the row already current notifies nobody. cancel and remove first set cur_ to -2 so
    // the notification still fires.
    if (row == cur_) return;
    cur_ = row;
    emit currentChanged(cur_);
    notifyScroll();
}

void Dataset::autoPost() {
    if (isEditing()) post();
}

void Dataset::first() {
    checkOpen();
    autoPost();
    setCurrent(rows_.isEmpty() ? -1 : 0);
    bof_ = true;
    eof_ = rows_.isEmpty();
}

void Dataset::next() {
    checkOpen();
    autoPost();
    // Standing on the last held row, the next chunk is read before deciding whether eof has been
    // reached.
    if (cur_ + 1 >= rows_.size()) fetchMore();
    if (cur_ + 1 < rows_.size()) {
        setCurrent(cur_ + 1);
        eof_ = false;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Dataset::prior() {
    checkOpen();
    autoPost();
    if (cur_ > 0) {
        setCurrent(cur_ - 1);
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Dataset::last() {
    checkOpen();
    autoPost();
    // Every remaining row is read, so a large result makes this expensive.
    fetchAll();
    setCurrent(rows_.size() - 1);
    eof_ = true;
    bof_ = rows_.isEmpty();
}

// Counts only the rows held. open always reads the first chunk, so an empty result is known at
// once.
bool Dataset::isEmpty() {
    checkOpen();
    return rows_.isEmpty();
}

void Dataset::moveTo(int row) {
    checkOpen();
    if (row == cur_) return;
    autoPost();
    // A row far ahead is reached in one run of the statement, not chunk after chunk.
    while (row >= rows_.size() && canFetchMore()) runChunk(std::max(nextChunk_, row + 1 - int(rows_.size())));
    if (rows_.isEmpty()) return;
    row = std::clamp(row, 0, int(rows_.size()) - 1);
    setCurrent(row);
    bof_ = row == 0;
    eof_ = false;
}

int Dataset::recordCount() {
    checkOpen();
    if (allFetched_) return rows_.size();
    if (countCache_ < 0) {
        // Until every row is held, the count comes from COUNT(*) over the statement. It is cached
        // until the next open, post or delete resets countCache_ to -1.
        QVariant v = con_->scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(effectiveSql()), params_);
        countCache_ = v.toInt();
    }
    return countCache_;
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive, bool partialKey) {
    checkOpen();
    autoPost();
    Field& f = fieldByName(fieldName);
    int col = f.index();
    // Text fields compare as strings, and a null value converts to "", so searching for "" also
    // finds nulls. Otherwise a null equals only null, numbers compare as doubles, and a date value
    // is converted to the field's date type first.
    auto matches = [&](const QVariant& v) {
        if (f.type() == FieldType::Text || f.type() == FieldType::Memo) {
            QString a = v.toString(), b = value.toString();
            Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            return partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
        }
        if (!v.isValid() || v.isNull() || !value.isValid() || value.isNull())
            return (!v.isValid() || v.isNull()) == (!value.isValid() || value.isNull());
        if (f.isNumeric()) return v.toDouble() == value.toDouble();
        if (f.type() == FieldType::Date) return v.toDate() == coerce(FieldType::Date, value, f.name()).toDate();
        return v == value;
    };
    int i = 0;
    for (;;) {
        for (; i < rows_.size(); ++i)
            if (matches(rows_[i].values[col])) {
                setCurrent(i);
                eof_ = bof_ = false;
                return true;
            }
        if (!canFetchMore()) return false;
        // The search goes on chunk by chunk until a match is found or the result is exhausted.
        fetchMore();
    }
}

Field* Dataset::findField(const QString& n) const {
    // Callers name a field as its column is spelt nearly always: that cheap match first.
    for (Field* f : fields_)
        if (f->name() == n) return f;
    for (Field* f : fields_)
        if (f->name().compare(n, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

Field& Dataset::fieldByName(const QString& n) const {
    Field* f = findField(n);
    if (f) return *f;
    // A closed dataset has no result fields, so declared fields are offered instead; handlers can
    // then be attached before the first open.
    if (!isOpen()) {
        for (auto& d : declared_)
            if (d->name().compare(n, Qt::CaseInsensitive) == 0) return *d;
    }
    throw DatabaseError(QStringLiteral("%1: 找不到字段 '%2'").arg(name(), n));
}

QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fields_.size()) return QVariant();
    // The row being edited shows its unposted values.
    if (row == cur_ && isEditing()) return buffer_.values.value(column);
    return rows_[row].values.value(column);
}

QString Dataset::displayTextOf(const Field& f, const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QString();
    switch (f.type()) {
    case FieldType::Double: case FieldType::Integer:
        return Formats::formatFloat(f.displayFormat(), v.toDouble());
    case FieldType::Date: return Formats::formatDate(v.toDate());
    case FieldType::DateTime: return Formats::formatDateTime(v.toDateTime());
    // Boolean display text is fixed English, independent of the display format.
    case FieldType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

QString Dataset::displayTextAt(int row, int column) const {
    if (column < 0 || column >= fields_.size()) return QString();
    return displayTextOf(*fields_[column], valueAt(row, column));
}

void Dataset::edit() {
    checkOpen();
    if (isEditing()) return;
    checkNotWalking();
    if (readOnly()) throw DatabaseError(QStringLiteral("%1: 数据集不能修改").arg(name()));
    // Editing an empty result starts an insert instead.
    if (rows_.isEmpty()) {
        append();
        return;
    }
    // buffer_ is a copy: the stored row keeps the values as read, which stillAsRead compares
    // against when posting.
    buffer_ = rows_[cur_];
    changed_ = QVector<bool>(fields_.size(), false);
    modified_ = false;
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::append() {
    checkOpen();
    checkNotWalking();
    autoPost();
    if (readOnly()) throw DatabaseError(QStringLiteral("%1: 数据集不能修改").arg(name()));
    Row r;
    r.values.resize(fields_.size());
    buffer_ = r;
    changed_ = QVector<bool>(fields_.size(), false);
    modified_ = false;
    // A placeholder row is added at the end of the held rows, whatever the sort order; cancel
    // removes it again.
    rows_.push_back(r);
    state_ = State::Insert;
    int row = rows_.size() - 1;
    emit rowInserted(row);
    setCurrent(row);
    bof_ = eof_ = false;
    emit stateChanged();
    // onNewRecord runs after the state is Insert, so it can set default values through
    // Field::setValue.
    if (onNewRecord) onNewRecord(*this);
}

void Dataset::cancel() {
    if (!isEditing()) return;
    State was = state_;
    state_ = State::Browse;
    modified_ = false;
    if (was == State::Insert) {
        int row = cur_;
        rows_.removeAt(row);
        emit rowRemoved(row);
        cur_ = -2;  // force the notification
        setCurrent(rows_.isEmpty() ? -1 : std::min<int>(row, rows_.size() - 1));
        eof_ = rows_.isEmpty();
    } else {
        emit rowChanged(cur_);
    }
    emit stateChanged();
    // Writes by others that arrived during the edit were held back by catchUp; the re-read is
    // queued now that the edit has ended.
    if (staleSince_ == opens_) QMetaObject::invokeMethod(this, &Dataset::catchUp, Qt::QueuedConnection);
}

// The base table's columns of the row at rowid, converted as the fields read them; false
// when there is no such row.
bool Dataset::readRow(qint64 rowid, QVector<QVariant>* values) {
    values->resize(fields_.size());
    // With no base columns there is nothing to read back, and the row is taken to exist.
    if (rowSql_.isEmpty()) return true;
    Statement st(*con_, rowSql_);
    st.bindAt(0, rowid);
    if (!st.step()) return false;
    for (int i = 0; i < baseColumns_.size(); ++i) {
        const int c = baseColumns_[i];
        (*values)[c] = st.value(i, fields_[c]->type());
    }
    return true;
}

// Only key columns (keyNames_) and the columns this edit writes must be unchanged. Example:
// another workstation changed the phone column while this user edited the name column; the update
// is still accepted and writes only name.
bool Dataset::stillAsRead(qint64 rowid, const QVector<QVariant>& read, const QVector<bool>& written) {
    QVector<QVariant> now;
    if (!readRow(rowid, &now)) return false;
    for (int c : baseColumns_) {
        const bool key = keyNames_.contains(fields_[c]->name(), Qt::CaseInsensitive);
        if ((key || written.value(c)) && now.value(c) != read.value(c)) return false;
    }
    return true;
}

// Others' writes to a table this dataset shows: its rows are read again once the program is
// back in its event loop (the command that wrote goes on with the rows it had).
void Dataset::onTablesWritten(const Writes& writes) {
    // staleSince_ equal to opens_ means a catch-up is already pending for this open.
    if (!isOpen() || staleSince_ == opens_) return;
    // A table this dataset shows, written by somebody else than this dataset itself.
    auto byOthers = [&](const QString& table) {
        auto it = writes.constFind(table);
        // A table counts as written by others unless this dataset is its only writer: {this} is
        // ignored, while {this, nullptr} or {other} marks the rows stale.
        return it != writes.constEnd() && (it->size() > 1 || !it->contains(this));
    };
    bool shown = !baseTable_.isEmpty() && byOthers(baseTable_.toLower());
    for (const QString& t : shownTables_) shown = shown || byOthers(t);
    if (!shown) return;
    staleSince_ = opens_;
    QMetaObject::invokeMethod(this, &Dataset::catchUp, Qt::QueuedConnection);
}

void Dataset::catchUp() {
    if (!isOpen() || staleSince_ != opens_) return;   // closed or opened again meanwhile
    // Re-reading during an edit or a Walk would pull rows out from under them; cancel, post and
    // the Walk's end queue the catch-up again.
    if (isEditing() || walkRow_) return;              // read again when the edit ends
    // Inside a modal window's loop (a question, a modal editor) the code that opened it still
    // runs and may hold this dataset's fields: read again once that window has closed.
    if (QThread::currentThread()->loopLevel() > 1) {
        // Tried again every 100 ms until the modal loop has ended.
        QTimer::singleShot(100, this, &Dataset::catchUp);
        return;
    }
    rereadKeepingRow();
}

// Reads the rows again standing on the same row (by rowid where the rows have one).
void Dataset::rereadKeepingRow() {
    const qint64 rowid = cur_ >= 0 && cur_ < rows_.size() ? rows_[cur_].rowid : -1;
    const int keep = cur_;
    reread();
    if (!isOpen() || rows_.isEmpty()) return;
    if (withRowid_ && rowid >= 0) {
        for (int i = 0;; ++i) {
            if (i >= rows_.size()) {
                // The old rowid is looked for at most a chunk past the old position; after that,
                // or if it is gone, the old position is used.
                if (!canFetchMore() || i > keep + g_chunk) break;
                fetchMore();
                if (i >= rows_.size()) break;
            }
            if (rows_[i].rowid == rowid) {
                moveTo(i);
                return;
            }
        }
    }
    if (keep > 0) moveTo(keep);
}

void Dataset::refuseStale(const QString& message) {
    if (isEditing()) cancel();
    reread();
    throw StaleRowError(message);
}

std::exception_ptr Dataset::guardRefusal() {
    // The guard's exception is caught and returned rather than thrown, so the write's transaction
    // guard ends before the refusal goes on to the caller.
    if (!writeGuard) return nullptr;
    try {
        writeGuard(*this);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void Dataset::refuseGuarded(std::exception_ptr refusal) {
    if (isEditing()) cancel();
    reread();
    // The edit is dropped and the rows re-read only after the transaction scope has closed; the
    // refusal is then rethrown unchanged.
    std::rethrow_exception(refusal);
}

// Writes inside a transaction are undone if it rolls back: remember the level to re-read then.
void Dataset::noteWrite() {
    // Records the deepest transaction level that holds a write by this dataset.
    if (con_->inTransaction()) writeLevel_ = std::max(writeLevel_, con_->transactionDepth());
}

void Dataset::onTransactionEnded(int level, bool committed) {
    if (writeLevel_ < level) return;
    // A committed inner level hands the write to the level around it, so a later rollback of that
    // outer level still re-reads. Example: a write at depth 2 whose savepoint commits leaves
    // writeLevel_ at 1. Levels above the recorded one are ignored.
    writeLevel_ = level - 1;
    if (!committed) reread();
}

void Dataset::postEdit() {
    QStringList sets;
    Params p;
    const QVector<ColumnInfo>& cols = con_->columns(baseTable_);
    for (int c = 0; c < fields_.size(); ++c) {
        if (!changed_[c]) continue;
        QString pn = QStringLiteral("v%1").arg(c);
        sets << quoteId(fields_[c]->name()) + QStringLiteral("=:") + pn;
        QVariant v = buffer_.values[c];
        // A null assigned to a NOT NULL column is written as the column's default instead, so the
        // update is not refused outright.
        if (!v.isValid() || v.isNull()) {
            v = QVariant();
            for (const ColumnInfo& ci : cols)
                if (ci.name.compare(fields_[c]->name(), Qt::CaseInsensitive) == 0 && ci.notNull) v = ci.defaultValue;
        }
        p.insert(pn, v);
    }
    // With nothing changed, no statement runs; the buffer simply becomes the row.
    if (sets.isEmpty()) {
        rows_[cur_] = buffer_;
        return;
    }
    p.insert(QStringLiteral("rid"), buffer_.rowid);
    bool stale = false;
    std::exception_ptr refused;
    {
        // The row is checked and written under one write lock: another workstation cannot
        // change it in between.
        Connection::WriterScope writing(*con_, this);
        // If the scope is left without tx.commit(), by a refusal, a stale row or an exception, the
        // guard ends uncommitted, and none of this check or write is kept.
        Transaction tx(*con_);
        if ((refused = guardRefusal())) {
        } else if (!stillAsRead(buffer_.rowid, rows_[cur_].values, changed_)) {
            stale = true;
        } else {
            Statement st(*con_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:rid").arg(quoteId(baseTable_), sets.join(QLatin1Char(','))));
            st.bind(p);
            // An affected-row count other than 1 means the row disappeared between the check and
            // the update.
            if (st.run() != 1) {
                stale = true;
            } else {
                QVector<QVariant> vals;
                // The row is read back inside the transaction, so the values shown are those the
                // file stored.
                if (readRow(buffer_.rowid, &vals))
                    for (int c : baseColumns_) buffer_.values[c] = vals[c];
                tx.commit();
            }
        }
    }
    if (refused) refuseGuarded(refused);
    if (stale) refuseStale(StaleRowError::postText());
    rows_[cur_] = buffer_;
    noteWrite();
}

void Dataset::postInsert() {
    QStringList names, marks;
    Params p;
    for (int c = 0; c < fields_.size(); ++c) {
        QVariant v = buffer_.values[c];
        // Null values are left out of the column list, so the table's defaults fill those columns.
        // With every value null the statement becomes DEFAULT VALUES.
        if (!v.isValid() || v.isNull()) continue;  // the column's default applies
        QString pn = QStringLiteral("v%1").arg(c);
        names << quoteId(fields_[c]->name());
        marks << QStringLiteral(":") + pn;
        p.insert(pn, v);
    }
    std::exception_ptr refused;
    {
        Connection::WriterScope writing(*con_, this);
        // A guarded insert is checked and written in one transaction.
        std::optional<Transaction> tx;
        // Without a writeGuard the insert runs without a transaction guard of this dataset.
        if (writeGuard) tx.emplace(*con_);
        if (!(refused = guardRefusal())) {
            Statement st(*con_, names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(baseTable_))
                                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(quoteId(baseTable_), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
            st.bind(p);
            st.run();
            buffer_.rowid = sqlite3_last_insert_rowid(con_->handle());
            QVector<QVariant> vals;
            if (readRow(buffer_.rowid, &vals))
                for (int c : baseColumns_) buffer_.values[c] = vals[c];
            if (tx) tx->commit();
        }
    }
    if (refused) refuseGuarded(refused);
    // inserted_ moves later chunk offsets back, so rows this dataset added are not skipped (see
    // runChunk).
    ++inserted_;
    rows_[cur_] = buffer_;
    noteWrite();
}

void Dataset::post() {
    checkOpen();
    if (!isEditing()) return;
    checkNotWalking();
    emit aboutToPost();
    // A handler of aboutToPost may have ended the edit itself; then there is nothing left to
    // write.
    if (!isEditing()) return;
    // beforePost can throw to stop the post, leaving the edit open.
    if (beforePost) beforePost(*this);
    if (state_ == State::Edit) postEdit();
    else postInsert();
    countCache_ = -1;
    state_ = State::Browse;
    modified_ = false;
    emit rowChanged(cur_);
    emit stateChanged();
    if (staleSince_ == opens_) QMetaObject::invokeMethod(this, &Dataset::catchUp, Qt::QueuedConnection);
    if (afterPost) afterPost(*this);
}

void Dataset::remove() {
    checkOpen();
    checkNotWalking();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.isEmpty() || cur_ < 0) throw DatabaseError(QStringLiteral("%1: 没有可删除的记录").arg(name()));
    if (readOnly()) throw DatabaseError(QStringLiteral("%1: 数据集不能修改").arg(name()));
    if (beforeDelete) beforeDelete(*this);   // throws kit::Abort to keep the row
    // An open edit is discarded, and the row as read is what gets deleted.
    if (state_ == State::Edit) cancel();
    const Row& read = rows_[cur_];
    bool stale = false;
    std::exception_ptr refused;
    {
        Connection::WriterScope writing(*con_, this);
        Transaction tx(*con_);
        if ((refused = guardRefusal())) {
        } else if (!stillAsRead(read.rowid, read.values, {})) {
            stale = true;
        } else {
            Statement st(*con_, QStringLiteral("DELETE FROM %1 WHERE rowid=:rid").arg(quoteId(baseTable_)));
            st.bindAt(0, read.rowid);
            if (st.run() != 1) stale = true;
            else tx.commit();
        }
    }
    if (refused) refuseGuarded(refused);
    if (stale) refuseStale(StaleRowError::deleteText());
    noteWrite();
    int row = cur_;
    rows_.removeAt(row);
    // One fewer row now precedes the next chunk's offset in the file, so the count of rows read is
    // lowered to avoid skipping a row.
    dbFetched_ = std::max(0, dbFetched_ - 1);
    countCache_ = -1;
    emit rowRemoved(row);
    cur_ = -2;
    if (rows_.isEmpty()) {
        setCurrent(-1);
        eof_ = bof_ = true;
    } else {
        setCurrent(std::min<int>(row, rows_.size() - 1));
        eof_ = false;
    }
}

// ---------------------------------------------------------------- Walk

struct Dataset::Walk::Rows {
    // Without a statement, the walk reads the rows the dataset already holds, because they are all
    // there.
    std::unique_ptr<Statement> st;   // null: the dataset's own rows are walked
    int at = -1;                     // the walked row of the dataset's own rows
    // Two buffers, so that reading ahead for peek or atLast never overwrites the row walkRow_
    // points at.
    Row buf[2];                      // the current row and the one read ahead
    int cur = 0;
    bool haveAhead = false;
    bool ended = false;
    // An empty row: every field reads null before the first next().
    Row none;                        // before the first row of a walk, or of an empty result
};

Dataset::Walk::Walk(Dataset& ds) : ds_(&ds), rows_(std::make_unique<Rows>()) {
    ds.checkOpen();
    ds.autoPost();
    if (ds.walkRow_) throw DatabaseError(QStringLiteral("%1: 数据集已在逐行读取").arg(ds.name()));
    // When not all rows are held, the walk runs the statement unlimited from offset 0 on its own;
    // the dataset's held rows and position are left as they are.
    if (!ds.allFetched_) {
        rows_->st = std::make_unique<Statement>(*ds.con_, ds.chunkSql_);
        if (ds.hasLimit_) {
            rows_->st->bind(ds.params_);
        } else {
            Params p = ds.params_;
            p.insert(QStringLiteral("__limit"), -1);
            p.insert(QStringLiteral("__offset"), 0);
            rows_->st->bind(p);
        }
    }
    // Setting walkRow_ makes every Field read the walked row and blocks edits until the Walk is
    // destroyed.
    ds.walkRow_ = &rows_->none;
}

Dataset::Walk::~Walk() {
    if (!ds_) return;
    ds_->walkRow_ = nullptr;
    // Writes by others that arrived during the walk were held back; the re-read is queued now.
    if (ds_->staleSince_ == ds_->opens_) QMetaObject::invokeMethod(ds_.data(), &Dataset::catchUp, Qt::QueuedConnection);
}

// Reads the next row of the statement into the buffer that is not current.
bool Dataset::Walk::ahead() {
    Rows& r = *rows_;
    if (r.haveAhead) return true;
    if (r.ended || !ds_) return false;
    if (!r.st) {
        if (r.at + 1 < ds_->rows_.size()) return true;
        r.ended = true;
        return false;
    }
    if (!r.st->step()) {
        r.ended = true;
        r.st.reset();   // the read ends with the last row
        return false;
    }
    // The column count is compared with the fields, because a table altered since open would put
    // values under the wrong fields.
    if (r.st->columnCount() != ds_->fields_.size() + (ds_->withRowid_ ? 1 : 0))
        throw DatabaseError(QStringLiteral("%1: 数据表的结构已改变，请重新打开").arg(ds_->name()));
    ds_->readValues(*r.st, &r.buf[r.cur ^ 1]);
    r.haveAhead = true;
    return true;
}

bool Dataset::Walk::next() {
    Rows& r = *rows_;
    if (!ds_) return false;
    if (!r.st && !r.ended) {
        if (r.at + 1 >= ds_->rows_.size()) {
            r.ended = true;
            return false;
        }
        ++r.at;
        // On held rows, walkRow_ points straight into rows_, which cannot change during the walk
        // because edits are blocked.
        ds_->walkRow_ = &ds_->rows_[r.at];
        return true;
    }
    if (!ahead()) return false;
    r.cur ^= 1;
    r.haveAhead = false;
    ds_->walkRow_ = &r.buf[r.cur];
    return true;
}

// True when no row follows the current one, which also holds on an empty result.
bool Dataset::Walk::atLast() { return !ahead(); }

// Returns the next row's value at column without moving to it; null at the end.
QVariant Dataset::Walk::peek(int column) {
    if (!ahead()) return QVariant();
    const Rows& r = *rows_;
    if (!r.st) return ds_->rows_[r.at + 1].values.value(column);
    return r.buf[r.cur ^ 1].values.value(column);
}

} // namespace kit::db
