/*
 * Holds the single process-wide announcer that document services signal after a commit and open
 * windows listen to.
 */
#include "documents/engine/DocumentEvents.h"

namespace documents {

DocumentEvents& DocumentEvents::instance() {
    static DocumentEvents events;
    return events;
}

void DocumentEvents::notify(const QString& headerTable, const QString& key) { emit changed(headerTable, key); }

} // namespace documents
