#include "uiproc/dialogs/maintenance/paper_source_refusal.h"

#include <kxui/resource_ids.h>

#include "uicore/ids.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

bool CPaperSourceComboInk::IsSourceFixed() const {
    return Manager() && Manager()->GetValue(fid::kCardMode) == card_mode::kFixedSource;
}

bool CPaperSourceComboInk::OnInitDialog() {
    if (IsSourceFixed()) {
        ResetContent();
        SetCurSel(AddString(ResourceString(IDS_FIXED_PAPER_SOURCE)));
    }
    return CPaperSourceCombo::OnInitDialog();
}

void CPaperSourceComboInk::Refresh() {
    if (!IsSourceFixed()) CPaperSourceCombo::Refresh();
}

bool CPaperSourceComboInk::OnSelChange() {
    if (!Manager() || !Model() || IsSourceFixed()) return false;
    refused_ = 1;
    const uint32_t source = GetControlValue();
    const uint32_t media = Manager()->GetValue(fid::kMediaType);
    const auto flagOf = [this](UICore::Fid fid, UICore::Eid eid) {
        return static_cast<uint32_t>(Model()->ElementAttribute(fid, eid, UICore::Attr::kFlag).value_or(0));
    };
    constexpr uint32_t kRefuses = paper_source_flag::kRefusesSpecialMedia;
    if ((flagOf(GetItemId(), source) & kRefuses) && (flagOf(fid::kMediaType, media) & kRefuses)) {
        const auto own =
            messageFromMedia_ ? Model()->ElementAttribute(fid::kMediaType, media, UICore::Attr::kMid) : std::nullopt;
        ShowControlMessage(own && *own > 0 ? static_cast<uint32_t>(*own) : device_message::kPaperSourceRefused);
        RefreshDialog();
        return true;
    }
    refused_ = 0;
    return CPaperSourceCombo::OnSelChange();
}

}  // namespace UIProc
