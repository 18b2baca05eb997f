// The prohibition rules and recommendations that a session edits.
#include "companion/cfgx/editing_session.h"

#include "kxui/cfgx.h"
#include "uicore/ids.h"

namespace CFGXAPI {

// Passes edits of prohibition rules and recommendations to the shared documents_ and turns each
// outcome into the caller's code. Only an edit that took place reports Changed(true); one that
// found nothing to do answers KX_CFGX_NOTHING_TO_DO and leaves Changed uncalled. The tests of a
// prohibition are taken as given, so callers fold duplicates beforehand, as the exports do.
int CConfigCustomAPICommon::AddProhibit(std::span<const SDeltaProhibitTest> tests, DWORD messageId) {
    switch (documents_->AddProhibit(tests, messageId, prohibit_flag::kForcible)) {
        case EditResult::kDone: return Changed(true);
        case EditResult::kNothingToDo: return KX_CFGX_NOTHING_TO_DO;
        default: return KX_CFGX_FAILED;
    }
}

int CConfigCustomAPICommon::DeleteProhibit(std::span<const SDeltaProhibitTest> tests) {
    switch (documents_->DeleteProhibit(tests)) {
        case EditResult::kDone: return Changed(true);
        case EditResult::kNothingToDo: return KX_CFGX_NOTHING_TO_DO;
        default: return KX_CFGX_FAILED;
    }
}

int CConfigCustomAPICommon::AddRecommend(int fid, int eid, std::span<const Recommendation> entries,
                                         std::span<const SDeltaProhibitTest> condition) {
    // A nonzero answer is the error code itself and goes back unchanged, before the number is cast
    // to Fid.
    if (const int checked = CheckFunction(fid)) return checked;
    return Changed(documents_->AddRecommend(static_cast<Fid>(fid), static_cast<Eid>(eid), entries, condition));
}

int CConfigCustomAPICommon::DeleteRecommend(int fid, int eid) {
    if (const int checked = CheckFunction(fid)) return checked;
    switch (documents_->DeleteRecommends(static_cast<Fid>(fid), static_cast<Eid>(eid))) {
        case EditResult::kDone: return Changed(true);
        case EditResult::kNothingToDo: return KX_CFGX_NOTHING_TO_DO;
        default: return KX_CFGX_FAILED;
    }
}

}  // namespace CFGXAPI
