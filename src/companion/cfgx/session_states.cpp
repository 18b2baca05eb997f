// The states of functions, elements and controls that a session edits, in the callers' numbers.
#include "companion/cfgx/editing_session.h"

#include "kxui/cfgx.h"

namespace CFGXAPI {

// Translates states between the callers' numbers and ItemState, and reads or sets them on
// controls, functions and elements in documents_. Setters translate the number first, so an
// unknown state answers KX_CFGX_BAD_ARGUMENT before anything is edited. Setting functions by way
// of controls follows each control to its target and on into the dialogs it opens.
std::optional<ItemState> FromCallerState(int state) {
    switch (state) {
        case KX_CFGX_AVAILABLE: return ItemState::kAvailable;
        case KX_CFGX_DISABLED: return ItemState::kDisabled;
        case KX_CFGX_HIDDEN: return ItemState::kHidden;
        default: return std::nullopt;
    }
}

int ToCallerState(ItemState state) {
    switch (state) {
        case ItemState::kAvailable: return KX_CFGX_AVAILABLE;
        case ItemState::kDisabled: return KX_CFGX_DISABLED;
        case ItemState::kHidden: return KX_CFGX_HIDDEN;
    }
    // Reached only by a value outside the three enumerators.
    return KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::GetControlState(int dialog, int control) {
    const auto state = documents_->GetControlState(dialog, control);
    return state ? ToCallerState(*state) : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::SetControlStateOnly(int dialog, int control, int state) {
    if (dialog < 1 || control < 0) return KX_CFGX_BAD_ARGUMENT;
    // Control 0 can be made available or hidden, but not disabled.
    if (control == 0 && state == KX_CFGX_DISABLED) return KX_CFGX_CANNOT_DISABLE;
    const auto editorState = FromCallerState(state);
    if (!editorState) return KX_CFGX_BAD_ARGUMENT;
    return documents_->SetControlState(dialog, control, *editorState) ? KX_CFGX_OK : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::SetFunctionStateOfControls(int dialog, int control, int state) {
    if (dialog < 1 || control < 0) return KX_CFGX_BAD_ARGUMENT;
    const auto editorState = FromCallerState(state);
    if (!editorState) return KX_CFGX_BAD_ARGUMENT;
    // One set serves the whole walk, which is what ends it when dialogs open each other.
    std::set<int> visited;
    return SetFunctionStateOfDialog(dialog, control, *editorState, visited);
}

// Control 0 stands for all controls of the dialog. If dialog 1 opens 2 and 2 opens 1, the second
// visit to 1 answers KX_CFGX_OK at once. A start at a single control does not mark its dialog, so
// a later link back may still walk that dialog whole.
int CConfigCustomAPICommon::SetFunctionStateOfDialog(int dialog, int control, ItemState state, std::set<int>& visited) {
    // Dialogs may open each other; each is walked once.
    if (control == 0 && !visited.insert(dialog).second) return KX_CFGX_OK;
    std::vector<int32_t> controls{control};
    if (control == 0) {
        const auto all = documents_->GetControls(dialog);
        if (!all) return KX_CFGX_FAILED;
        controls = *all;
    }
    for (const int32_t id : controls) {
        const auto target = documents_->GetControlTarget(dialog, id);
        if (!target) return KX_CFGX_FAILED;
        // A target with an element sets that element, one without sets the function itself, and a
        // control without a function is no error.
        if (target->fid) {
            const int32_t selector = target->eid ? static_cast<int32_t>(*target->eid) : kFunctionNode;
            if (!documents_->SetFunctionState(*target->fid, selector, state)) return KX_CFGX_FAILED;
        }
        if (target->opensDialog && *target->opensDialog > 0) {
            // The first failure ends the walk; states set up to then stay set.
            const int result = SetFunctionStateOfDialog(*target->opensDialog, 0, state, visited);
            if (result != KX_CFGX_OK) return result;
        }
    }
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::GetFunctionStatus(int fid, int selector) {
    if (const int checked = CheckFunction(fid)) return checked;
    const auto state = documents_->GetFunctionState(static_cast<Fid>(fid), selector);
    return state ? ToCallerState(*state) : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::SetFunctionStatus(int fid, int selector, int state) {
    if (const int checked = CheckFunction(fid)) return checked;
    const auto editorState = FromCallerState(state);
    if (!editorState) return KX_CFGX_BAD_ARGUMENT;
    return Changed(documents_->SetFunctionState(static_cast<Fid>(fid), selector, *editorState));
}

}  // namespace CFGXAPI
