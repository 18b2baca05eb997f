/*
 * Keeps one colour shift in two forms in the model, three offsets on one side and a circle point
 * with a density on the other. The sliders, spins and circle picture store their own item first
 * and then call one of the two Follow functions, which read everything back from the model and
 * rewrite the other form. PreviewParameters turns the same settings into engine parameters, and
 * the adjusted preview runs them over its bitmap resource at each refresh. The circle picture is a
 * disabled control that gets its mouse messages through a hook on the dialog. The rest chooses
 * pictures and changes the dialog's width.
 */
#include "uiproc/dialogs/color/color_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <windowsx.h>

#include "datamgr/log_printer.h"
#include "platform/bytes.h"
#include "platform/handles.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

using UICore::Fid;

namespace {

constexpr int kRadius = 75;
// The centre pixel plus 75 on either side, 151 in all, so one pixel is one circle unit.
constexpr int kSide = 2 * kRadius + 1;
constexpr int32_t kMonochromePhotoLanguage = 4;
constexpr int32_t kOutputColorColor = output_color::kColor;
constexpr int32_t kOutputColorMonochrome = output_color::kMonochrome;
constexpr int32_t kCircleMethod = color_adjust_method::kCircle;
constexpr int32_t kDefaultGamma = 18;

// An item without a value reads as 0, so a caller cannot tell the two apart.
int32_t Read(const UICore::CUICore& model, Fid fid) {
    return model.IntegerValue(fid).value_or(0);
}

/// An integer setting's value, or the element of a list; nothing when the model cannot answer.
std::optional<int32_t> Element(const UICore::CUICore& model, Fid fid) {
    if (model.GetFunctionType(fid) == UICore::FunctionType::kInteger) return model.IntegerValue(fid);
    const auto eid = model.CurrentElement(fid);
    return eid ? std::optional<int32_t>(static_cast<int32_t>(*eid)) : std::nullopt;
}

int32_t ValueOf(const UICore::CUICore& model, Fid fid) {
    return Element(model, fid).value_or(0);
}

}  // namespace

// Splits the offsets into a density and a remainder that sums to 0. Offsets 10, 4, 0 sum to 14:
// the share is 4 and the rest 2, so the density becomes 5 and yellow counts as 1, which leaves 5,
// -1, -4.
void FollowOffsetsWithCircle(UICore::CUICore& model) {
    const int32_t c = Read(model, fid::kCyan), m = Read(model, fid::kMagenta);
    int32_t y = Read(model, fid::kYellow);
    // The density is the offsets' common part; what is left sums to 0 and is a point of the circle.
    const int32_t sum = c + m + y, sign = sum < 0 ? -1 : 1;
    // Dividing the absolute sum keeps the rest at 0, 1 or 2, so negative offsets split as the
    // mirror image of positive ones.
    const int32_t share = sign * sum / 3, rest = sign * sum % 3;
    int32_t density = sign * share;
    // The rounding is absorbed by the local yellow; the three offsets in the model stay as the
    // user set them.
    if (rest == 1) y -= sign;
    if (rest == 2) density += sign, y += sign;
    int32_t x = 0, circleY = 0;
    // The conversion counts its channels with the opposite sign, hence the minus here and in
    // FollowCircleWithOffsets. It fails when a remainder leaves -25 to 25: offsets 25, 25, -25
    // give density 8 and a yellow remainder of -34, so point and density all become 0.
    if (CmyToCirclePos(-(c - density), -(m - density), -(y - density), &x, &circleY) != color_status::kOk) {
        x = circleY = density = 0;
    }
    model.SetIntegerValue(fid::kColorCircleX, x);
    model.SetIntegerValue(fid::kColorCircleY, circleY);
    model.SetIntegerValue(fid::kColorDensity, density);
}

// Turns the point into three offsets that sum to 0 and adds the density to each. Point (0, 30)
// gives -5, -5, 10; with density 20 and a maximum of 25 the density drops to 15, and the offsets
// stored are 10, 10, 25.
void FollowCircleWithOffsets(UICore::CUICore& model) {
    int32_t x = Read(model, fid::kColorCircleX), y = Read(model, fid::kColorCircleY);
    int32_t density = Read(model, fid::kColorDensity);
    int32_t o[3] = {};
    if (CirclePosToCmy(x, y, &o[0], &o[1], &o[2]) != color_status::kOk) {
        std::fill(std::begin(o), std::end(o), 0);
        x = y = density = 0;
    } else {
        for (int32_t& offset : o) offset = -offset;
        // The density's maximum also bounds each finished offset, in both directions.
        const int32_t maximum =
            model.GetIntegerRange(fid::kColorDensity).AsOptional().value_or(UICore::Range<int32_t>{}).max;
        const auto [low, high] = std::minmax({o[0], o[1], o[2]});
        // The density gives way and not the point: cutting off a single offset would change the
        // hue that the point stands for.
        if (high + density > maximum) density = maximum - high;
        if (low + density < -maximum) density = -(low + maximum);
    }
    model.SetIntegerValue(fid::kCyan, o[0] + density);
    model.SetIntegerValue(fid::kMagenta, o[1] + density);
    model.SetIntegerValue(fid::kYellow, o[2] + density);
    // The point and density are written back too, since the density may have been cut or all three
    // set to 0 after a failed conversion.
    model.SetIntegerValue(fid::kColorCircleX, x);
    model.SetIntegerValue(fid::kColorCircleY, y);
    model.SetIntegerValue(fid::kColorDensity, density);
}

std::optional<ColorAdjustParameters> PreviewParameters(const UICore::CUICore& model, uint32_t printerGamma) {
    const int32_t output = Element(model, fid::kOutputColor).value_or(kOutputColorColor);
    if (output != kOutputColorColor && output != kOutputColorMonochrome) return std::nullopt;
    ColorAdjustParameters p{};
    const int32_t gamma = ValueOf(model, fid::kGamma);
    // The setting and the printer's gamma are in tenths and the engine's in hundredths: 18 becomes
    // 180. A setting of 0 takes the printer's value, and 18 if that is 0 as well.
    const auto fallback = printerGamma != 0 ? static_cast<int32_t>(printerGamma) : kDefaultGamma;
    p.gamma = (gamma != 0 ? gamma : fallback) * 10;
    p.mode = static_cast<int32_t>(output == kOutputColorColor ? ColorAdjustMode::kChannelOffsets
                                                              : ColorAdjustMode::kToneOnly);
    // A missing printer language counts as the one that has the photo setting, but a missing photo
    // setting counts as off.
    const bool monochromePhoto =
        output == kOutputColorMonochrome &&
        Element(model, fid::kPrinterLanguage).value_or(kMonochromePhotoLanguage) == kMonochromePhotoLanguage &&
        Element(model, fid::kMonochromePhoto).value_or(0) == 1;
    if (monochromePhoto) {
        // Contrast element 1 gives -10 and any other 10. Brightness is centred on 3: element 1
        // gives 20, element 3 gives 0 and element 5 gives -20. A missing element leaves the 0 from
        // the initialisation.
        if (const auto contrast = Element(model, fid::kMonochromeContrast)) p.contrast = *contrast == 1 ? -10 : 10;
        if (const auto brightness = Element(model, fid::kMonochromeBrightness)) p.brightness = (3 - *brightness) * 10;
        return p;
    }
    // More of an ink means less of its complementary light, so cyan 10 lowers red by 10. For
    // monochrome output the engine ignores these offsets and the saturation, but it still checks
    // their ranges.
    p.redOrShadows = -Read(model, fid::kCyan);
    p.greenOrHighlights = -Read(model, fid::kMagenta);
    p.blueOrLift = -Read(model, fid::kYellow);
    p.brightness = Read(model, fid::kBrightness);
    p.contrast = Read(model, fid::kContrast);
    p.saturationOrDimming = Read(model, fid::kSaturation);
    return p;
}

// ---- sliders, spins, reset and the width of the dialog

bool CCMYSlider::StoreValue(const StoreOptions& options) {
    // The base class must store first, because the circle is worked out from the offsets in the
    // model.
    if (!CSlider::StoreValue(options) || !Model()) return false;
    FollowOffsetsWithCircle(*Model());
    return true;
}

bool CColorCircleDensitySlider::StoreValue(const StoreOptions& options) {
    // The slider's density must be in the model before the offsets are derived; that step may then
    // store a smaller density than the slider asked for.
    if (!CSlider::StoreValue(options) || !Model()) return false;
    FollowCircleWithOffsets(*Model());
    return true;
}

bool CColorCirclePosSpinText::StoreValue(const StoreOptions& options) {
    if (!Model()) return false;
    const bool isX = GetItemId() == fid::kColorCircleX;
    const int32_t other = Read(*Model(), isX ? fid::kColorCircleY : fid::kColorCircleX);
    int32_t own = GetPos();
    // The other coordinate stays and this one gives way. With the other at 60, a value of 50 is
    // too far out, since 2500 + 3600 exceeds 5625, and becomes 45. Cutting off the root's fraction
    // keeps the point inside.
    if (own * own + other * other > kRadius * kRadius) {
        const auto onRim = static_cast<int32_t>(std::sqrt(static_cast<double>(kRadius * kRadius - other * other)));
        own = own < 0 ? -onRim : onRim;
        SetPos(own);
    }
    // The offsets are derived from both coordinates in the model, so this one has to be stored
    // before that.
    if (!StoreInteger(own, options)) return false;
    FollowCircleWithOffsets(*Model());
    return true;
}

bool CResetColorAdjustButton::OnClick() {
    if (!Model()) return false;
    // Both forms of the shift get their defaults directly and no Follow function runs, so the
    // defaults of the offsets and of the circle must describe the same shift.
    for (const Fid fid : {fid::kBrightness, fid::kContrast, fid::kSaturation, fid::kCyan, fid::kMagenta, fid::kYellow,
                          fid::kColorCircleX, fid::kColorCircleY, fid::kColorDensity}) {
        Model()->SetDefault(fid);
    }
    RefreshDialog();
    NotifySheet();
    return true;
}

void CColorManageRadio::Refresh() {
    CRadio::Refresh();
    auto* dialog = dynamic_cast<CDialogColorManage*>(GetParentDialog());
    if (!dialog || !Manager() || !Model()) return;
    const uint32_t value = ModelValue();
    if (value > 4) return;
    const bool expand = value == 0;
    // A refresh that asks for the present width ends here; otherwise each one would add or take
    // away the width again.
    if (expand == dialog->IsExpanded()) return;

    const ColorManageLayoutIds& ids = Manager()->GetColorManageLayoutIds();
    const HWND window = dialog->GetHwnd();
    const bool rtl = IsRightToLeft();
    const auto rectOf = [](HWND item) {
        RECT area{};
        if (item) GetWindowRect(item, &area);
        return area;
    };
    // Measured before the first move, because moving the controls changes the distances it is
    // taken from. With level left edges and right edges at 400 and 250 the width is 150. In a
    // mirrored dialog the left edges differ instead, which gives a negative sum, so the sign is
    // turned.
    if (!dialog->expansionWidth) {
        const RECT widening = rectOf(DialogItem(ids.widening)), reference = rectOf(DialogItem(ids.reference));
        const int width = (widening.left - reference.left) + (widening.right - reference.right);
        dialog->expansionWidth = rtl ? -width : width;
    }
    const int d = expand ? *dialog->expansionWidth : -*dialog->expansionWidth;
    const auto moveBy = [&](HWND item, int dx, int dw) {
        if (!item) return;
        RECT area = rectOf(item);
        // Two points are taken as a rectangle, which stays a rectangle in a mirrored dialog too.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        SetWindowPos(item, nullptr, area.left + dx, area.top, area.right - area.left + dw, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The frame is in screen coordinates, where a mirrored dialog has to move its left edge by the
    // change in width to keep its right edge in place.
    RECT frame = rectOf(window);
    SetWindowPos(window, nullptr, rtl ? frame.left - d : frame.left, frame.top, frame.right - frame.left + d,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A mirrored dialog counts its items' places from its right edge, which stays: the widening item keeps its place.
    moveBy(DialogItem(ids.widening), 0, d);
    for (const WORD moving : ids.moving) moveBy(DialogItem(moving), d, 0);
    // Recorded after the moves, so that the next refresh compares with the width now on screen.
    dialog->SetExpanded(expand);
}

// ---- pictures

bool CPreviewImage::OnInitDialog() {
    // The adjusted picture only notes its source image here; Refresh makes the bitmap from it.
    imageId_ = ChooseImage();
    if (!adjusted_ && imageId_) SetBitmap(imageId_);
    return true;
}

// An image named by the control itself comes first. Otherwise the output colour decides, and a
// missing output colour counts as colour.
WORD CPreviewImage::ChooseImage() const {
    if (const WORD own = const_cast<CPreviewImage*>(this)->GetImageId()) return own;
    if (!Manager() || !Model()) return 0;
    const ColorPreviewImageIds& ids = Manager()->GetColorPreviewImageIds();
    const bool monochrome = Element(*Model(), fid::kOutputColor) == kOutputColorMonochrome;
    if (adjusted_) return monochrome ? ids.adjustedMonochrome : ids.adjustedColor;
    return monochrome ? ids.referenceMonochrome : ids.referenceColor;
}

void CPreviewImage::Refresh() {
    if (!adjusted_) {
        const WORD wanted = ChooseImage();
        // The id changes only when the bitmap was set, so a failed load is tried again at the next
        // refresh.
        if (wanted && wanted != imageId_ && SetBitmap(wanted)) imageId_ = wanted;
        return;
    }
    // The adjusted picture is computed afresh from the resource each time, so adjustments do not
    // pile up. Any failure on the way leaves the picture that is already shown.
    UIRes::IUIResource* resource = Resource();
    const DataMgr::CLogPrinterInk* printer = Hub() ? Hub()->GetLogPrinter() : nullptr;
    const auto parameters = Model() ? PreviewParameters(*Model(), printer ? printer->defaultGamma : 0) : std::nullopt;
    if (!resource || !parameters || !imageId_) return;
    HRSRC found = resource->FindRes(MAKEINTRESOURCEW(imageId_), RT_BITMAP, 0);
    HGLOBAL loaded = found ? resource->LoadRes(found, RT_BITMAP) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return;
    const ByteReader bitmap(data, resource->SizeofRes(found, RT_BITMAP));
    const auto header = bitmap.At<BITMAPINFOHEADER>(0);
    // The size limits also keep the arithmetic below small: 4096 pixels make a stride of 12288
    // bytes.
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biBitCount != 24 ||
        header->biCompression != BI_RGB || header->biWidth <= 0 || header->biHeight <= 0 || header->biWidth > 4096 ||
        header->biHeight > 4096) {
        return;  // the preview pictures are 24-bit and bottom-up
    }
    // Bitmap rows are padded to four bytes: 101 pixels take 303 bytes and a stride of 304.
    const int32_t stride = (header->biWidth * 3 + 3) / 4 * 4;
    const uint64_t size = static_cast<uint64_t>(stride) * header->biHeight;
    // A 24-bit bitmap without a colour table has its pixels right after the header.
    const auto pixels = bitmap.Slice(header->biSize, size);
    if (!pixels) return;  // a bitmap that holds fewer pixels than it says

    const ColorImageDescription description{.width = header->biWidth,
                                            .height = header->biHeight,
                                            .bitsPerPixel = 24,
                                            .format = color_format::kBgr24 | color_format::kIgnoredBit,
                                            .stride = stride};
    std::vector<uint8_t> adjusted(static_cast<size_t>(size));
    ColorAdjustHandle engine = nullptr;
    if (ColorAdjustCreate(&description, pixels->data(), &engine) != color_status::kOk) return;
    const int status = ColorAdjustImage(engine, &*parameters, &description, adjusted.data());
    // Destroyed before the status is looked at, so the engine is freed on both paths.
    ColorAdjustDestroy(engine);
    if (status != color_status::kOk) return;

    BITMAPINFO info{};
    info.bmiHeader = *header;
    // A resource header may be longer than this structure, and only the structure's own part was
    // copied.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    const WindowDC screen;
    HBITMAP made = CreateDIBitmap(screen.get(), &info.bmiHeader, CBM_INIT, adjusted.data(), &info, DIB_RGB_COLORS);
    if (made) SetBitmapHandle(made);
}

void CXICImage::Refresh() {
    if (!Manager()) return;
    const uint32_t value = ModelValue();
    // Other values leave the present picture in place.
    if (value != 3 && value != 6 && value != 7 && value != 10 && value != 11 && value != 12) return;
    const WORD image = Manager()->GetPreviewImageId(value);
    if (image && image != shown_ && SetBitmap(image)) shown_ = image;
}

// ---- the colour circle

bool CColorCirclePicture::OnInitDialog() {
    CButton::OnInitDialog();
    ModifyStyle(GetHwnd(), BS_OWNERDRAW);
    RECT area{};
    GetWindowRect(GetHwnd(), &area);
    const HWND dialog = GetParent(GetHwnd());
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    // Taking the smaller edge and the absolute width works for either order of left and right, as
    // a mirrored dialog may swap them.
    const int left = std::min(area.left, area.right), top = area.top;
    const int centreX = left + std::abs(area.right - area.left) / 2, centreY = top + (area.bottom - top) / 2;
    // The control is resized about its old centre: one from 10 to 210 has its centre at 110 and
    // now starts at 35. CirclePoint and DrawMarker rely on this exact size.
    SetWindowPos(GetHwnd(), nullptr, centreX - kRadius, centreY - kRadius, kSide, kSide, SWP_NOZORDER | SWP_NOACTIVATE);
    // The circle must agree with the stored offsets before the marker is read from it.
    if (Model()) FollowOffsetsWithCircle(*Model());
    marker_ = ShownPoint();
    // The callback holds a plain pointer to this control, so the hook must not outlive it.
    dialogHook_.Install(
        dialog, [this](UINT message, WPARAM wParam, LPARAM lParam) { return OnDialogMouse(message, wParam, lParam); });
    return true;
}

bool CColorCirclePicture::IsUsable() const {
    return Model() && Element(*Model(), fid::kOutputColor) == kOutputColorColor &&
           ValueOf(*Model(), fid::kColorAdjustMethod) == kCircleMethod;
}

// Windows passes mouse input over a disabled child to its parent, and there OnDialogMouse picks it
// up. Enabling the control would cut that path.
ControlState CColorCirclePicture::FilterState(ControlState state) {
    return state == ControlState::kHidden ? state : ControlState::kDisabled;
}

// The model's x does not depend on the reading direction; in a mirrored dialog 20 is shown at -20,
// and Pick turns it back.
POINT CColorCirclePicture::ShownPoint() const {
    if (!Model()) return {};
    const int32_t x = Read(*Model(), fid::kColorCircleX);
    return {IsRightToLeft() ? -x : x, Read(*Model(), fid::kColorCircleY)};
}

// Works in screen coordinates, which mirroring does not affect. With the control's corner at (100,
// 200), the screen point (185, 245) is the circle point (10, 30).
POINT CColorCirclePicture::CirclePoint(POINT client) const {
    RECT area{};
    GetWindowRect(GetHwnd(), &area);
    POINT screen = client;
    ClientToScreen(GetParent(GetHwnd()), &screen);
    return {screen.x - (area.left + kRadius), (area.top + kRadius) - screen.y};
}

// Returns no result on any path, so the hook only watches the messages and does not answer them.
std::optional<LRESULT> CColorCirclePicture::OnDialogMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK && message != WM_MOUSEMOVE) return std::nullopt;
    // The cursor's point is taken one pixel up and to the left.
    const POINT at = CirclePoint({GET_X_LPARAM(lParam) - 1, GET_Y_LPARAM(lParam) - 1});
    const bool inside = IsInside(at);
    if (message == WM_MOUSEMOVE && inside && IsUsable()) {
        // The cursor is loaded at the first move over the usable circle and then kept.
        if (!cursor_ && Manager() && Resource()) {
            cursor_.reset(static_cast<HCURSOR>(
                Resource()->LoadResImage(Manager()->GetColorCircleIds().cursor, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
        }
        if (cursor_) SetCursor(cursor_.get());
    }
    if (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) return std::nullopt;
    // A drag that leaves the circle keeps the last point inside it.
    if (inside && IsUsable()) Pick(at, true);
    return std::nullopt;
}

void CColorCirclePicture::Pick(POINT point, bool fromMouse) {
    auto* model = Model();
    if (!model || !IsUsable()) return;
    const POINT stored = ShownPoint();
    // An unchanged point writes nothing and sends no notice, but a click on it still moves the
    // focus and refreshes the dialog.
    if (point.x != stored.x || point.y != stored.y) {
        model->SetIntegerValue(fid::kColorCircleX, IsRightToLeft() ? -point.x : point.x);
        model->SetIntegerValue(fid::kColorCircleY, point.y);
        FollowCircleWithOffsets(*model);
        marker_ = ShownPoint();
        InvalidateRect(GetHwnd(), nullptr, FALSE);
        // Paints at once, so the cross keeps up with the mouse during a drag.
        UpdateWindow(GetHwnd());
        NotifySheet();
    }
    if (fromMouse && Manager()) {
        if (HWND focus = DialogItem(Manager()->GetColorCircleIds().focusControl)) SetFocus(focus);
    }
    const std::set<WORD> self{GetCtrlId()};
    // Comes after the offsets are stored, so the controls that are refreshed find the new values
    // in the model.
    if (fromMouse) GetParentDialog()->Refresh(&self);
}

void CColorCirclePicture::Refresh() {
    // Read again from the model, since the sliders, spins or reset may have moved the point.
    marker_ = ShownPoint();
    InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CColorCirclePicture::DrawMarker(HDC dc, POINT point, COLORREF color) const {
    const POINT centre{kRadius + point.x, kRadius - point.y};
    const UniquePen pen(CreatePen(PS_SOLID, 1, color));
    const HGDIOBJ before = SelectObject(dc, pen.get());
    // LineTo leaves out its end point, so +4 draws up to +3 and each arm of the cross is seven
    // pixels long.
    MoveToEx(dc, centre.x - 3, centre.y, nullptr);
    LineTo(dc, centre.x + 4, centre.y);
    MoveToEx(dc, centre.x, centre.y - 3, nullptr);
    LineTo(dc, centre.x, centre.y + 4);
    // The pen must be out of the device context before UniquePen deletes it.
    SelectObject(dc, before);
}

bool CColorCirclePicture::OnDrawItem(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (Manager() && Resource()) {
        const UniqueBitmap circle(Resource()->LoadResBitmap(Manager()->GetColorCircleIds().bitmap));
        if (circle) {
            const UniqueDC memory(CreateCompatibleDC(item.hDC));
            const HGDIOBJ before = SelectObject(memory.get(), circle.get());
            BitBlt(item.hDC, 0, 0, kSide, kSide, memory.get(), 0, 0, SRCCOPY);
            SelectObject(memory.get(), before);
        }
    }
    // Drawn last so that it lies over the circle, and drawn even when the bitmap could not be
    // loaded.
    DrawMarker(item.hDC, marker_, RGB(255, 255, 255));
    return true;
}

}  // namespace UIProc
