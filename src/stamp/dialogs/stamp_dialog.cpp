/*
 * Answers what the stamp dialog and its controls ask about the stamp at hand: which functions
 * carry its values, whether it may be edited, and whether its input is acceptable. The family
 * given at construction picks the item table, the message table and the stamp manager, so the same
 * code serves both families. Values are read from the dialog's model at the time of the call,
 * while layout questions go to the family's manager. Validation joins the two: it reads type and
 * text from the model, tests a picture on disk, and writes the picture path to the manager.
 */
#include "stamp/dialogs/stamp_dialog.h"

#include "datamgr/ui_info.h"
#include "platform/handles.h"
#include "stamp/drawing/stamp_picture.h"
#include "stamp/stamp_functions.h"
#include "stamp/stamp_manager.h"
#include "stamp/stamp_record.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {
namespace {

using Stamp::Item;

/// The items that the dialog reads of a family, taken from the functions that carry them; the range and the locks
/// are the dialog's own.
constexpr StampItems ItemsOf(Stamp::Family family, UICore::Fid first, UICore::Fid last, UICore::Fid lock,
                             UICore::Fid lockedStamp) {
    // The enum's value is the index, so the rows of kStampFamilies must stand in the order of
    // Stamp::Family.
    const ConvDev::StampFamilyInfo& info = ConvDev::kStampFamilies[static_cast<size_t>(family)];
    return {
        .stamp = FidOfItem(info, Item::kNumber),
        .shortText = FidOfItem(info, Item::kText),
        .longText = FidOfItem(info, Item::kPicturePath),
        .type = FidOfItem(info, Item::kType),
        .position = FidOfItem(info, Item::kPositionPreset),
        .color = FidOfItem(info, Item::kColor),
        .styles = {FidOfItem(info, Item::kBold), FidOfItem(info, Item::kItalic), FidOfItem(info, Item::kUnderline),
                   FidOfItem(info, Item::kCircle), FidOfItem(info, Item::kFrame)},
        .first = first,
        .last = last,
        .lock = lock,
        .lockedStamp = lockedStamp,
    };
}

constexpr StampItems kItemsA =
    ItemsOf(Stamp::Family::kA, fid_range::kFirstStamp, fid_range::kLastStamp, fid::kStampLock, fid::kLockedStamp);
constexpr StampItems kItemsB = ItemsOf(Stamp::Family::kB, fid_range::kFirstCopyGuard, fid_range::kLastCopyGuard,
                                       fid::kCopyGuardLock, fid::kLockedCopyGuard);

// Family B has one message for every fault of a picture file.
constexpr StampMessages kMessagesA = {27, 28, 11, 12, 13, 9, 51, 8, 10};
// Both message sets are filled by position, so their order must follow the members of
// StampMessages.
constexpr StampMessages kMessagesB = {93, 94, 129, 129, 129, 91, 95, 90, 92};

/// The largest picture file that a stamp takes.
constexpr LONGLONG kMaxPictureBytes = 0xF00000;

enum class PictureFault { kNone, kCannotOpen, kTooLarge, kNotPicture };

// Tests run from cheap to costly and the first failure decides, so a file over the limit is never
// loaded as a picture.
PictureFault CheckPictureFile(const std::wstring& path) {
    LARGE_INTEGER size{};
    {
        // The inner block closes this handle before StampPicture gets the path.
        const UniqueHandle file = Stamp::OpenPictureFile(path);
        if (!file || !GetFileSizeEx(file.get(), &size)) return PictureFault::kCannotOpen;
    }
    // The limit itself passes: 15,728,640 bytes are accepted, one byte more is too large.
    if (size.QuadPart > kMaxPictureBytes) return PictureFault::kTooLarge;
    // A picture that the stamp could not draw is none: the same loader, after the same checks of the file.
    return Stamp::StampPicture(path) ? PictureFault::kNone : PictureFault::kNotPicture;
}

}  // namespace

const StampItems& GetStampItems(Stamp::Family family) {
    return family == Stamp::Family::kB ? kItemsB : kItemsA;
}

const StampMessages& GetStampMessages(Stamp::Family family) {
    return family == Stamp::Family::kB ? kMessagesB : kMessagesA;
}

// The text that the type uses comes first, the idle one second. A missing type compares unequal to
// kPicture and so gets the short text first.
TypeTexts TextsOfType(const StampItems& items, std::optional<UICore::Eid> type) {
    if (type == stamp_type::kPicture) return {items.longText, items.shortText};
    return {items.shortText, items.longText};
}

CDialogStamp* AsDialogStamp(CDialogCommon* dialog) {
    return dynamic_cast<CDialogStamp*>(dialog);
}

CDialogStamp::CDialogStamp(const DialogRequest& request, Stamp::Family family)
    : CDialogCommon(request), family_(family), adminMode_(request.opener && request.fromDeviceSheet) {}

Stamp::CStampManager* CDialogStamp::GetStampManager() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!hub) return nullptr;
    return family_ == Stamp::Family::kB ? hub->GetStampManagerB() : hub->GetStampManagerA();
}

UICore::Eid CDialogStamp::GetSelectedStampId() {
    const auto* model = Model();
    return model ? model->GetCurrentElement(Items().stamp).value_or(stamp_number::kCustom) : stamp_number::kCustom;
}

// Either lock set to 1 is enough; a missing value or a missing model counts as unlocked.
bool CDialogStamp::IsStampAdminLockOn() {
    const auto* model = Model();
    if (!model) return false;
    return model->GetCurrentElement(Items().lock) == 1u || model->GetCurrentElement(fid::kSettingsLock) == 1u;
}

// Ids below kFirstUserStamp pass at once. From there on, a stamp with the admin lock attribute
// needs the administrator value to be nonzero, and admin mode accepts no other stamps. A stamp
// without the attribute is thus editable outside admin mode but not in it.
bool CDialogStamp::IsSelectedStampEditable() {
    const auto* model = Model();
    if (!model) return false;
    const UICore::Eid selected = GetSelectedStampId();
    if (selected < kFirstUserStamp) return true;
    const bool adminStamp = model->ElementAttribute(Items().stamp, selected, UICore::Attr::kAdminlock).value_or(0) > 0;
    if (adminStamp && model->GetCurrentElement(fid::kAdministrator).value_or(0) == 0) return false;
    return !IsAdminMode() || adminStamp;
}

WORD CDialogStamp::MultiLineTextEditId() const {
    const auto* manager = Manager();
    const StampIds* ids = manager ? manager->GetStampIds() : nullptr;
    return ids ? ids->multiLineTextEdit[static_cast<size_t>(family_)] : 0;
}

// Placement counts only for a text stamp; a picture gives false whatever placement is stored.
bool CDialogStamp::IsPatternLayout() {
    const Stamp::CStampManager* manager = GetStampManager();
    if (!manager || !manager->IsTextStamp()) return false;
    const int placement = manager->GetInteger(Stamp::Item::kPlacement);
    return placement == Stamp::placement::kRows || placement == Stamp::placement::kTiles;
}

// Without UI information the state falls back to kNotListed, which gives false even for an
// administrator.
bool CDialogStamp::KeepsAdministratorCopy(bool administrator) const {
    const DataMgr::CUIInfoInk* information = Hub() ? Hub()->GetUIInfo() : nullptr;
    const auto shared =
        information ? information->GetFunctionUIState(fid::kAdminElements) : DataMgr::UIState::kNotListed;
    return administrator && shared != DataMgr::UIState::kNotListed && shared != DataMgr::UIState::kHidden;
}

// With check.path set, a candidate file is judged, and the name and text tests and the write to
// the manager are skipped. Without it, the model's own values are judged. The first fault found
// keeps its message, and false means not acceptable.
bool CDialogStamp::ValidateStampInput(const StampValidation& check, CComCtrl* control) {
    auto* model = Model();
    if (!model) return false;
    const StampItems& items = Items();
    const StampMessages& messages = Messages();
    const bool hasPath = check.path && !check.path->empty();
    std::optional<uint32_t> message;
    bool nameMissing = false;

    if (check.nameCheck && !check.path && GetUserStampName().empty()) {
        message = messages.nameMissing;
        nameMissing = true;
    }
    const auto type = model->GetCurrentElement(items.type);
    if (!type) return false;
    // No message can be pending here, since the name test above runs only with nameCheck.
    if (!check.nameCheck && *type == stamp_type::kBuiltInText) return true;

    const UICore::Fid textFid = TextsOfType(items, type).used;
    std::wstring text = textFid ? model->StringValue(textFid).value_or(L"") : L"";
    if (text.size() > Stamp::kPathBound) text.resize(Stamp::kPathBound);
    bool textMissing = false;
    if (!check.path && text.empty()) {
        textMissing = true;
        if (!message) message = messages.textMissing;
    }

    // A silent check of a picture stamp takes any non-empty path without opening the file; a
    // candidate path is opened whatever the type or showMessages.
    const bool checkPicture = (*type == stamp_type::kPicture && !message && check.showMessages) || hasPath;
    if (checkPicture && !message) {
        switch (CheckPictureFile(hasPath ? *check.path : text)) {
            case PictureFault::kCannotOpen: message = messages.cannotOpen; break;
            case PictureFault::kTooLarge: message = messages.tooLarge; break;
            case PictureFault::kNotPicture: message = messages.notPicture; break;
            case PictureFault::kNone: break;
        }
    }
    // This comes before the verdict, so the manager receives the path, cut to kPathBound, even
    // when a fault was found.
    if (*type == stamp_type::kPicture && !check.path) {
        if (Stamp::CStampManager* manager = GetStampManager()) manager->SetValue(text, Stamp::Item::kPicturePath);
    }

    if (!message) return true;
    // Nothing typed at all is no mistake to point out: the editor then closes without a stamp.
    if (nameMissing && textMissing) return false;
    if (check.showMessages && control) control->ShowControlMessage(*message);
    return false;
}

}  // namespace UIProc
