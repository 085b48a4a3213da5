#include "simulation/no_window.h"

namespace volpara {

GameHooks& noWindow() {
    // It keeps nothing, so every game without a window may share it.
    static NoWindow none;
    return none;
}

}  // namespace volpara
