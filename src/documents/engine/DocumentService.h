#pragma once
// The document service of a family: every command of its entry form and posted viewer,
// worked on a connection and a document's number, without windows and without the data
// module's shared datasets. Each command that writes runs in one write transaction, checks
// the document's state and the operator's rights itself (a hidden button, a popup menu or a
// shortcut cannot pass a rule), refuses with the exact text (documents::Refusal) and, after
// its commit, announces the change (DocumentEvents).
//
// A form works on the document it opened or created (open, create): the service then knows it
// by its header's rowid, which is never handed out again (kit/db/RowIds.h), not by its number
// alone (a voided new document gives its number back, and the next new document takes it).
// Every command on that number first finds that very header: a document voided or deleted
// meanwhile is refused (goneText), and a header whose boxes another workstation changed since
// this form read or wrote them is not written over (kit::db::StaleRowError): the form reads the
// document again.
//
// Questions to the operator never wait inside a transaction: checkPost and checkReverse
// answer the questions a post or reversal will need (stock short) without writing, the
// window asks them, and post and reverse then check everything again inside their
// transaction.
#include "documents/engine/DocumentRights.h"
#include "documents/engine/Family.h"
#include "documents/engine/Moves.h"
#include "documents/engine/Operator.h"
#include "documents/engine/Records.h"
#include "documents/engine/Refusal.h"
#include "documents/engine/Statements.h"

#include <QDate>
#include <QStringList>

namespace documents {

// The entry form's header boxes, as refresh, leave and post write them.
struct HeaderInput {
    QString partnerCode;   // Edit2
    QString partnerName;   // Edit3
    QString contact;       // Edit4
    QDate date;            // Edit6
    QString remark;        // Edit9
    QString employee;      // Edit16
    QString warehouse;     // the warehouse combo (or box)
    QString account;       // Edit10
    QString status;        // the status combo of families that have one
    QString currency;      // the currency combo of families that have one (ComboBox2)
    // The family's own header boxes that refresh and leave write: header column and value.
    QVector<QPair<QString, QVariant>> extra;
};

// A refresh computed in memory: the header and lines as they are to be written.
struct Computed {
    Header header;
    QVector<Line> lines;
    bool recomputed = false;   // false: the document has no line, nothing was computed
};

// Recomputes a document as the refresh does: the partner (when found) seeds the running
// balance, every line follows the family's line rule, the totals and the header fields are
// taken from the boxes and the lines.
Computed computeRefresh(const Family& family, const Header& header, const QVector<Line>& lines,
                        const std::optional<Partner>& partner, const HeaderInput& in);

// The condition of a purge of a document's unfinished lines: without item name (or, at close,
// without line number), and, where the family keeps money outside the accounts, without money.
QString purgeCondition(const Family& family, bool withoutNumber);

class DocumentService {
public:
    DocumentService(kit::db::Connection& con, const Family& family, Operator op);

    const Family& family() const { return family_; }
    kit::db::Connection& connection() const { return con_; }
    const Operator& op() const { return op_; }

    // Reads.
    std::optional<Header> header(const QString& key) const;
    // The document the form works on from now on: its header as read now (nullopt: none has
    // that number). Commands on this number act on this header only.
    std::optional<Header> open(const QString& key);
    // Columns of the header row that the Header record does not hold (the family's own boxes).
    QVariantMap headerValues(const QString& key, const QStringList& columns) const;
    QVector<Line> lines(const QString& key) const;
    // Columns of the document's first line (single-record families: its one line).
    QVariantMap lineValues(const QString& key, const QStringList& columns) const;
    // The partner of the family's table whose code is exactly `code`.
    std::optional<Partner> lookupPartner(const QString& code) const;
    RightsInput rights() const;
    EntryAccess entryAccess() const;
    ViewerAccess viewerAccess() const;

    // A new document: a number taken from the family's counter, the header (unposted,
    // dated `today`) and one empty line (after the carried-forward line where the family has
    // one). Returns the number.
    QString create(const QDate& today = QDate::currentDate(), bool assembly = false);

    // Leaving the partner box: the partner's code, telephone (and, where the family reads
    // it, balance, also as the first line's running-balance seed) into the document.
    // nullopt when no partner has exactly that code; nothing is written then.
    std::optional<Partner> applyPartner(const QString& key, const QString& code);

    // Refresh: recomputes every line and writes the lines and the header. Returns the header
    // as written (unchanged when the document has no line).
    Header refresh(const QString& key, const HeaderInput& in);

    // A new empty line with the next line number; returns its number.
    QString addLine(const QString& key, bool assembly = false);
    // Deletes one line of the document (the question is the window's).
    void deleteLine(const QString& key, const QString& lineNo);
    // The item with exactly that code into a line (material, product or cash/bank account fields).
    void enterItem(const QString& key, const QString& lineNo, const QString& code);
    // History copy: the lines of document `source` into this one, the first over line
    // `lineNo` (the last line), the others appended. Returns how many were copied.
    int copyHistory(const QString& key, const QString& lineNo, const QString& source);
    // Lines filled from rows of column values (history copy, fills from orders and
    // calculations): the first row into line `lineNo` of the document (not the carried-forward
    // line), each further one into a new line with the next line number; in one transaction,
    // refused on a posted document. Returns how many rows were written.
    int fillLines(const QString& key, const QString& lineNo, const QVector<Values>& rows);

    // Void: the header and its lines deleted; a new document gives its number back when no
    // other workstation has taken the next one.
    void voidDocument(const QString& key, bool isNew);
    // Leave: a document without lines is deleted (its number is not given back); otherwise
    // the header takes the boxes. Answers whether the document still exists.
    bool leave(const QString& key, const HeaderInput& in);
    // Closing the entry form: this document's lines without item name or line number go (none
    // once the document is posted).
    void close(const QString& key);

    // A form's own write into the document (a grid cell, a line added or deleted through its
    // dataset) may go through: the document is still there and unposted. Called inside the
    // write's transaction; refuses with DocumentGone or DocumentPosted.
    void requireWritable(const QString& key) const;

    // The save of a single-record form: the header row and the document's one line take the
    // values given, in one transaction. Only columns the family's boxes and kept columns save
    // are written (kit::Error otherwise); an unposted document takes them from the entry form,
    // a posted one only those its viewer changes (viewer true). A figure that is no finite
    // number is refused. `asShown`: the entry form's boxes hold what it was shown (it is left
    // untouched); a document posted meanwhile at another workstation is then left as it
    // stands, nothing written and nothing said.
    void saveRecord(const QString& key, const Values& header, const Values& line, bool viewer, bool asShown = false);

    // The post's first refusals, before its refresh: rights, already posted, no partner, no
    // warehouse.
    void checkPostStart(const QString& key, const HeaderInput& in) const;
    // The questions a post will need (stock short, one per line), after its refusals up to
    // the stock check; writes nothing.
    QStringList checkPost(const QString& key, const HeaderInput& in) const;
    // The post, in one transaction (see the family description for its effects).
    void post(const QString& key, const HeaderInput& in);

    // The reversal's first refusal (rights and warehouse), before its confirmation.
    void checkReverseRight(const QString& key) const;
    // The questions a reversal will need, after its refusals up to the stock check.
    QStringList checkReverse(const QString& key) const;
    void reverse(const QString& key);

    // Texts.
    static QString postedText();      // "该单据已过帐,不能再过帐！"
    static QString reversedText();    // "该单据已冲数,不能再冲数！"
    static QString noLineText();      // "明细表中的没有记录,请先按新增！"
    static QString carriedText();     // "明细表中的第一行为上期结转行,不能删除或修改"
    static QString noRightText();     // "该用户无权使用此功能！"
    static QString goneText();        // the document was voided or deleted at another workstation

private:
    // The document's header: the opened one (gone: DocumentGone) or the first of that number.
    Header requireHeader(const QString& key) const;
    // Refuses (StaleRowError) when a header box column is no longer as this form last read or
    // wrote it and `in` would write another value into it.
    void requireAsShown(const Header& now, const HeaderInput* in) const;
    // Whether the boxes hold something else than the form was shown of the header.
    bool boxesChanged(const Header& now, const HeaderInput& in) const;
    // What the form now shows of the opened document's header (after a write of it).
    void noteShown(const QString& key);
    QVariantMap extraNow(const QString& key) const;
    void requireUnposted(const Header& h) const;
    void requireAccess(bool allowed) const;
    Line requireLine(const QString& key, const QString& lineNo) const;
    Values extraValues(const HeaderInput& in) const;
    void writeComputed(const Header& before, const QVector<Line>& linesBefore, const Computed& c, Statements& sql,
                       const Values& extra);
    // The family's header columns (headerIntoLines) into every line of the document.
    void copyIntoLines(Statements& sql, const QString& key, const Values& header) const;
    void checkWarehouses(const Header& h, const QVector<Line>& lines) const;
    // What the post of the document applied (its record), or the document as it stands when
    // it was posted before posts kept one.
    PostedDocument postedDocument(const Header& now, bool withLines) const;
    QStringList stockQuestions(const QVector<Line>& lines, bool post, Statements& sql) const;
    void fillFromItem(Statements& sql, qint64 lineRowid, bool material, const QString& itemIntno);
    void notify(const QString& key) const;

    kit::db::Connection& con_;
    const Family& family_;
    Operator op_;
    struct Opened {
        QString key;
        qint64 rowid = -1;
        Header shown;          // the header as the form last read or wrote it
        QVariantMap extra;     // and the family's own header columns
    };
    std::optional<Opened> opened_;
};

// The refusal of a command on a document that is gone: the form closes.
class DocumentGone : public Refusal {
public:
    using Refusal::Refusal;
};

// The refusal of a write into a document that is posted (postedText): the form shows the
// document as it now stands.
class DocumentPosted : public Refusal {
public:
    using Refusal::Refusal;
};

} // namespace documents
