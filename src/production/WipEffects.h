#pragma once
// The work-in-progress effects of the production-floor families, applied by the document
// frame to every posted line inside the post's transaction (WorkInProgress, the floor's key
// rule). Their amounts are recorded against the line, so the frame's reversal gives back
// exactly what the post moved, whatever the formulas and rows hold by then; reversed, these
// effects do nothing more. The stock held at outside processors (custtotalw) is kept by the
// same effects on its own table.
#include "documents/engine/Effects.h"

namespace production {

// The material issue: the line's quantity and weight are added to sl and ss of the
// department's issue row (department, the line's type code, the material); a row is appended,
// marked "比较", when there is none.
class WipIssue : public documents::Effect {
public:
    explicit WipIssue(QString table = QStringLiteral("custtotalb"));
    void applyLine(documents::EffectContext& ctx, const documents::Line& line) const override;
private:
    QString table_;
};

// The material return: the line's quantity and weight are taken off sl and ss of the
// department's row of the material (item look-up); nothing when there is none.
class WipReturn : public documents::Effect {
public:
    void applyLine(documents::EffectContext& ctx, const documents::Line& line) const override;
};

// Consumption by the parts and goods a department made (or scrapped, or took back for rework).
struct Consumption {
    QString table = QStringLiteral("custtotalb");            // the rows consumed from (custtotalw: processor stock)
    QString formulaTable = QStringLiteral("mdirections");   // the item's formula: productid = the line's item
    bool ownPart = true;        // a line whose trimmed tvunion is "T" consumes its item's own row
    bool remarkSwitch = true;   // a line whose trimmed remark is "组合件" consumes no formula
    // The weight consumed per formula row: the formula quantity times the line's weight, or
    // times the line's quantity divided by the formula row's pieces per jin (none when that is 0).
    enum class Weight { LineWeight, PiecesPerJin } weight = Weight::LineWeight;
    int sign = 1;               // +1: sl_j and js rise; -1: they fall (rework)
    bool append = true;         // a missing row is appended (consumers), or the step does nothing
};

// The own part: sl_j += the line's sl and js += its ss on the department's row of the item.
// The formula: for each formula row of the item in order, sl_j += quantity × sl and js by the
// weight rule on the department's row of the component. Rows are found by the item look-up;
// appended rows carry the line's type code and name.
class WipConsumption : public documents::Effect {
public:
    explicit WipConsumption(Consumption c = {});
    void applyLine(documents::EffectContext& ctx, const documents::Line& line) const override;
    const Consumption& rule() const { return c_; }

private:
    Consumption c_;
};

// The text of a line's remark that switches its formula consumption off.
QString assemblyRemark();   // "组合件"

} // namespace production
