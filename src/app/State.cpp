/*
 * Holds the single MainState of the run, created on the first call to state().
 */
#include "app/State.h"

namespace app {

MainState& state() {
    static MainState s;
    return s;
}

} // namespace app
