#include "uiproc/framework/controls/standard/statics.h"

#include "platform/units.h"

namespace UIProc {

bool CStaticIcon::OnInitDialog() {
    const WORD mirrored = IsRightToLeft() ? GetRtlImageId() : 0;
    SetIcon(mirrored != 0 ? mirrored : GetImageId());
    return true;
}

void CStaticIcon::Refresh() {
    if (const auto iconId = ItemAttribute(ModelValue(), UICore::Attr::kIconid)) SetIcon(*iconId);
}

bool CStaticIcon::SetIcon(int iconId) {
    UIRes::IUIResource* resource = Resource();
    if (!resource || !GetHwnd() || iconId <= 0) return false;
    UniqueIcon icon(static_cast<HICON>(resource->LoadResImage(static_cast<WORD>(iconId), IMAGE_ICON, 0, 0, 0)));
    if (!icon) return false;
    Send(STM_SETICON, reinterpret_cast<WPARAM>(icon.get()));
    icon_ = std::move(icon);
    return true;
}

bool CStaticBitmap::OnInitDialog() {
    if (const WORD bitmapId = GetImageId()) SetBitmap(bitmapId);
    return true;
}

bool CStaticBitmap::SetBitmap(WORD bitmapId) {
    UIRes::IUIResource* resource = Resource();
    return resource && SetBitmapHandle(resource->LoadResBitmap(bitmapId));
}

bool CStaticBitmap::SetBitmapHandle(HBITMAP bitmap) {
    UniqueBitmap owned(bitmap);
    if (!owned || !GetHwnd()) return false;
    Send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    // Of a bitmap with an alpha channel the window shows a copy, which is then ours to delete.
    const auto shown = reinterpret_cast<HBITMAP>(Send(STM_GETIMAGE, IMAGE_BITMAP));
    if (shown && shown != bitmap) owned.reset(shown);
    bitmap_ = std::move(owned);
    return true;
}

void CStaticRange::Refresh() {
    const auto range = ModelRange();
    if (!range) return;
    if (Model()->GetCurrentElement(fid::kDisplayUnit) == display_unit::kInch) {
        SetRangeText(TenthMmToHundredthInch(range->min), TenthMmToHundredthInch(range->max));
    } else {
        SetRangeText(range->min, range->max);
    }
}

void CStaticRange::SetRangeText(int32_t minimum, int32_t maximum) {
    SetText(L"[" + FormatScaledNumber(minimum, -decimals_) + L" ... " + FormatScaledNumber(maximum, -decimals_) + L"]");
}

void CStaticValueLimit::Refresh() {
    if (const auto range = ModelRange()) SetText(std::to_wstring(upper_ ? range->max : range->min));
}

void CStaticValueCurrent::Refresh() {
    if (Resource()) SetText(ElementName(GetItemId(), ModelValue()));
}

bool CStaticFontWeight::OnInitDialog() {
    const auto weight = Info() ? Info()->GetFontWeight() : std::nullopt;
    LOGFONTW description{};
    if (!weight || !GetObjectW(reinterpret_cast<HFONT>(Send(WM_GETFONT)), sizeof description, &description)) {
        return true;
    }
    description.lfWeight = static_cast<LONG>(*weight);
    if (UniqueFont font{CreateFontIndirectW(&description)}) {
        Send(WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
        font_ = std::move(font);
    }
    return true;
}

}  // namespace UIProc
