#include "kit/db/Dataset.h"

#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kit::db {

namespace {
const QString kRowid = QStringLiteral("__rowid__");
int g_chunk = 256;

QString quoteId(const QString& id) {
    return QLatin1Char('"') + QString(id).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

FieldType typeFromDecl(const QString& decl, int* width) {
    QString d = decl.toUpper();
    *width = 0;
    static const QRegularExpression w(QStringLiteral("\\((\\d+)\\)"));
    auto m = w.match(d);
    if (d.contains(QLatin1String("CHAR"))) {
        *width = m.hasMatch() ? m.captured(1).toInt() : 0;
        return FieldType::Text;
    }
    if (d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("MEMO"))) {
        if (m.hasMatch()) {
            *width = m.captured(1).toInt();
            return FieldType::Text;
        }
        return FieldType::Memo;
    }
    if (d.contains(QLatin1String("BOOL")) || d.contains(QLatin1String("LOGICAL"))) return FieldType::Bool;
    if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP"))) return FieldType::DateTime;
    if (d.contains(QLatin1String("DATE"))) return FieldType::Date;
    if (d.contains(QLatin1String("INT"))) return FieldType::Integer;
    if (d.contains(QLatin1String("BLOB"))) return FieldType::Blob;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")) ||
        d.contains(QLatin1String("NUM")) || d.contains(QLatin1String("DEC")) || d.contains(QLatin1String("MONEY")))
        return FieldType::Double;
    return FieldType::Text;
}

FieldType typeFromMeta(int typeId) {
    switch (typeId) {
    case QMetaType::Double: case QMetaType::Float: return FieldType::Double;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: return FieldType::Integer;
    case QMetaType::Bool: return FieldType::Bool;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return FieldType::Text;
    }
}

QVariant coerce(FieldType type, const QVariant& v, const QString& fieldName) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (type) {
    case FieldType::Double: {
        if (v.typeId() == QMetaType::QString) {
            auto n = Formats::parseNumber(v.toString());
            if (!n) {
                if (v.toString().trimmed().isEmpty()) return QVariant();
                throw ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(v.toString()));
            }
            return *n;
        }
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) throw ConvertError(QStringLiteral("字段 %1 不能取值 '%2'").arg(fieldName, v.toString()));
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
            QString s = v.toString().trimmed().toLower();
            return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("t") ||
                   s == QLatin1String("yes") || s == QStringLiteral("是");
        }
        return v.toBool();
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate) return v;
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        {
            QDate d = Formats::dateFromStorage(v.toString());
            if (!d.isValid()) throw ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(v.toString()));
            return d;
        }
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDateTime) return v;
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
    if (owner_->isOpen()) emit owner_->rowsReset();
}

QVariant Field::value() const {
    if (index_ < 0 || owner_->cur_ < 0) return QVariant();
    if (owner_->isEditing()) return owner_->buffer_.values.value(index_);
    return owner_->rows_[owner_->cur_].values.value(index_);
}

bool Field::isNull() const {
    QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const { return textOf(value()); }

QString Field::textOf(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QString();
    switch (def_.type) {
    case FieldType::Double: return Formats::plainNumber(v.toDouble());
    case FieldType::Integer: return QString::number(v.toLongLong());
    case FieldType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return Formats::formatDate(v.toDate());
    case FieldType::DateTime: return Formats::formatDateTime(v.toDateTime());
    default: return v.toString();
    }
}

double Field::asFloat() const {
    QVariant v = value();
    if (def_.type == FieldType::Text || def_.type == FieldType::Memo) {
        if (v.toString().trimmed().isEmpty()) return 0;
        auto n = Formats::parseNumber(v.toString());
        if (!n) throw ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(v.toString()));
        return *n;
    }
    return v.toDouble();
}

qint64 Field::asInteger() const {
    QVariant v = value();
    if (def_.type == FieldType::Double) return qRound64(v.toDouble());
    if (def_.type == FieldType::Text || def_.type == FieldType::Memo) {
        QString s = v.toString().trimmed();
        if (s.isEmpty()) return 0;
        bool ok = false;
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
    if (index_ < 0 || owner_->cur_ < 0) return QString();
    return owner_->displayTextAt(owner_->cur_, index_);
}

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
    if (onSetText) onSetText(*this, text);
    else setTextDefault(text);
}

void Field::setTextDefault(const QString& text) {
    switch (def_.type) {
    case FieldType::Double: case FieldType::Integer: {
        if (text.trimmed().isEmpty()) { setValue(QVariant()); return; }
        auto n = Formats::parseNumber(text);
        if (!n) throw ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(text));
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

void Dataset::setChunkSize(int rows) { g_chunk = std::max(1, rows); }

Dataset::Dataset(Connection& connection, const QString& name, QObject* parent) : QObject(parent), con_(&connection) {
    setObjectName(name);
    connect(&connection, &Connection::aboutToClose, this, [this] { close(); });
}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql) {
    close();
    sql_ = sql;
    table_.clear();
    params_.clear();
}

void Dataset::addSql(const QString& line) {
    close();
    if (!sql_.isEmpty()) sql_ += QLatin1Char('\n');
    sql_ += line;
    table_.clear();
}

void Dataset::setParam(const QString& name, const QVariant& value) {
    QString n = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    params_.insert(n.toLower(), value);
}

void Dataset::setTableName(const QString& table) {
    close();
    table_ = table;
    sql_.clear();
    params_.clear();
}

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
    if (!table_.isEmpty()) return QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(kRowid, quoteId(table_));
    QString s = sql_.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s.chop(1);
    return s;
}

void Dataset::checkOpen() const {
    if (!isOpen()) throw DatabaseError(QStringLiteral("%1: 数据集未打开").arg(name()));
}

void Dataset::open() {
    if (isOpen()) return;
    if (!con_ || !con_->isOpen()) throw DatabaseError(QStringLiteral("%1: 数据库连接未打开").arg(name()));
    QString s = effectiveSql();
    if (s.isEmpty()) throw DatabaseError(QStringLiteral("%1: 没有 SQL 语句").arg(name()));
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
        if (m.hasMatch() && !s.contains(complex) && !m.captured(1).contains(QLatin1String("rowid"), Qt::CaseInsensitive)) {
            baseTable_ = m.captured(2);
            withRowid_ = true;
        }
    }
    static const QRegularExpression limit(QStringLiteral("\\blimit\\b"), QRegularExpression::CaseInsensitiveOption);
    hasLimit_ = s.contains(limit);
    rows_.clear();
    fields_.clear();
    dynamic_.clear();
    allFetched_ = false;
    dbFetched_ = 0;
    inserted_ = 0;
    nextChunk_ = g_chunk;
    countCache_ = -1;
    modified_ = false;
    state_ = State::Browse;
    try {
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

void Dataset::buildFields(const QSqlRecord& rec) {
    QVector<ColumnInfo> baseCols;
    if (!baseTable_.isEmpty()) baseCols = con_->columns(baseTable_);
    fields_.clear();
    for (auto& d : declared_) d->index_ = -1;
    int first = withRowid_ ? 1 : 0;
    for (int i = first; i < rec.count(); ++i) {
        QString n = rec.fieldName(i);
        Field* f = nullptr;
        for (auto& d : declared_)
            if (d->name().compare(n, Qt::CaseInsensitive) == 0 && d->index_ < 0) { f = d.get(); break; }
        if (!f) {
            FieldDef def;
            def.name = n;
            bool found = false;
            for (const ColumnInfo& c : baseCols)
                if (c.name.compare(n, Qt::CaseInsensitive) == 0) {
                    def.type = typeFromDecl(c.declType, &def.width);
                    found = true;
                    break;
                }
            if (!found) def.type = typeFromMeta(rec.field(i).metaType().id());
            dynamic_.push_back(std::make_shared<Field>(this, def, false));
            f = dynamic_.back().get();
        }
        f->index_ = i - first;
        fields_.push_back(f);
    }
    for (auto& d : declared_)
        if (d->index_ < 0)
            throw DatabaseError(QStringLiteral("%1: 找不到字段 '%2'").arg(name(), d->name()));
}

QVariant Dataset::fromStorage(const Field& f, const QVariant& raw) const {
    if (!raw.isValid() || raw.isNull()) return QVariant();
    switch (f.type()) {
    case FieldType::Double: return raw.toDouble();
    case FieldType::Integer: return raw.toLongLong();
    case FieldType::Bool: return raw.toBool();
    case FieldType::Date: {
        if (raw.toString().isEmpty()) return QVariant();
        QDate d = Formats::dateFromStorage(raw.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        if (raw.toString().isEmpty()) return QVariant();
        QDateTime d = Formats::dateTimeFromStorage(raw.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Blob: return raw.toByteArray();
    default: return raw.toString();
    }
}

void Dataset::runChunk(int limitRows) {
    QString s = effectiveSql();
    if (withRowid_ && table_.isEmpty()) {
        static const QRegularExpression sel(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
        s.replace(sel, QStringLiteral("SELECT rowid AS %1, ").arg(kRowid));
    }
    // Rows this dataset inserted may sit before the offset in the result's order: start early
    // by that many and skip the rows already held.
    int offset = std::max(0, dbFetched_ - inserted_);
    if (limitRows > 0) s += QStringLiteral(" LIMIT %1 OFFSET %2").arg(limitRows).arg(offset);
    QSqlQuery q = con_->exec(s, params_);
    if (fields_.isEmpty()) buildFields(q.record());
    QSet<qint64> seen;
    if (withRowid_ && offset > 0)
        for (const Row& r : rows_) seen.insert(r.rowid);
    int before = rows_.size();
    int got = 0;
    int ncols = fields_.size();
    int first = withRowid_ ? 1 : 0;
    while (q.next()) {
        ++got;
        Row r;
        if (withRowid_) {
            r.rowid = q.value(0).toLongLong();
            if (seen.contains(r.rowid)) continue;
        }
        r.values.resize(ncols);
        for (int c = 0; c < ncols; ++c) r.values[c] = fromStorage(*fields_[c], q.value(c + first));
        rows_.push_back(std::move(r));
    }
    dbFetched_ = offset + got;
    if (limitRows <= 0 || got < limitRows) allFetched_ = true;
    else nextChunk_ = limitRows * 2;
    if (rows_.size() > before) emit rowsFetched(before, rows_.size() - 1);
}

void Dataset::fetchMore() {
    if (!isOpen() || allFetched_) return;
    runChunk(nextChunk_);
}

void Dataset::fetchAll() {
    while (isOpen() && !allFetched_) fetchMore();
}

void Dataset::close() {
    if (state_ == State::Inactive) return;
    if (isEditing()) cancel();
    state_ = State::Inactive;
    rows_.clear();
    fields_.clear();
    dynamic_.clear();
    for (auto& d : declared_) d->index_ = -1;
    cur_ = -1;
    eof_ = bof_ = true;
    allFetched_ = true;
    emit closed();
    emit rowsReset();
    emit stateChanged();
}

void Dataset::refresh() {
    int keep = cur_;
    autoPost();
    close();
    open();
    if (keep > 0) moveTo(keep);
}

int Dataset::execSql() {
    close();
    QString s = effectiveSql();
    if (s.isEmpty()) throw DatabaseError(QStringLiteral("%1: 没有 SQL 语句").arg(name()));
    return con_->execCount(s, params_);
}

void Dataset::notifyScroll() {
    if (afterScroll) afterScroll(*this);
}

void Dataset::setCurrent(int row) {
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
    fetchAll();
    setCurrent(rows_.size() - 1);
    eof_ = true;
    bof_ = rows_.isEmpty();
}

bool Dataset::isEmpty() {
    checkOpen();
    return rows_.isEmpty();
}

void Dataset::moveTo(int row) {
    checkOpen();
    if (row == cur_) return;
    autoPost();
    while (row >= rows_.size() && canFetchMore()) fetchMore();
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
        fetchMore();
    }
}

Field* Dataset::findField(const QString& n) const {
    for (Field* f : fields_)
        if (f->name().compare(n, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

Field& Dataset::fieldByName(const QString& n) const {
    Field* f = findField(n);
    if (f) return *f;
    if (!isOpen()) {
        for (auto& d : declared_)
            if (d->name().compare(n, Qt::CaseInsensitive) == 0) return *d;
    }
    throw DatabaseError(QStringLiteral("%1: 找不到字段 '%2'").arg(name(), n));
}

QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fields_.size()) return QVariant();
    if (row == cur_ && isEditing()) return buffer_.values.value(column);
    return rows_[row].values.value(column);
}

QString Dataset::displayTextAt(int row, int column) const {
    QVariant v = valueAt(row, column);
    if (!v.isValid() || v.isNull()) return QString();
    const Field* f = fields_[column];
    switch (f->type()) {
    case FieldType::Double: case FieldType::Integer:
        return Formats::formatFloat(f->displayFormat(), v.toDouble());
    case FieldType::Date: return Formats::formatDate(v.toDate());
    case FieldType::DateTime: return Formats::formatDateTime(v.toDateTime());
    case FieldType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

void Dataset::edit() {
    checkOpen();
    if (isEditing()) return;
    if (readOnly()) throw DatabaseError(QStringLiteral("%1: 数据集不能修改").arg(name()));
    if (rows_.isEmpty()) {
        append();
        return;
    }
    buffer_ = rows_[cur_];
    changed_ = QVector<bool>(fields_.size(), false);
    modified_ = false;
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::append() {
    checkOpen();
    autoPost();
    if (readOnly()) throw DatabaseError(QStringLiteral("%1: 数据集不能修改").arg(name()));
    Row r;
    r.values.resize(fields_.size());
    buffer_ = r;
    changed_ = QVector<bool>(fields_.size(), false);
    modified_ = false;
    rows_.push_back(r);
    state_ = State::Insert;
    int row = rows_.size() - 1;
    emit rowInserted(row);
    setCurrent(row);
    bof_ = eof_ = false;
    emit stateChanged();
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
}

QVariant Dataset::readRow(qint64 rowid, QVector<QVariant>* values) {
    QStringList cols;
    for (Field* f : fields_) cols << quoteId(f->name());
    QSqlQuery q = con_->exec(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=:rid").arg(cols.join(QLatin1Char(',')), quoteId(baseTable_)),
                             {{QStringLiteral("rid"), rowid}});
    if (!q.next()) return false;
    values->resize(fields_.size());
    for (int c = 0; c < fields_.size(); ++c) (*values)[c] = fromStorage(*fields_[c], q.value(c));
    return true;
}

void Dataset::post() {
    checkOpen();
    if (!isEditing()) return;
    emit aboutToPost();
    if (!isEditing()) return;
    if (beforePost) beforePost(*this);
    const QVector<ColumnInfo>& cols = con_->columns(baseTable_);
    auto storeValue = [&](int c) {
        QVariant v = buffer_.values[c];
        if (!v.isValid() || v.isNull()) {
            for (const ColumnInfo& ci : cols)
                if (ci.name.compare(fields_[c]->name(), Qt::CaseInsensitive) == 0 && ci.notNull) return ci.defaultValue;
            return QVariant();
        }
        return Connection::toStorage(v);
    };
    if (state_ == State::Edit) {
        QStringList sets;
        Params p;
        for (int c = 0; c < fields_.size(); ++c) {
            if (!changed_[c]) continue;
            QString pn = QStringLiteral("v%1").arg(c);
            sets << quoteId(fields_[c]->name()) + QStringLiteral("=:") + pn;
            p.insert(pn, storeValue(c));
        }
        if (!sets.isEmpty()) {
            p.insert(QStringLiteral("rid"), buffer_.rowid);
            con_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:rid").arg(quoteId(baseTable_), sets.join(QLatin1Char(','))), p);
            QVector<QVariant> vals;
            if (readRow(buffer_.rowid, &vals).toBool()) buffer_.values = vals;
        }
        rows_[cur_] = buffer_;
    } else {
        QStringList names, marks;
        Params p;
        for (int c = 0; c < fields_.size(); ++c) {
            QVariant v = buffer_.values[c];
            if (!v.isValid() || v.isNull()) continue;  // the column's default applies
            QString pn = QStringLiteral("v%1").arg(c);
            names << quoteId(fields_[c]->name());
            marks << QStringLiteral(":") + pn;
            p.insert(pn, Connection::toStorage(v));
        }
        QSqlQuery q = names.isEmpty()
            ? con_->exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(baseTable_)))
            : con_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteId(baseTable_), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), p);
        buffer_.rowid = q.lastInsertId().toLongLong();
        ++inserted_;
        QVector<QVariant> vals;
        if (readRow(buffer_.rowid, &vals).toBool()) buffer_.values = vals;
        rows_[cur_] = buffer_;
    }
    countCache_ = -1;
    state_ = State::Browse;
    modified_ = false;
    emit rowChanged(cur_);
    emit stateChanged();
    if (afterPost) afterPost(*this);
}

void Dataset::remove() {
    checkOpen();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.isEmpty() || cur_ < 0) throw DatabaseError(QStringLiteral("%1: 没有可删除的记录").arg(name()));
    if (readOnly()) throw DatabaseError(QStringLiteral("%1: 数据集不能修改").arg(name()));
    if (beforeDelete) beforeDelete(*this);   // throws kit::Abort to keep the row
    if (state_ == State::Edit) cancel();
    con_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid=:rid").arg(quoteId(baseTable_)), {{QStringLiteral("rid"), rows_[cur_].rowid}});
    int row = cur_;
    rows_.removeAt(row);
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

} // namespace kit::db
