#pragma once

#include <string>

#include "harness/ui_driver.h"

namespace harness {

/// Writes the dialog on top, with the pop-up beside it if there is one, as a BMP file. Needs a display.
void SavePicture(UiDriver& ui, const std::wstring& path);
/// Writes what the screen shows where a window of any program is, as a BMP file. Needs a display.
void SaveScreenPicture(HWND window, const std::wstring& path);

}  // namespace harness
