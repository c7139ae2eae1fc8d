#pragma once
// The issue-line reference of outsourced processing: every line of an outsourcing issue
// (out_wdetail) is named by its line number, the "领料流水号". A receipt line (received back)
// or a scrap line (scrapped at the processor) that holds that number in its djh settles the
// issue line: its post adds the line's quantity to the issue line's sl_j (receipts) or js
// (scraps) and marks it "已完成回收" once sl_j + js reaches its sl; its reversal takes the
// quantity off again and empties the mark while sl_j + js is below sl. A djh that names no
// issue line (a warehouse name) settles nothing.
//
// Only a line of a posted, unreversed issue of the document's own processor can be named: the
// serial entry refuses any other, and the post checks again. An issue whose lines have been
// received or scrapped cannot be reversed before those receipts and scraps are.
#include "documents/engine/DocumentService.h"
#include "documents/engine/Effects.h"

#include <optional>

namespace outsourcing {

// An issue line with the state of its document.
struct IssueLine {
    QString intno, mainintno, spintno, sphh, spmc, spec, unit;
    double sl = 0, sl_s = 0, sl_j = 0, js = 0, dj_n = 0;
    QString processor;          // the issue's customerintno
    bool posted = false, reversed = false;
};

// A typed serial as the issue lines are numbered: trimmed and left-padded with "0" to 10.
QString paddedSerial(const QString& text);

// The issue line of that number; nullopt when there is none.
std::optional<IssueLine> issueLine(documents::Statements& sql, const QString& serial);

QString settledText();   // "已完成回收"

// The serial entry ("领料流水号", Enter): the issue line of the typed serial into line `lineNo`
// of the unposted document `key` of `processor`: djh := its number, its material, pieces per
// jin and price, ss 0, js 0, sl 1; where the family counts moulds, the material's pieces per
// mould and moulds per jin as its code entry takes them. Refusals: "查无此单号！" for no such
// line, and the lines no document of this processor may settle. Returns the warehouse of the
// line's material.
QString enterIssueLine(documents::DocumentService& s, const QString& key, const QString& lineNo, const QString& serial,
                       const QString& processor);

// The credit of a receipt's or scrap's lines on the issue lines they name: `column` (sl_j or
// js) by the line's quantity, with the settled mark set (post) or emptied (reversal) in the
// same statement. The post first refuses, in one read of the document's lines, a line naming
// an issue line that the document's processor may not settle.
class IssueLineCredit : public documents::Effect {
public:
    explicit IssueLineCredit(const QString& column);
    void checkDocument(documents::EffectContext& ctx) const override;
    void applyLine(documents::EffectContext& ctx, const documents::Line& line) const override;
private:
    QString post_, reverse_;   // the statements, made once
};

// The issue's reversal guard: refused while any of its lines has been received or scrapped.
void refuseSettledIssue(kit::db::Connection& con, const QString& key);

} // namespace outsourcing
