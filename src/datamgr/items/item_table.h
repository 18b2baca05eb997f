// Where each setting lies in the DEVMODE's private part. Nothing here knows the settings model or the public fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datamgr/devmode/layout.h"

namespace ConvDev {

/// Does nothing for an item that has no number field.
void EncodeItem(DriverDevmode& devmode, uint32_t item, int32_t value);
/// Nothing for an item that has no number field.
std::optional<int32_t> DecodeItem(const DriverDevmode& devmode, uint32_t item);

/// The pages-per-sheet element that the renderer's code in the private part stands for; one page for any other code.
uint32_t PagesPerSheetOfCode(uint16_t code);

bool IsTextItem(uint32_t item);
/// These two take a text item. The text is cut to its field, and nothing of an earlier one remains behind it.
void EncodeTextItem(DriverDevmode& devmode, uint32_t item, std::wstring_view text);
std::wstring DecodeTextItem(const DriverDevmode& devmode, uint32_t item);

}  // namespace ConvDev
