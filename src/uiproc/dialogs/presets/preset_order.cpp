#include "uiproc/dialogs/presets/preset_order.h"

#include <algorithm>

#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uicore/ui_core.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/resources/ui_resource.h"

namespace UIProc {
namespace {

constexpr uint16_t kHiddenBit = 0x8000;
constexpr uint16_t kIdBits = 0x7FFF;

}  // namespace

PresetEntry MakePresetEntry(const UICore::CUICore& model, const CUIProcManagerCommon& manager,
                            UIRes::IUIResource* resource, UICore::Eid id, bool hidden) {
    using UICore::Attr;
    const auto key = UICore::MakeElementKey(fid::kPreset, id);
    PresetEntry entry{.id = id, .hidden = hidden};
    entry.userDefined = model.IsUserDefinedElement(key);
    if (entry.userDefined) {
        entry.date = model.GetElementStringValue(key, UICore::Tag::kDate).AsOptional().value_or(L"");
        if (entry.date.size() >= kNameCapacity) entry.date.resize(kNameCapacity - 1);
    } else {
        entry.rscid = static_cast<uint32_t>(model.GetNodeAttribute(key, Attr::kRscid).AsOptional().value_or(0));
    }
    if (resource) entry.name = resource->GetElementName(fid::kPreset, id).value_or(L"");
    entry.displayText = manager.GetNodeDisplayText(key).value_or(L"");
    return entry;
}

std::vector<PresetEntry> LoadPresetOrder(std::wstring_view driverName, const UICore::CUICore& model,
                                         const CUIProcManagerCommon& manager, UIRes::IUIResource* resource) {
    CKXRegCtrl key;
    if (!key.Open(HKEY_CURRENT_USER, DriverKeyPath(driverName))) return {};
    const auto value = key.QueryValue(kPresetOrderValue);
    if (!value) return {};
    // The count is the length's low 16 bits halved, as the value has always been read.
    const size_t count = std::min<size_t>((value->data.size() & 0xFFFF) / 2, value->data.size() / 2);
    std::vector<PresetEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t word = static_cast<uint16_t>(value->data[2 * i] | (value->data[2 * i + 1] << 8));
        entries.push_back(MakePresetEntry(model, manager, resource, word & kIdBits, (word & kHiddenBit) != 0));
    }
    return entries;
}

bool SavePresetOrder(std::wstring_view driverName, std::span<const PresetEntry> entries) {
    Bytes data;
    data.reserve(entries.size() * 2);
    for (const PresetEntry& entry : entries) {
        const uint16_t word = static_cast<uint16_t>((entry.id & kIdBits) | (entry.hidden ? kHiddenBit : 0));
        data.push_back(static_cast<uint8_t>(word & 0xFF));
        data.push_back(static_cast<uint8_t>(word >> 8));
    }
    CKXRegCtrl key;
    return key.Create(HKEY_CURRENT_USER, DriverKeyPath(driverName)) && key.SetBinary(kPresetOrderValue, data);
}

MergeResult MergePresetList(std::vector<PresetEntry>& entries, std::span<const PresetEntry> fresh, bool showAll) {
    MergeResult result;
    if (entries.empty()) {
        entries.assign(fresh.begin(), fresh.end());
        for (PresetEntry& entry : entries) entry.hidden = false;
        result.changed = !fresh.empty();
    } else {
        for (const PresetEntry& now : fresh) {
            const auto found = std::ranges::find(entries, now.id, &PresetEntry::id);
            if (found == entries.end()) {
                entries.push_back(now);
                entries.back().hidden = false;
                result.changed = true;
                continue;
            }
            const bool current = now.userDefined ? found->date == now.date : found->rscid == now.rscid;
            if (current && found->userDefined == now.userDefined) continue;
            *found = now;
            found->hidden = false;
            result.changed = true;
        }
    }
    std::erase_if(entries, [&](const PresetEntry& entry) {
        return std::ranges::find(fresh, entry.id, &PresetEntry::id) == fresh.end();
    });
    for (const PresetEntry& entry : entries) {
        if (showAll || !entry.hidden) result.shown.push_back(entry.id);
    }
    return result;
}

int MapVisibleIndex(std::span<const PresetEntry> entries, int visibleIndex) {
    int seen = 0;
    for (int i = 0; i < std::ssize(entries); ++i) {
        if (entries[i].hidden) continue;
        if (seen++ == visibleIndex) return i;
    }
    return -1;
}

}  // namespace UIProc
