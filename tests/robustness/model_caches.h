// The binary copies that the driver keeps of a printer's model, for the tests that start from a cold cache.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace robustness {

/// The model's cache and the style template's, as the driver finds them; none for a printer without model files.
std::vector<std::wstring> ModelCaches(HANDLE printer);

}  // namespace robustness
