/*
 * Draws the poster as a grid of tiles that a click marks as skipped or printed, and runs the zoom
 * check box and the scale field. Refresh lays the tiles out for the paper and the window, and both
 * drawing and hit testing use that layout, so a click meets the tile that is seen. The dialog
 * catches the mouse and passes the point to the picture, which changes the mask in the model; bit
 * i of the mask stands for the tile numbered i + 1. The zoom check box settles the paper sizes
 * before its own value is stored.
 */
#include "uiproc/dialogs/poster/poster_controls.h"

#include <windowsx.h>

#include <string>

#include "platform/handles.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;

namespace {

constexpr COLORREF kBackground = RGB(240, 255, 255);
constexpr COLORREF kSkipped = RGB(128, 128, 128);
constexpr COLORREF kPrinted = RGB(255, 255, 255);
constexpr COLORREF kNumber = RGB(0, 0, 255);
constexpr int kPictureInset = 2;
constexpr uint32_t kScaleByPercentage = 2;
constexpr uint32_t kLandscape = 2;

}  // namespace

// ---- the tiles

bool CPosterMaskPicture::OnInitDialog() {
    // Read once at setup; later refreshes keep this layout, and it is 0 without a manager.
    layout_ = Manager() ? Manager()->GetValue(fid::kPoster) : 0;
    // SS_OWNERDRAW makes Windows ask for the drawing through WM_DRAWITEM instead of painting the
    // static control itself.
    ModifyStyle(GetHwnd(), SS_OWNERDRAW);
    return true;
}

PosterShape CPosterMaskPicture::Shape() const {
    PosterShape shape{.layout = layout_};
    auto* manager = Manager();
    auto* model = Model();
    if (!manager || !model) return shape;
    // With zoom on, the sheets that come out have the output paper's size, so the tiles follow
    // that and not the original's.
    const Eid paper = manager->GetValue(fid::kZoom) != zoom::kOff ? manager->GetValue(fid::kOutputPaper)
                                                                  : manager->GetValue(fid::kPaperSize);
    // Function 35 holds every paper, with the same ids, where the model has it.
    const UICore::Fid holder = model->FindElementNode(fid::kOutputPaper, paper) ? fid::kOutputPaper : fid::kPaperSize;
    // A paper without a known size counts as 0 by 0, which DrawSlices treats as not wide.
    shape.paperWidth = model->ElementAttribute(holder, paper, Attr::kPaperWidth).value_or(0);
    shape.paperLength = model->ElementAttribute(holder, paper, Attr::kPaperLength).value_or(0);
    shape.portrait = manager->GetValue(fid::kOrientation) != kLandscape;
    return shape;
}

void CPosterMaskPicture::Refresh() {
    RECT client{};
    GetClientRect(GetHwnd(), &client);
    picture_ = LayOutPoster(Shape(), client);
    InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CPosterMaskPicture::ToggleAt(POINT point) {
    auto* model = Model();
    // The poster is drawn as it prints, also in a mirrored dialog.
    if (GetWindowLongW(GetHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
        RECT client{};
        GetClientRect(GetHwnd(), &client);
        // Client x runs from the right edge in a mirrored window, while the tiles are laid out
        // from the left. In a client area 200 wide, x = 199 is the left edge and becomes 0.
        point.x = client.right - 1 - point.x;
    }
    const int tile = PosterTileAt(picture_, point);
    if (!model || tile < 0) return;
    const auto mask = static_cast<uint32_t>(model->IntegerValue(fid::kPosterSkippedTiles).value_or(0));
    // The exclusive or flips just the clicked tile's bit. With two tiles of which the first is
    // skipped, the mask is 01; a click on the second gives 11, which is the full mask, and the
    // click is dropped.
    const uint32_t toggled = mask ^ (1u << tile);
    // Some tile must still be printed.
    if ((toggled & PosterFullMask(layout_)) == PosterFullMask(layout_)) return;
    model->SetIntegerValue(fid::kPosterSkippedTiles, static_cast<int32_t>(toggled));
    NotifySheet();
    Refresh();
}

bool CDialogPoster::OnInitDialog() {
    picture_ = FindControl<CPosterMaskPicture>();
    if (picture_) {
        // The hook is installed only when the picture was found; OnMouse relies on this and uses
        // picture_ without a null test.
        mouseHook_.Install(GetHwnd(), [this](UINT message, WPARAM, LPARAM lParam) { return OnMouse(message, lParam); });
    }
    return true;
}

std::optional<LRESULT> CDialogPoster::OnMouse(UINT message, LPARAM lParam) {
    // The second of two quick clicks can arrive as a double click, so it must toggle too;
    // otherwise it would be lost.
    if ((message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) || !picture_->GetHwnd()) return std::nullopt;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The message gives the point relative to the dialog, but the tiles are measured from the
    // picture's own corner.
    MapWindowPoints(GetHwnd(), picture_->GetHwnd(), &point, 1);
    picture_->ToggleAt(point);
    return std::nullopt;
}

void CPosterMaskPicture::DrawSlices(HDC dc) const {
    if (!Resource() || !Info() || picture_.tiles.empty()) return;
    const PosterShape shape = Shape();
    const bool widePaper = shape.paperWidth > shape.paperLength;
    // Orientation turns the paper, so a wide paper swaps the two images. A paper of 210 by 297
    // takes the portrait image when portrait is set; one of 297 by 210 takes the landscape image
    // then, and the portrait image in landscape.
    const bool portraitPicture = widePaper != shape.portrait;
    const auto image = portraitPicture ? Info()->GetImageIdPortrait() : Info()->GetImageIdLandscape();
    const UniqueBitmap bitmap(image ? Resource()->LoadResBitmap(static_cast<WORD>(*image)) : nullptr);
    BITMAP size{};
    if (!bitmap || !GetObjectW(bitmap.get(), sizeof size, &size)) return;
    const UniqueDC source(CreateCompatibleDC(dc));
    const HGDIOBJ before = SelectObject(source.get(), bitmap.get());
    const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
    // Layout 1 splits the picture in two, side by side when wide and one above the other when not;
    // the others use a square grid.
    const int columns = layout_ == 1 ? (picture_.wide ? 2 : 1) : picture_.gridSide;
    const int rows = layout_ == 1 ? (picture_.wide ? 1 : 2) : picture_.gridSide;
    const int sliceWidth = size.bmWidth / columns, sliceHeight = size.bmHeight / rows;
    for (size_t i = 0; i < picture_.tiles.size(); ++i) {
        RECT target = picture_.tiles[i];
        // The inset keeps the slice off the tile's black frame.
        InflateRect(&target, -kPictureInset, -kPictureInset);
        // Tiles count row by row. With three columns, index 5 gives column 2 and row 1; in an
        // image 300 pixels wide its slice starts at x = 200.
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // The AND darkens the picture over a skipped tile's grey.
        StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source.get(),
                   column * sliceWidth, row * sliceHeight, sliceWidth, sliceHeight, SRCAND);
    }
    SetStretchBltMode(dc, previousMode);
    SelectObject(source.get(), before);
}

void CPosterMaskPicture::DrawNumbers(HDC dc, uint32_t mask) const {
    const UniqueFont font(Resource() ? Resource()->CreateStandardFont(dc, FW_NORMAL, false) : nullptr);
    const HGDIOBJ before = font ? SelectObject(dc, font.get()) : nullptr;
    SetTextColor(dc, kNumber);
    const bool stretched = picture_.sideRatio == 3;
    for (size_t i = 0; i < picture_.tiles.size(); ++i) {
        // The number's background box takes the colour of the tile's fill, so it does not stand
        // out on a skipped tile.
        SetBkColor(dc, mask & (1u << i) ? kSkipped : kPrinted);
        const std::wstring number = std::to_wstring(i + 1);
        TextOutW(dc, picture_.tiles[i].left + (stretched ? 2 : 5), picture_.tiles[i].top + (stretched ? 1 : 5),
                 number.c_str(), static_cast<int>(number.size()));
    }
    // The font is destroyed on return while the caller's context lives on, so it must not stay
    // selected there.
    if (before) SelectObject(dc, before);
}

bool CPosterMaskPicture::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const RECT& client = item.rcItem;
    const int width = client.right - client.left, height = client.bottom - client.top;
    const UniqueDC memory(CreateCompatibleDC(item.hDC));
    const UniqueBitmap canvas(CreateCompatibleBitmap(item.hDC, width, height));
    if (!memory || !canvas) return true;
    const HGDIOBJ before = SelectObject(memory.get(), canvas.get());
    const UniqueBrush background(CreateSolidBrush(kBackground));
    FillRect(memory.get(), &client, background.get());

    // Read once, so that the fills and the numbers of one drawing agree.
    const auto mask = static_cast<uint32_t>(Model() ? Model()->IntegerValue(fid::kPosterSkippedTiles).value_or(0) : 0);
    const UniqueBrush skipped(CreateSolidBrush(kSkipped)), printed(CreateSolidBrush(kPrinted));
    for (size_t i = 0; i < picture_.tiles.size(); ++i) {
        RECT tile = picture_.tiles[i];
        FrameRect(memory.get(), &tile, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The fill starts one pixel inside, or it would cover the frame just drawn.
        InflateRect(&tile, -1, -1);
        FillRect(memory.get(), &tile, mask & (1u << i) ? skipped.get() : printed.get());
    }
    // The slices need the fills beneath them: AND with white (255) keeps a colour, while AND with
    // the grey 128 turns a channel of 200 into 128 and one of 100 into 0. The numbers come last to
    // stay on top.
    DrawSlices(memory.get());
    DrawNumbers(memory.get(), mask);
    const DWORD layout = GetLayout(item.hDC);
    // Without mirroring the copy keeps left and right as laid out, which the conversion in
    // ToggleAt counts on. The caller's layout is put back afterwards.
    SetLayout(item.hDC, 0);
    BitBlt(item.hDC, client.left + 1, client.top + 1, width - 2, height - 2, memory.get(), 1, 1, SRCCOPY);
    SetLayout(item.hDC, layout);
    // The canvas is declared after the memory context and so destroyed first; GDI cannot delete a
    // bitmap that is still selected.
    SelectObject(memory.get(), before);
    return true;
}

// ---- zoom

bool CZoomCheck::StoreValue(const StoreOptions& options) {
    auto* manager = Manager();
    auto* model = Model();
    if (!manager || !model) return false;
    const Eid paper = manager->GetValue(fid::kPaperSize);
    // Both papers are read before anything changes, because the steps below may set the paper size
    // and reset the output paper.
    const Eid output = manager->GetValue(fid::kOutputPaper);
    if (!GetCheck() && model->EvaluateElementLogical(UICore::MakeElementKey(fid::kPaperSize, paper))) {
        manager->SetValue(fid::kPaperSize, output, {.applyRecommendations = true, .checkAndPropagate = true});
    } else if (paper != output) {
        for (const Attr message : {Attr::kMid, Attr::kSubMid}) {
            // A paper can carry both messages, and then both are shown; an absent or non-positive
            // id shows nothing.
            if (const auto mid = model->ElementAttribute(fid::kPaperSize, paper, message); mid && *mid > 0) {
                ShowItemMessage(static_cast<uint32_t>(*mid));
            }
        }
    }
    manager->ResetFunctionToDefault(fid::kOutputPaper);
    // The zoom decides the paper sizes, so it goes first in the rules' order.
    StoreOptions forced = options;
    forced.raiseFirst = true;
    return CCheckBox::StoreValue(forced);
}

void CScaleEdit::Refresh() {
    if (Manager() && Manager()->GetValue(fid::kZoom) != zoom::kOff) return CSpinText::Refresh();
    // The guard needs a name to live until the end of the function and so span the ShowText call.
    const auto changing = ChangingText();
    ShowText(L"");
}

bool CScaleEdit::OnNotify(WORD code) {
    if (code != EN_KILLFOCUS) return CSpinText::OnNotify(code);
    const int32_t typed = GetNumber().value_or(0);
    // An empty field and a typed 0 are treated alike: the field shows 100 before the text is
    // committed.
    if (typed == 0) {
        const auto changing = ChangingText();
        ShowText(L"100");
    }
    const bool committed = CommitText();
    // The check uses the number as it was read on leaving, not the 100 put in its place nor what
    // the commit made of it.
    if (Manager() && Manager()->GetValue(fid::kZoom) == kScaleByPercentage && (typed < GetMin() || typed > GetMax())) {
        ShowControlMessage(poster_message::kScaleOutOfRange);
    }
    return committed;
}

bool CScaleEdit::OnUserEdit() {
    // Any number of digits may be typed: a scale out of range is reported when the field is left.
    if (!ValidateInput(LengthCheck::kSkip)) return false;
    return ChangeValue();
}

ControlState CButtonImageOption::FilterState(ControlState state) {
    state = CButton::FilterState(state);
    // The lock can only take away: a state that the base class has already made other than normal
    // is returned as it is.
    if (state != ControlState::kNormal || !Manager()) return state;
    return Manager()->GetValue(fid::kSettingsLock) == toggle::kOn ? ControlState::kDisabled : state;
}

}  // namespace UIProc
