#pragma once
// Expressions of report elements: sums over the detail records and arithmetic over fields,
//   formatnumeric('0.00',SUM(aqoutdetail.sl))     SUM(aqbank.rest)     COUNT
//   aqproduct.sptj*35.32     'text'+x.y     -(a.b - c.d)/2
// Names are case-insensitive. A field is written dataset.field (a bare name is a field of
// the report's detail dataset). SUM and COUNT aggregate over the detail records printed so
// far; everything else reads the current record of its dataset.
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace kit::db {
class Field;
}

namespace kit::report {

struct ExprNode;

class Expression {
public:
    struct Value {
        bool isText = false;
        double number = 0;
        QString text;
    };
    struct Ref {
        QString dataset;   // as written; empty for a bare name
        QString field;
    };
    using Resolver = std::function<kit::db::Field*(const Ref&)>;

    // Parses the text; throws kit::Error naming the expression and what is wrong in it.
    explicit Expression(const QString& source);
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    const QString& source() const { return source_; }
    // Every field the expression names, in order of writing.
    const QVector<Ref>& references() const { return refs_; }
    bool hasAggregate() const { return aggregates_ > 0; }

    // Ties each reference to its field (nullptr: prints as 0 or an empty text).
    void bind(const Resolver& resolve);
    // Starts the sums and counts again.
    void reset();
    // Adds the current records to the sums and counts.
    void accumulate();
    Value evaluate() const;
    // The value as printed: a number with the mask (empty: the display format of the first
    // field named, or the shortest exact text).
    QString text(const QString& mask = QString()) const;

private:
    QString source_;
    std::unique_ptr<ExprNode> root_;
    QVector<Ref> refs_;
    QVector<kit::db::Field*> fields_;
    int aggregates_ = 0;
};

} // namespace kit::report
