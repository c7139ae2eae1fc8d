#pragma once
// Printing one document of a family: its lines (without the carried-forward line where the
// family says so) into the layout the accounting switch chooses, prepared once for the page
// count ("共  n 页"), with the title, partner caption and operator name set at run time and
// the money fields unbound where the family's print settings say, shown in the print
// preview "Tuvaro打印预览". The layouts are registered by the module that builds them.
#include "documents/engine/Family.h"
#include "documents/engine/Operator.h"
#include "kit/report/Layout.h"

#include <functional>
#include <memory>

class QWidget;

namespace app {
class Tfrdm;
}
namespace kit::report {
class Report;
}

namespace documents {

using LayoutFactory = std::function<kit::report::Layout()>;
void registerLayout(const QString& name, LayoutFactory factory);
bool hasLayout(const QString& name);

// The layout a family prints with (priced with accounting on, else its quantity-only twin).
QString printLayoutName(const Family& family, bool accounting);

// The report of a document, prepared and labelled, over the data module's line dataset (left
// on the printed lines) and a header dataset of its own. reportPageCount is set.
std::unique_ptr<kit::report::Report> documentReport(app::Tfrdm& dm, const Family& family, const QString& key,
                                                   const Operator& op);

// documentReport shown in the preview; afterwards the line dataset holds every line again.
void printDocument(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op, QWidget* parent);

} // namespace documents
