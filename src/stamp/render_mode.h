#pragma once

namespace Stamp {

enum class RenderMode {
    kFullPage,  ///< a blank stamp gives a white bitmap
    kPrint,     ///< a blank stamp gives no bitmap
};

}  // namespace Stamp
