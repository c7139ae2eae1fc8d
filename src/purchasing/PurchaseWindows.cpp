#include "purchasing/PurchaseWindows.h"

#include "documents/DocumentList.h"
#include "purchasing/PurchaseFamilies.h"

namespace purchasing {

void registerPurchaseWindows() {
    for (const documents::Family* f : {&orders(), &receipts(), &returns()}) documents::registerFamilyWindows(*f);
}

} // namespace purchasing
