#pragma once
// The sales families on the document frame. Their lists and posted viewers are members of one
// design (the member table below: the list, entry form and viewer of each family with their
// captions, and what each member's list and print differ in); each family's description adds
// its items, refresh, effects and grid:
//   - sale (销售单, "01", outlist/outdetail): products out of stock (the post asks when a line's
//     quantity exceeds the stock), the customer's balance and month and year figures up, the
//     money received into the cash/bank account of the header, the shipped quantity of the
//     production order of each line up;
//   - sales return (销售退货单, "05", outbacklist/outbackdetail): the inverse on stock, goods
//     amount and production orders; the money received still goes into the account; its
//     reversal refuses when a product's stock is below the line's quantity;
//   - samples (送样单, "29", out_slist/out_sdetail): products sent as priced samples, a sale
//     without cartons and without production orders; the price is what an operator without
//     permit7 may not change;
//   - replacement parts (客户补配件单, "14", out_blist/out_bdetail): materials sent to the
//     customer, charged like a sale, out of material stock by the weight model; the warehouse is
//     the last line's material's, every line's material warehouse needs the operator's right;
//     the header's issue status (领料状态) goes into every line's djh at the post; printed on the
//     purchase document layouts.
// Numbers come from the counters "outlist", "outbacklist" and "out_slist" with "C" in their
// fifth place, and from "out_blist" without a letter; sale and return lines are cartons times
// pieces per carton, priced, with the customer's running balance. A sale or return line quotes
// the production order it ships against in djh, typed into 生产单号 (one order) or 订货单号
// (every production order of a customer order).
#include "documents/engine/DocumentService.h"
#include "documents/engine/Family.h"

#include <QVector>

namespace sales {

// How a family's lines take production orders through 生产单号 and 订货单号.
enum class OrderLines {
    None,        // the family has no such boxes
    Unshipped,   // the ordered quantity less what was shipped (sales)
    Shipped,     // the quantity shipped (returns)
};

// A row of the member table of the sales lists and viewers.
struct Member {
    documents::FamilyNames names;
    int caller;                 // caller code of the family's pickers
    const char* orderTitle;     // the list's hidden first column (djh); null: the list has none
    OrderLines orderLines = OrderLines::None;
    const char* noOrderText = "";   // 订货单号 naming a customer order without production orders
};

const QVector<Member>& members();
// The member of a family (by its header table); null for a family of another subsystem.
const Member* memberOf(const documents::Family& family);

const documents::Family& shipments();   // sales: outlist / outdetail
const documents::Family& returns();   // outbacklist / outbackdetail
const documents::Family& samples();   // out_slist / out_sdetail
const documents::Family& replacementParts();   // out_blist / out_bdetail

// The four families in the order of the member table.
QVector<const documents::Family*> families();

// The production order typed into 生产单号 (padded with "0" to 10 characters) into line lineNo
// of the document: its number in djh, its product, pieces per carton, prices and the quantity
// of the family's rule with the cartons that make it. Refused without the right to change
// lines and for a number that names no production order ("查无此生产单号！").
void enterProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                          const QString& typed);
// Every production order of the customer order typed into 订货单号 the same way: the first
// into line lineNo, each further one into a new line. Returns how many lines were filled.
int enterCustomerOrder(documents::DocumentService& service, const QString& key, const QString& lineNo, const QString& typed);

} // namespace sales
