/*
 * Puts pictures into extended combo boxes. One strip bitmap, a cell per element of the function,
 * is cut into a normal and a greyed image list, and a map leads from element id to cell number.
 * OnInitDialog builds these; after that, setting an entry's item data also gives it its picture,
 * and a change of control state swaps the two lists. The colour variant supplies only the drawing
 * of a cell.
 */
#include "uiproc/framework/controls/standard/image_combos.h"

#include "uiproc/framework/controls/control_drawing.h"

namespace UIProc {

CComboEx::CComboEx(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
    : CCombo(dialog, info, package) {
    subclass_.Install(GetHwnd(), std::bind_front(&CComboEx::OnWindowMessage, this));
}

// The layout has to stay in force while the control paints, so the default handler is called from
// within its scope rather than left to run later.
std::optional<LRESULT> CComboEx::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DRAWITEM || !lParam || !IsRightToLeft()) return std::nullopt;
    const ScopedLayout layout(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC, LAYOUT_RTL);
    return DefSubclassProc(GetHwnd(), message, wParam, lParam);
}

// Index -1 appends, which is how AddString uses it. The structure's text pointer is not const
// because the same record serves for reading; an insertion leaves the text unchanged.
int CComboEx::InsertString(int index, const std::wstring& text) {
    return InsertItem({.mask = CBEIF_TEXT, .iItem = index, .pszText = const_cast<wchar_t*>(text.c_str())});
}

HIMAGELIST CComboEx::SetImageList(HIMAGELIST list) {
    return reinterpret_cast<HIMAGELIST>(Send(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}

int CComboEx::InsertItem(const COMBOBOXEXITEMW& item) {
    return static_cast<int>(Send(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool CComboEx::SetItem(const COMBOBOXEXITEMW& item) {
    return Send(CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

CImageComboEx::CImageComboEx(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                             int stripBitmapId)
    : CComboEx(dialog, info, package), stripBitmapId_(stripBitmapId) {}

CImageComboEx::~CImageComboEx() {
    DropImages();
}

bool CImageComboEx::OnInitDialog() {
    if (BuildImages()) SelectImageSet(true);
    return true;
}

// Looks the picture up at the moment of the call, so BuildImages has to come first; entries filled
// earlier get no picture afterwards.
void CImageComboEx::SetItemData(int index, uint32_t data) {
    CComboEx::SetItemData(index, data);
    if (const auto cell = cells_.find(data); cell != cells_.end()) {
        SetItem({.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE,
                 .iItem = index,
                 .iImage = cell->second,
                 .iSelectedImage = cell->second});
    }
}

ControlState CImageComboEx::FilterState(ControlState state) {
    SelectImageSet(state == ControlState::kNormal);
    return state;
}

SIZE CImageComboEx::GetCellSize() const {
    // Multiplies before dividing to lose less in rounding: an item height of 21 gives 63 / 4 = 15
    // pixels.
    const int side = GetItemHeight(0) * 3 / 4;
    return {side, side};
}

bool CImageComboEx::BuildImages() {
    if (!Model() || !GetHwnd()) return false;
    const auto elements = Model()->EnumElements(GetItemId());
    if (!elements) return false;
    DropImages();

    const SIZE cell = GetCellSize();
    const int count = static_cast<int>(elements->size());
    UniqueImageList enabled(ImageList_Create(cell.cx, cell.cy, ILC_COLORDDB, count, 0));
    UniqueImageList disabled(ImageList_Create(cell.cx, cell.cy, ILC_COLORDDB, count, 0));
    const WindowDC dc(GetHwnd());
    if (!enabled || !disabled || !dc) return false;
    // Cells are numbered from the left, so mirroring is off for as long as the strip is made and
    // greyed.
    const ScopedLayout leftToRight(dc.get(), GetLayout(dc.get()) & ~LAYOUT_RTL);

    const UniqueBitmap strip = MakeStrip(dc.get(), *elements, cell);
    const UniqueBitmap greyed = MakeDisabledBitmap(dc.get(), strip.get());
    // The image list cuts the bitmap by its cell width: a strip of 60 pixels with 15-pixel cells
    // adds four images.
    if (!greyed || ImageList_Add(enabled.get(), strip.get(), nullptr) < 0 ||
        ImageList_Add(disabled.get(), greyed.get(), nullptr) < 0) {
        return false;
    }
    // Filled only after both lists succeeded, so the map holds no numbers for images that do not
    // exist.
    for (int index = 0; index < count; ++index) cells_[(*elements)[index].GetEid()] = index;
    enabledImages_ = std::move(enabled);
    disabledImages_ = std::move(disabled);
    return true;
}

UniqueBitmap CImageComboEx::MakeStrip(HDC dc, const UICore::KeyList& elements, SIZE cell) {
    const int width = cell.cx * static_cast<int>(elements.size());
    UniqueBitmap strip;
    if (stripBitmapId_ == kDrawnStrip) {
        strip.reset(CreateCompatibleBitmap(dc, width, cell.cy));
    } else if (stripBitmapId_ > 0 && Resource()) {
        strip.reset(Resource()->LoadResBitmap(static_cast<WORD>(stripBitmapId_)));
    }
    const UniqueDC memory(CreateCompatibleDC(dc));
    if (!strip || !memory) return {};

    // Deselects the strip on return, as a bitmap still selected into a device context cannot be
    // added to an image list.
    const ScopedSelect selected(memory.get(), strip.get());
    if (stripBitmapId_ == kDrawnStrip) PatBlt(memory.get(), 0, 0, width, cell.cy, BLACKNESS);
    RECT area{0, 0, cell.cx, cell.cy};
    for (const auto& element : elements) {
        // One cell that cannot be drawn gives up the whole strip.
        if (!DrawCell(memory.get(), area, element)) return {};
        OffsetRect(&area, cell.cx, 0);
    }
    return strip;
}

void CImageComboEx::SelectImageSet(bool enabled) {
    const UniqueImageList& images = enabled ? enabledImages_ : disabledImages_;
    if (!images) return;
    const HIMAGELIST before = SetImageList(images.get());
    // Kept from the first switch only; later answers would be one of our own lists. The optional
    // tells "not known yet" from a control that had no list.
    if (!originalImages_) originalImages_ = before;
}

void CImageComboEx::DropImages() {
    // The control must let go of our list before the resets below destroy it.
    if (originalImages_) SetImageList(*originalImages_);
    originalImages_.reset();
    enabledImages_.reset();
    disabledImages_.reset();
    cells_.clear();
}

std::optional<COLORREF> CColorComboEx::GetElementColor(const UICore::CNodeDataAccessor& element) const {
    if (!Model()) return std::nullopt;
    const auto red = Model()->GetNodeAttribute(element, UICore::Attr::kRed);
    const auto green = Model()->GetNodeAttribute(element, UICore::Attr::kGreen);
    const auto blue = Model()->GetNodeAttribute(element, UICore::Attr::kBlue);
    // Tests presence, not value, so black with three zeros counts as a colour.
    if (!red || !green || !blue) return std::nullopt;
    return RGB(*red, *green, *blue);
}

bool CColorComboEx::DrawCell(HDC dc, const RECT& cell, const UICore::CNodeDataAccessor& element) {
    const auto color = GetElementColor(element);
    if (!color) return false;
    RECT swatch = cell;
    // Leaves a one-pixel black frame from the strip's background: a 15-pixel cell holds a 13-pixel
    // swatch.
    InflateRect(&swatch, -1, -1);
    const UniqueBrush brush(CreateSolidBrush(*color));
    return brush && FillRect(dc, &swatch, brush.get());
}

}  // namespace UIProc
