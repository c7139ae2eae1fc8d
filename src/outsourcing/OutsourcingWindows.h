#pragma once
// The windows of outsourced processing that the main window's openers show: the lists of
// issues, receipts and scraps (their entry forms and posted viewers open from them) and the
// processor stock list. Their prints are those of the production floor and of purchasing,
// which register their layouts themselves.
namespace outsourcing {

void registerOutsourcingWindows();

} // namespace outsourcing
