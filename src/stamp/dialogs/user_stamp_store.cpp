#include "stamp/dialogs/user_stamp_store.h"

#include <algorithm>

#include "stamp/dialogs/stamp_dialog.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace UIProc {
namespace {

bool IsLockFunction(UICore::Fid fid) {
    return fid == fid::kStampLock || fid == fid::kLockedStamp || fid == fid::kCopyGuardLock ||
           fid == fid::kLockedCopyGuard;
}

/// Empties the text that the type does not use for as long as it lives.
class UnusedTextEmptied {
public:
    UnusedTextEmptied(UICore::CUICore& model, const StampItems& items) : model_(model) {
        fid_ = TextsOfType(items, model.GetCurrentElement(items.type)).unused;
        if (!fid_ || !model.HasFunction(fid_)) return;
        kept_ = model.StringValue(fid_);
        if (kept_ && !kept_->empty()) model.SetStringValue(fid_, L"", {.force = true});
    }
    ~UnusedTextEmptied() {
        if (kept_ && !kept_->empty()) model_.SetStringValue(fid_, *kept_, {.force = true});
    }
    UnusedTextEmptied(const UnusedTextEmptied&) = delete;
    UnusedTextEmptied& operator=(const UnusedTextEmptied&) = delete;

private:
    UICore::CUICore& model_;
    UICore::Fid fid_ = 0;
    std::optional<std::wstring> kept_;
};

}  // namespace

std::vector<UICore::Fid> StoredStampFunctions(const UICore::CUICore& model, Stamp::Family family, bool withColor) {
    const StampItems& items = GetStampItems(family);
    std::vector<UICore::Fid> fids;
    for (UICore::Fid fid = items.first; fid <= items.last; ++fid) {
        if (fid == items.stamp || IsLockFunction(fid) || !model.HasFunction(fid)) continue;
        if (fid == items.color && !withColor) continue;
        fids.push_back(fid);
    }
    return fids;
}

std::vector<UICore::Eid> PresetsNamingStamp(const UICore::CUICore& model, UICore::Fid stampFid, UICore::Eid stamp) {
    std::vector<UICore::Eid> presets;
    for (const UICore::Eid preset : model.ElementIds(fid::kPreset, UICore::EnumMode::kUserDefined)) {
        const auto entries = model.GetRecommendKeys(UICore::MakeElementKey(fid::kPreset, preset)).AsOptional();
        if (!entries) continue;
        const bool names = std::ranges::any_of(
            *entries, [&](const auto& entry) { return entry.GetFid() == stampFid && entry.GetEid() == stamp; });
        if (names) presets.push_back(preset);
    }
    return presets;
}

bool RewritePresets(UICore::CUICore& model, Stamp::Family family, const std::vector<UICore::Eid>& presets,
                    bool onlyStampFunction, bool withColor) {
    if (presets.empty()) return true;
    const StampItems& items = GetStampItems(family);
    std::vector<UICore::Fid> fids{items.stamp};
    std::optional<UnusedTextEmptied> unused;
    if (!onlyStampFunction) {
        unused.emplace(model, items);
        const auto rest = StoredStampFunctions(model, family, withColor);
        fids.insert(fids.end(), rest.begin(), rest.end());
    }
    for (const UICore::Eid preset : presets) {
        if (FAILED(model.SetElementRecommends(UICore::MakeElementKey(fid::kPreset, preset), fids, true))) return false;
    }
    unused.reset();
    return SUCCEEDED(model.SaveUserElements(fid::kPreset));
}

bool StoresStampColor(const UICore::CUICore& model) {
    return model.GetCurrentElement(fid::kOutputColor) != output_color::kMonochrome;
}

bool RewriteUserStamp(UICore::CUICore& model, Stamp::Family family, UICore::Eid stamp,
                      const StampStoreOptions& options) {
    const StampItems& items = GetStampItems(family);
    // That black is not the stamp's colour, nor its presets'.
    const bool withColor = !options.dropColorInMonochrome || StoresStampColor(model);
    const auto fids = StoredStampFunctions(model, family, withColor);
    {
        const UnusedTextEmptied unused(model, items);
        if (FAILED(model.SetElementRecommends(UICore::MakeElementKey(items.stamp, stamp), fids))) return false;
    }
    if (FAILED(model.SaveUserElements(items.stamp, options.alsoAdministrator))) return false;
    return RewritePresets(model, family, PresetsNamingStamp(model, items.stamp, stamp), false, withColor);
}

}  // namespace UIProc
