// A DEVMODE written out for a diagnostic dump.
#pragma once

#include <string>

#include "platform/bytes.h"

namespace ConvDev {

enum class DumpDirection { kIn, kOut };
/// The DEVMODE as lines of hexadecimal bytes, without its credentials, or one line that says why not.
std::string DumpDevmode(ByteView devmode, DumpDirection direction);

}  // namespace ConvDev
