/*
 * Turns a report expression into a tree of ExprNode, evaluates it against bound dataset fields,
 * and keeps running totals for SUM and COUNT. The Parser adds each field reference to the
 * expression's reference list, and the node keeps that reference's index. It also counts the
 * aggregates it meets. bind() then resolves each reference to a Field pointer at the same index.
 * For totals, reset() clears them and accumulate() runs once per record. evaluate() or text()
 * reads the result, and SUM and COUNT nodes return their stored totals there.
 */
#include "kit/report/Expression.h"

#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"

#include <cmath>

namespace kit::report {

using Value = Expression::Value;

// Operands hang from a (and b for binary operators and FORMATNUMERIC; a is SUM's argument). Each
// SUM or COUNT node holds its own total, so two SUMs in one expression add up separately.
struct ExprNode {
    enum class Op { Number, Text, FieldRef, Sum, Count, FormatNumeric, Add, Sub, Mul, Div, Neg } op = Op::Number;
    double number = 0;
    QString text;
    int ref = -1;                  // FieldRef: index into the expression's references
    std::unique_ptr<ExprNode> a, b;
    // Aggregates.
    double sum = 0;
    qint64 count = 0;
};

namespace {

// Text is read through Formats::parseNumber, and text it cannot read counts as 0, so 'abc' * 2
// gives 0 rather than an error.
double asNumber(const Value& v) {
    if (!v.isText) return v.number;
    auto n = kit::db::Formats::parseNumber(v.text);
    return n ? *n : 0;
}

QString asText(const Value& v) { return v.isText ? v.text : kit::db::Formats::plainNumber(v.number); }

Value num(double d) {
    Value v;
    v.number = d;
    return v;
}

Value txt(QString s) {
    Value v;
    v.isText = true;
    v.text = std::move(s);
    return v;
}

// Recursive descent with one method per precedence level: additive over multiplicative over unary
// over primary. The loops build left-associative trees, so "10-3-2" becomes Sub(Sub(10,3),2) = 5.
// References and the aggregate count go into the caller's variables.
class Parser {
public:
    Parser(const QString& s, QVector<Expression::Ref>& refs, int& aggregates)
        : s_(s), refs_(refs), aggregates_(aggregates) {}

    std::unique_ptr<ExprNode> parse() {
        auto n = additive();
        skipSpace();
        // Whatever is left after the top expression is an error, so "1 2" fails and names the
        // rest, "2".
        if (pos_ < s_.size()) fail(QStringLiteral("多余的 '%1'").arg(s_.mid(pos_)));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        throw kit::Error(QStringLiteral("报表表达式 \"%1\" 有误: %2").arg(s_, what));
    }
    void skipSpace() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool eat(QChar c) {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(QChar c) {
        if (!eat(c)) fail(QStringLiteral("缺少 '%1'").arg(c));
    }
    static std::unique_ptr<ExprNode> node(ExprNode::Op op) {
        auto n = std::make_unique<ExprNode>();
        n->op = op;
        return n;
    }
    static std::unique_ptr<ExprNode> binary(ExprNode::Op op, std::unique_ptr<ExprNode> a, std::unique_ptr<ExprNode> b) {
        auto n = node(op);
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    std::unique_ptr<ExprNode> additive() {
        auto n = multiplicative();
        for (;;) {
            if (eat(QLatin1Char('+'))) n = binary(ExprNode::Op::Add, std::move(n), multiplicative());
            else if (eat(QLatin1Char('-'))) n = binary(ExprNode::Op::Sub, std::move(n), multiplicative());
            else return n;
        }
    }
    std::unique_ptr<ExprNode> multiplicative() {
        auto n = unary();
        for (;;) {
            if (eat(QLatin1Char('*'))) n = binary(ExprNode::Op::Mul, std::move(n), unary());
            else if (eat(QLatin1Char('/'))) n = binary(ExprNode::Op::Div, std::move(n), unary());
            else return n;
        }
    }
    // Unary minus binds tighter than * and /, so "-2*3" is Neg(2)*3. A leading '+' is dropped.
    std::unique_ptr<ExprNode> unary() {
        if (eat(QLatin1Char('-'))) {
            auto n = node(ExprNode::Op::Neg);
            n->a = unary();
            return n;
        }
        if (eat(QLatin1Char('+'))) return unary();
        return primary();
    }
    static bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
    QString identifier() {
        int start = pos_;
        while (pos_ < s_.size() && identChar(s_[pos_])) ++pos_;
        return s_.mid(start, pos_ - start);
    }
    std::unique_ptr<ExprNode> primary() {
        skipSpace();
        if (pos_ >= s_.size()) fail(QStringLiteral("表达式不完整"));
        QChar c = s_[pos_];
        if (eat(QLatin1Char('('))) {
            auto n = additive();
            expect(QLatin1Char(')'));
            return n;
        }
        if (c == QLatin1Char('\'')) return stringLiteral();
        if (c.isDigit() || c == QLatin1Char('.')) return numberLiteral();
        if (identStart(c)) return name();
        fail(QStringLiteral("不认识的 '%1'").arg(c));
    }
    // A quote inside a literal is written twice: 'it''s' gives it's. A literal left open is an
    // error.
    std::unique_ptr<ExprNode> stringLiteral() {
        ++pos_;
        QString out;
        for (;;) {
            if (pos_ >= s_.size()) fail(QStringLiteral("字符串没有结束"));
            QChar c = s_[pos_++];
            if (c == QLatin1Char('\'')) {
                if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\'')) {
                    out += c;
                    ++pos_;
                    continue;
                }
                break;
            }
            out += c;
        }
        auto n = node(ExprNode::Op::Text);
        n->text = out;
        return n;
    }
    std::unique_ptr<ExprNode> numberLiteral() {
        int start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
        bool ok = false;
        double v = s_.mid(start, pos_ - start).toDouble(&ok);
        if (!ok) fail(QStringLiteral("不是数值: %1").arg(s_.mid(start, pos_ - start)));
        auto n = node(ExprNode::Op::Number);
        n->number = v;
        return n;
    }
    std::unique_ptr<ExprNode> fieldRef(const QString& dataset, const QString& field) {
        refs_.append(Expression::Ref{dataset, field});
        auto n = node(ExprNode::Op::FieldRef);
        n->ref = int(refs_.size()) - 1;
        return n;
    }
    // After a name, a dot makes it dataset.field. Otherwise COUNT (with optional empty
    // parentheses), SUM(...) and FORMATNUMERIC(mask, value) are matched without regard to case.
    // Any other name followed by '(' is rejected, and a plain name becomes a field with an empty
    // dataset.
    std::unique_ptr<ExprNode> name() {
        QString first = identifier();
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('.')) {
            ++pos_;
            skipSpace();
            if (pos_ >= s_.size() || !identStart(s_[pos_])) fail(QStringLiteral("'%1.' 后缺少字段名").arg(first));
            return fieldRef(first, identifier());
        }
        const QString fn = first.toUpper();
        if (fn == QLatin1String("COUNT")) {
            if (eat(QLatin1Char('('))) expect(QLatin1Char(')'));
            ++aggregates_;
            return node(ExprNode::Op::Count);
        }
        if (fn == QLatin1String("SUM")) {
            expect(QLatin1Char('('));
            // inAggregate_ is set only while SUM's argument is parsed. It catches SUM(SUM(x)), but
            // COUNT inside SUM is allowed.
            if (inAggregate_) fail(QStringLiteral("SUM 不能套用"));
            inAggregate_ = true;
            auto n = node(ExprNode::Op::Sum);
            n->a = additive();
            inAggregate_ = false;
            expect(QLatin1Char(')'));
            ++aggregates_;
            return n;
        }
        if (fn == QLatin1String("FORMATNUMERIC")) {
            expect(QLatin1Char('('));
            auto n = node(ExprNode::Op::FormatNumeric);
            n->a = additive();
            expect(QLatin1Char(','));
            n->b = additive();
            expect(QLatin1Char(')'));
            return n;
        }
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('(')) fail(QStringLiteral("不认识的函数 %1").arg(first));
        return fieldRef(QString(), first);
    }

    const QString& s_;
    QVector<Expression::Ref>& refs_;
    int& aggregates_;
    int pos_ = 0;
    bool inAggregate_ = false;
};

// A field that is missing, unbound or null gives empty text if it is a text field and 0 otherwise.
// Booleans evaluate as 1 or 0.
Value fieldValue(const kit::db::Field* f) {
    if (!f || f->index() < 0 || f->isNull()) {
        if (f && !f->isNumeric() && f->type() != kit::db::FieldType::Bool) return txt(QString());
        return num(0);
    }
    if (f->isNumeric()) return num(f->value().toDouble());
    if (f->type() == kit::db::FieldType::Bool) return num(f->asBoolean() ? 1 : 0);
    return txt(f->asString());
}

// Add turns into concatenation when either side is text: 'No.' + 5 gives "No." followed by
// plainNumber(5). Sub, Mul, Div and Neg always work on numbers.
Value eval(const ExprNode& n, const QVector<kit::db::Field*>& fields) {
    using Op = ExprNode::Op;
    switch (n.op) {
    case Op::Number: return num(n.number);
    case Op::Text: return txt(n.text);
    // QVector::value yields nullptr for an index out of range, and fieldValue treats that as 0.
    case Op::FieldRef: return fieldValue(fields.value(n.ref));
    case Op::Sum: return num(n.sum);
    case Op::Count: return num(double(n.count));
    // The first argument is the mask and the second the number, both converted as needed before
    // formatFloat.
    case Op::FormatNumeric: {
        Value f = eval(*n.a, fields);
        Value v = eval(*n.b, fields);
        return txt(kit::db::Formats::formatFloat(asText(f), asNumber(v)));
    }
    case Op::Add: {
        Value a = eval(*n.a, fields), b = eval(*n.b, fields);
        if (a.isText || b.isText) return txt(asText(a) + asText(b));
        return num(a.number + b.number);
    }
    case Op::Sub: return num(asNumber(eval(*n.a, fields)) - asNumber(eval(*n.b, fields)));
    case Op::Mul: return num(asNumber(eval(*n.a, fields)) * asNumber(eval(*n.b, fields)));
    case Op::Div: {
        double d = asNumber(eval(*n.b, fields));
        if (d == 0) return num(0);   // a column of zeros prints 0, not a failure
        return num(asNumber(eval(*n.a, fields)) / d);
    }
    case Op::Neg: return num(-asNumber(eval(*n.a, fields)));
    }
    return num(0);
}

// Visits a node before its children, a before b.
void walk(ExprNode& n, const std::function<void(ExprNode&)>& f) {
    f(n);
    if (n.a) walk(*n.a, f);
    if (n.b) walk(*n.b, f);
}

} // namespace

// fields_ starts with one null per reference, so evaluating before bind() treats every field as
// null.
Expression::Expression(const QString& source) : source_(source) {
    Parser p(source_, refs_, aggregates_);
    root_ = p.parse();
    fields_.fill(nullptr, refs_.size());
}

Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// The resolver may return null for a reference it cannot find. That field then evaluates as
// described in fieldValue.
void Expression::bind(const Resolver& resolve) {
    for (int i = 0; i < refs_.size(); ++i) fields_[i] = resolve(refs_[i]);
}

void Expression::reset() {
    walk(*root_, [](ExprNode& n) {
        n.sum = 0;
        n.count = 0;
    });
}

// Adds the current record to every SUM and COUNT node, with SUM evaluating its argument on the
// bound fields' present values. It does nothing for an expression without aggregates.
void Expression::accumulate() {
    if (!aggregates_) return;
    walk(*root_, [this](ExprNode& n) {
        if (n.op == ExprNode::Op::Sum) n.sum += asNumber(eval(*n.a, fields_));
        else if (n.op == ExprNode::Op::Count) ++n.count;
    });
}

Value Expression::evaluate() const { return eval(*root_, fields_); }

// Text results come back unformatted. For a number, a non-empty mask wins, then the display format
// of the first bound numeric field, and then a plain number.
QString Expression::text(const QString& mask) const {
    Value v = evaluate();
    if (v.isText) return v.text;
    if (!mask.isEmpty()) return kit::db::Formats::formatFloat(mask, v.number);
    for (const kit::db::Field* f : fields_)
        if (f && f->isNumeric()) return kit::db::Formats::formatFloat(f->displayFormat(), v.number);
    return kit::db::Formats::plainNumber(v.number);
}

} // namespace kit::report
