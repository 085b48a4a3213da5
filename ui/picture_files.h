#pragma once

#include <string>

namespace volpara {

// The resource file of picture `id` ("map1.png", "anim15.png", ...), named without a directory;
// empty for an id no picture has. Every front-end finds the game's pictures by these names.
std::string pictureFileName(int id);

}  // namespace volpara
