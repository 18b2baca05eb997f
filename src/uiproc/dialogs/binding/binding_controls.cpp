/*
 * Drives the controls for the bound edge, its margins, booklets and the binding method. The edge
 * labels and the icon depend on the effective page shape, which combines paper, orientation and
 * pages per sheet. A margin control loads its value and range from the model once, then edits its
 * own copy in two units; storing changes that copy and OnApply writes it to the model. In a
 * coupled booklet a stored margin is also pushed into its partner control, and storing the booklet
 * check box puts the default margins into both controls.
 */
#include "uiproc/dialogs/binding/binding_controls.h"

#include <algorithm>

#include "platform/units.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

using UICore::Fid;

namespace {

constexpr uint32_t kTwoPagesPerSheet = 1;
/// The booklet kind that couples the two margins and allows one binding edge only.
constexpr uint32_t kCoupledBooklet = 1;
constexpr uint32_t kTopOrBottomEdge = 2;

}  // namespace

bool IsEffectivePortrait(const CUIProcManagerCommon& manager, const UICore::CUICoreDataValidater& model) {
    // The inequality works as an exclusive or: a matching shape gives portrait with one page per
    // sheet and landscape with two, and a shape that does not match gives the reverse.
    return model.IsPaperShapeMatchingOrientation() != (manager.GetValue(fid::kPagesPerSheet) == kTwoPagesPerSheet);
}

// ---- the bound edge

bool CDuplexBindingPosRadio::OnInitDialog() {
    if (!Manager() || !Model()) return true;
    const PrintPageEditIds& labels = Manager()->GetPrintPageEditIds();
    const uint32_t value = GetControlValue();
    WORD label = 0;
    if (IsEffectivePortrait(*Manager(), *Model())) {
        label = value == 0 ? labels.tallLeft : value == kTopOrBottomEdge ? labels.tallTop : labels.tallRight;
    } else {
        // The same control value names another edge once the page lies wide: 0 is left on a tall
        // page and top on a wide one.
        label = value == 0 ? labels.wideTop : value == kTopOrBottomEdge ? labels.wideLeft : labels.wideBottom;
    }
    // A label without text leaves the control's present caption in place.
    if (const std::wstring text = ResourceString(label); !text.empty()) SetText(text);
    return true;
}

ControlState CDuplexBindingPosRadio::FilterState(ControlState state) {
    if (!Manager() || !Model() || state == ControlState::kHidden) return state;
    if (Manager()->GetValue(fid::kBooklet) != kCoupledBooklet) return state;
    const bool matching = Model()->IsPaperShapeMatchingOrientation();
    const bool topOrBottom = GetControlValue() == kTopOrBottomEdge;
    // Matching shape disables the top-or-bottom edge; otherwise the other edges are disabled. This
    // tests the paper shape alone, without the turn by pages per sheet that the labels use.
    return matching == topOrBottom ? ControlState::kDisabled : state;
}

void CDuplexBindingPosIcon::Refresh() {
    if (!Manager() || !Model() || !Info()) return;
    const auto image =
        IsEffectivePortrait(*Manager(), *Model()) ? Info()->GetImageIdPortrait() : Info()->GetImageIdLandscape();
    if (image) SetIcon(static_cast<int>(*image));
}

// ---- the margins

bool CDuplexBindingMarginSpinText::OnInitDialog() {
    if (!CDecimalSpinText::OnInitDialog() || !Model()) return false;
    inches_ = Model()->GetCurrentElement(fid::kDisplayUnit) == display_unit::kInch;
    const auto value = ModelInteger();
    const auto range = ModelRange();
    // Without both answers the two lengths keep their zero value and range.
    if (value && range) {
        mm_ = {*value, range->min, range->max};
        inch_ = {TenthMmToHundredthInch(*value), TenthMmToHundredthInch(range->min),
                 TenthMmToHundredthInch(range->max)};
    }
    // The integers count hundredths of an inch or tenths of a millimetre, so 100 stands for 1.00
    // inch and 254 for 25.4 mm.
    SetDecimals(inches_ ? 2 : 1);
    return true;
}

void CDuplexBindingMarginSpinText::Refresh() {
    const Length& shown = inches_ ? inch_ : mm_;
    ShowValue(shown.value, {shown.min, shown.max});
}

bool CDuplexBindingMarginSpinText::IsModified() {
    // The text is compared as well, so an entry that gives the same position but is written
    // differently still counts as modified.
    return GetPos() != DisplayValue() || GetText() != FormatScaledNumber(DisplayValue(), -GetDecimals());
}

void CDuplexBindingMarginSpinText::SetDisplayValue(int32_t value) {
    if (inches_) {
        inch_.value = value;
        // Rounding can step over the other unit's limit, hence the clamp. A maximum of 50 tenths
        // of a millimetre becomes 20 hundredths of an inch, and 20 converts back to 51, which is
        // held at 50.
        mm_.value = std::clamp(HundredthInchToTenthMm(value), mm_.min, mm_.max);
    } else {
        mm_.value = value;
        inch_.value = std::clamp(TenthMmToHundredthInch(value), inch_.min, inch_.max);
    }
}

bool CDuplexBindingMarginSpinText::StoreValue(const StoreOptions& /*options*/) {
    SetDisplayValue(GetPos());
    CDialogCommon* dialog = GetParentDialog();
    const auto partnerId = Info() ? Info()->GetIntegrationCtrlId() : std::nullopt;
    if (dialog && partnerId && Manager() && Manager()->GetValue(fid::kBooklet) == kCoupledBooklet) {
        if (auto* partner = dynamic_cast<CDuplexBindingMarginSpinText*>(dialog->FindControlById(*partnerId))) {
            // Sets the partner's copy directly and does not call its StoreValue, which would push
            // the value back here. Both controls must show the same unit, since the number is
            // passed on as displayed.
            partner->SetDisplayValue(DisplayValue());
            partner->Refresh();
        }
    }
    return true;
}

bool CDuplexBindingMarginSpinText::OnApply() {
    // The model always gets tenths of a millimetre, whichever unit is shown. S_FALSE, its answer
    // for a locked function, counts as a failed apply.
    return Model() && Model()->SetIntegerValue(GetItemId(), mm_.value) == S_OK;
}

void CDuplexBindingMarginRange::Refresh() {
    SetDecimalPlaces(Model() && Model()->GetCurrentElement(fid::kDisplayUnit) == display_unit::kInch ? 2 : 1);
    CStaticRange::Refresh();
}

// ---- booklet and method

bool CDuplexBookletCheckBox::StoreValue(const StoreOptions& options) {
    // The check box is stored first; if that fails, the margins stay as they are.
    if (!CCheckBox::StoreValue(options)) return false;
    CDialogCommon* dialog = GetParentDialog();
    if (!dialog || !Manager() || !Model()) return true;
    const bool inches = Model()->GetCurrentElement(fid::kDisplayUnit) == display_unit::kInch;
    const DuplexBookletIds& margins = Manager()->GetDuplexBookletIds();
    const std::pair<WORD, Fid> pairs[] = {{margins.margin, fid::kBindingMargin},
                                          {margins.backMargin, fid::kBackBindingMargin}};
    for (const auto& [ctrlId, item] : pairs) {
        auto* margin = dynamic_cast<CDuplexBindingMarginSpinText*>(dialog->FindControlById(ctrlId));
        const auto fallback = Model()->GetIntegerValue(item, UICore::kReadDefault).AsOptional();
        if (!margin || !fallback) continue;
        // The default comes in tenths of a millimetre, while SetDisplayValue expects the shown
        // unit. The model keeps its old margin until the margin control is applied.
        margin->SetDisplayValue(inches ? TenthMmToHundredthInch(*fallback) : *fallback);
        margin->Refresh();
    }
    return true;
}

void CDuplexBindingMethodRadio::Refresh() {
    // With the booklet off no method is shown as chosen, whatever the model holds.
    if (Manager() && Manager()->GetValue(fid::kBooklet) == toggle::kOff) return SetChecked(false);
    CRadio::Refresh();
}

}  // namespace UIProc
