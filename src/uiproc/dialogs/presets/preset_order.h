// The user's order of the presets and which of them are hidden: kept per user and driver in the registry, and
// reconciled with the model's presets whenever a list of them is shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "uicore/nodes/node_key.h"
#include "uiproc/framework/context/preset_entry.h"

namespace UICore {
class CUICore;
}
namespace UIRes {
class IUIResource;
}

namespace UIProc {

class CUIProcManagerCommon;

/// The registry value under the driver's key of the current user.
inline constexpr wchar_t kPresetOrderValue[] = L"PresetOrder";

/// The entry of preset `id` as the model has it now, hidden or not as the caller says.
PresetEntry MakePresetEntry(const UICore::CUICore& model, const CUIProcManagerCommon& manager,
                            UIRes::IUIResource* resource, UICore::Eid id, bool hidden);

/// The stored order, one entry per word; nothing when the value is missing or unreadable. Each entry is made as
/// `MakePresetEntry` makes it, so that the next merge finds it current and keeps it hidden.
std::vector<PresetEntry> LoadPresetOrder(std::wstring_view driverName, const UICore::CUICore& model,
                                         const CUIProcManagerCommon& manager, UIRes::IUIResource* resource);
/// Writes one 16-bit word per entry: the id, with bit 15 for a hidden one. False when the key cannot be written.
bool SavePresetOrder(std::wstring_view driverName, std::span<const PresetEntry> entries);

struct MergeResult {
    std::vector<UICore::Eid> shown;  ///< in the entries' order
    bool changed = false;            ///< entries were added or replaced; deletions alone do not count
};

/// Reconciles the entries with the model's presets, given as fresh entries in model order: a stale entry is replaced
/// in place (and so shown again), a new preset appended, a vanished one deleted. `showAll` also shows hidden ones.
MergeResult MergePresetList(std::vector<PresetEntry>& entries, std::span<const PresetEntry> fresh, bool showAll);

/// The position in `entries` of the `visibleIndex`-th entry that is not hidden; -1 when there is none.
int MapVisibleIndex(std::span<const PresetEntry> entries, int visibleIndex);

}  // namespace UIProc
