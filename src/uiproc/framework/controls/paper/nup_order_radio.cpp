/*
 * Chooses a button's picture when the dialog opens and disables the page orders that do not suit
 * the sheet whenever its state is evaluated.
 */
#include "uiproc/framework/controls/paper/nup_order_radio.h"

#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

bool CNupOrderPushLikeRadio::OnInitDialog() {
    if (Manager() && Model() && Info()) {
        // The page is wide when portrait-shaped paper is printed in landscape, or landscape-shaped
        // paper in portrait.
        const uint32_t turned = Model()->IsPaperPortraitShaped() ? orientation::kLandscape : orientation::kPortrait;
        const bool landscape = Manager()->GetValue(fid::kOrientation) == turned;
        const auto iconId = landscape ? Info()->GetImageIdLandscape() : Info()->GetImageIdPortrait();
        if (iconId.value_or(0) != 0) LoadButtonIcon(static_cast<WORD>(*iconId));
    }
    return CPushLikeRadio::OnInitDialog();
}

ControlState CNupOrderPushLikeRadio::FilterState(ControlState state) {
    // Only narrows a normal state, so a button already hidden or disabled stays so.
    if (!Manager() || !Model() || state != ControlState::kNormal) return state;
    const NupOrderIds& ids = Manager()->GetNupOrderIds();
    const WORD id = GetCtrlId();
    const bool sideBySide = Model()->IsPaperShapeMatchingOrientation();
    const bool unfit = sideBySide ? id == ids.topToBottom : id == ids.leftToRight || id == ids.rightToLeft;
    return unfit ? ControlState::kDisabled : state;
}

}  // namespace UIProc
