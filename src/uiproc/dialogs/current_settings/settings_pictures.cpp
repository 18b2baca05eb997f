#include "uiproc/dialogs/current_settings/settings_pictures.h"

#include <algorithm>
#include <atomic>

#include "datamgr/ui_info.h"
#include "uiproc/framework/controls/control_drawing.h"
#include "uiproc/framework/controls/transparent_bitmaps.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

namespace {

using UICore::Eid;
using UICore::Fid;

constexpr COLORREF kHeadingColor = RGB(0, 0, 255);
constexpr int kMargin = 5;
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

bool IsScaling(uint32_t zoomValue) {
    return zoomValue == zoom::kFitToPage || zoomValue == zoom::kPercent;
}

POINT CentredIn(const RECT& area, SIZE size) {
    return {area.left + (area.right - area.left - size.cx) / 2, area.top + (area.bottom - area.top - size.cy) / 2};
}

/// A bitmap of `size` in the window colour, selected into its own device context.
struct Canvas {
    Canvas(HDC like, SIZE size)
        : dc(CreateCompatibleDC(like)),
          bitmap(CreateCompatibleBitmap(like, size.cx, size.cy)),
          selected(dc.get(), bitmap.get()) {
        const RECT all{0, 0, size.cx, size.cy};
        FillRect(dc.get(), &all, GetSysColorBrush(COLOR_WINDOW));
    }

    UniqueDC dc;
    UniqueBitmap bitmap;
    ScopedSelect selected;
};

}  // namespace

// What every picture shares.

bool CSettingsPictureBase::OnInitDialog() {
    if (!GetHwnd()) return true;
    GetClientRect(GetHwnd(), &client_);
    subclass_.Install(GetHwnd(), [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        // The frame is the window's own; the inside is ours.
        const LRESULT answer = DefSubclassProc(GetHwnd(), message, wParam, lParam);
        Paint();
        return answer;
    });
    return true;
}

void CSettingsPictureBase::Refresh() {
    if (GetHwnd()) RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INTERNALPAINT | RDW_INVALIDATE | RDW_NOERASE);
}

void CSettingsPictureBase::Paint() {
    const int width = client_.right - client_.left, height = client_.bottom - client_.top;
    if (!Manager() || !Resource() || width <= 2 || height <= 2) return;
    const WindowDC window(GetHwnd());
    Canvas canvas(window.get(), {width, height});
    SetBkColor(canvas.dc.get(), GetSysColor(COLOR_WINDOW));
    SetTextColor(canvas.dc.get(), GetSysColor(COLOR_WINDOWTEXT));
    {
        // Text is laid out from the right, and the window, which a right-to-left dialog mirrors, must not mirror
        // it back. Pictures are mirrored with their window.
        const bool text = IsRightToLeft() && IsWrittenText();
        const ScopedLayout drawing(canvas.dc.get(), text ? LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED : 0);
        Draw(canvas.dc.get(), client_);
        bitmaps_.clear();
        const DWORD layout = GetLayout(window.get());
        const ScopedLayout copying(window.get(), text ? layout | LAYOUT_BITMAPORIENTATIONPRESERVED : layout);
        BitBlt(window.get(), client_.left + 1, client_.top + 1, width - 2, height - 2, canvas.dc.get(), 1, 1, SRCCOPY);
    }
}

uint32_t CSettingsPictureBase::Value(Fid fid) const {
    return Manager()->GetValue(fid);
}

bool CSettingsPictureBase::IsVisible(Fid fid) const {
    return Model() && Model()->HasFunction(fid) && Manager()->IsFunctionVisible(fid);
}

HBITMAP CSettingsPictureBase::Bitmap(WORD id) {
    UniqueBitmap bitmap(Resource()->LoadResBitmap(id));
    if (!bitmap) return nullptr;
    bitmaps_.push_back(std::move(bitmap));
    return bitmaps_.back().get();
}

COLORREF CSettingsPictureBase::KeyColor(WORD id) const {
    return Resource()->GetColorFromString(id).value_or(kStandardKeyColor);
}

bool CSettingsPictureBase::ShowsPrinter() const {
    const DataMgr::CUIInfoInk* information = Hub()->GetUIInfo();
    const auto state =
        information ? information->GetFunctionUIState(fid::kPrinterPicture) : DataMgr::UIState::kNotListed;
    return state != DataMgr::UIState::kNotListed && state != DataMgr::UIState::kHidden;
}

HBITMAP CSettingsPictureBase::PaperBitmap() {
    const CurrentSettingsPictureIds& ids = Manager()->GetCurrentSettingsPictureIds();
    const bool upright = Model()->IsPaperShapeMatchingOrientation();
    int id = ids.paper;
    if (!upright) id += ids.wideOffset;
    if (Value(fid::kOutputColor) == output_color::kMonochrome) id += ids.monochromeOffset;

    const uint32_t pages = Value(fid::kPagesPerSheet), order = Value(fid::kPageOrder), bind = Value(fid::kBinding);
    if (Value(fid::kBooklet) != toggle::kOn) {
        if (pages == pages_per_sheet::kTwo) {
            if (order == page_order::kLeftToRight || order == page_order::kTopToBottom) id += ids.twoUpOffset;
            if (order == page_order::kRightToLeft) id += ids.twoUpReversedOffset;
        } else if (pages == pages_per_sheet::kFour && order <= page_order::kDownThenLeft) {
            constexpr int kSlot[] = {0, 2, 1, 3};  // the offsets are for the orders 0, 2, 1 and 3
            id += ids.fourUpOffsets[kSlot[order]];
        }
        if (const uint32_t poster = Value(fid::kPoster); poster >= 1 && poster <= 4)
            id += ids.posterOffsets[poster - 1];
    } else if (!upright ? bind == binding::kTop : bind == binding::kLeft) {
        id += ids.bookletOffset;
    } else if (upright && bind == binding::kRight) {
        id += ids.bookletReversedOffset;
    }
    return Bitmap(static_cast<WORD>(id));
}

UniqueBitmap CSettingsPictureBase::ComposePaper() {
    const CurrentSettingsPictureIds& ids = Manager()->GetCurrentSettingsPictureIds();
    const HBITMAP paper = PaperBitmap();
    if (!paper) return {};
    const WindowDC screen(nullptr);
    Canvas canvas(screen.get(), BitmapSize(paper));
    CopyTransparent(canvas.dc.get(), {0, 0}, paper, kStandardKeyColor);

    const bool upright = Model()->IsPaperShapeMatchingOrientation();
    const bool twoUp = Value(fid::kPagesPerSheet) == pages_per_sheet::kTwo;
    const uint32_t twoSided = Value(fid::kTwoSided);
    if ((twoSided == two_sided::kAutomatic || twoSided == two_sided::kManual) && Value(fid::kBooklet) != toggle::kOn) {
        constexpr int kSlot[] = {0, 2, 1};  // bindings 0, 1, 2 in the order of the record: 0, 2, 1
        const uint32_t bind = Value(fid::kBinding);
        const auto& marks = upright != twoUp ? ids.tallBindings : ids.wideBindings;
        if (bind <= binding::kTop) {
            if (const HBITMAP mark = Bitmap(marks[kSlot[bind]])) {
                CopyTransparent(canvas.dc.get(), {0, 0}, mark, KeyColor(ids.overlayKeyColor));
            }
        }
    }
    if (IsScaling(Value(fid::kZoom))) {
        const bool wide = upright == (twoUp || Value(fid::kBooklet) == toggle::kOn);
        if (const HBITMAP mark = Bitmap(wide ? ids.wideFit : ids.tallFit)) {
            CopyTransparent(canvas.dc.get(), {0, 0}, mark, kStandardKeyColor);
        }
    }
    return std::move(canvas.bitmap);  // the canvas lets go of it as it ends
}

void CSettingsPictureBase::DrawPaper(HDC dc, const RECT& area) {
    const UniqueBitmap paper = ComposePaper();
    if (!paper) return;
    CopyTransparent(dc, CentredIn(area, BitmapSize(paper.get())), paper.get(),
                    KeyColor(Manager()->GetCurrentSettingsPictureIds().paperKeyColor));
}

HBITMAP CSettingsPictureBase::PrinterBitmap() {
    const CurrentSettingsPictureIds& ids = Manager()->GetCurrentSettingsPictureIds();
    const uint32_t bin =
        Model()->ElementAttribute(fid::kInputBin, Value(fid::kInputBin), UICore::Attr::kFlag).value_or(0);
    if (bin & bin_flag::kDisc) return Bitmap(ids.discTrayPrinter);
    if (bin & bin_picture_flag::kRearFeed) {
        return Bitmap(bin & bin_picture_flag::kAlternateRearFeed ? ids.alternateRearFeedPrinter : ids.rearFeedPrinter);
    }
    return Bitmap(bin & bin_picture_flag::kSecondFeed ? ids.secondFeedPrinter : ids.printer);
}

HBITMAP CSettingsPictureBase::PaperPathBitmap() {
    const CurrentSettingsPictureIds& ids = Manager()->GetCurrentSettingsPictureIds();
    const uint32_t bin =
        Model()->ElementAttribute(fid::kInputBin, Value(fid::kInputBin), UICore::Attr::kFlag).value_or(0);
    if (bin & bin_flag::kDisc) return nullptr;
    int id = ids.printer;
    if (bin & bin_picture_flag::kRearFeed) {
        id = bin & bin_picture_flag::kAlternateRearFeed ? ids.alternateRearFeedPrinter : ids.rearFeedPrinter;
    } else if (bin & bin_picture_flag::kSecondFeed) {
        id = ids.secondFeedPrinter;
    }

    const bool scaled = IsScaling(Value(fid::kZoom));
    const Fid paperFid = scaled ? fid::kOutputPaper : fid::kPaperSize;
    const Eid paper = Value(paperFid);
    const uint32_t flags = Model()->ElementAttribute(paperFid, paper, UICore::Attr::kFlag).value_or(0);
    if (!Model()->IsPaperPortraitShaped(scaled ? 0 : paper)) {
        id += ids.widePaperOffset;
    } else if (Value(fid::kFoldedCard) == toggle::kOn) {
        id += ids.foldedCardOffset;
    } else if (flags & paper_flag::kEnvelope) {
        id += ids.envelopeOffset;
    }
    const bool turned = (Value(fid::kRotate180) == toggle::kOn) != ((flags & paper_flag::kFedRotated) != 0);
    const bool portrait = Value(fid::kOrientation) == orientation::kPortrait;
    id += ids.pathOffsets[(portrait ? 0 : 2) + (turned ? 1 : 0)];
    return Bitmap(static_cast<WORD>(id));
}

void CSettingsPictureBase::DrawPrinter(HDC dc, const RECT& area) {
    const HBITMAP printer = PrinterBitmap();
    if (!printer) return;
    const SIZE size = BitmapSize(printer);
    const POINT at = CentredIn(area, size);
    CopyTransparent(dc, at, printer, kStandardKeyColor);
    if (const HBITMAP path = PaperPathBitmap()) {
        const SIZE pathSize = BitmapSize(path);
        CopyBitmap(dc, {at.x + size.cx - pathSize.cx, at.y + size.cy - pathSize.cy}, path, SRCAND);
    }
}

HICON CSettingsPictureBase::CollateIcon() {
    const bool collate = Value(fid::kCollate) == toggle::kOn;
    const bool reversed = Value(fid::kReverseOrder) == toggle::kOn;
    const WORD id = Manager()->GetCopiesIconIds().Icon(collate, reversed, IsRightToLeft());
    collateIcon_.reset(static_cast<HICON>(Resource()->LoadResImage(id, IMAGE_ICON, 0, 0, 0)));
    return collateIcon_.get();
}

void CSettingsPictureBase::DrawCollate(HDC dc, const RECT& area, bool centredVertically) {
    const HICON icon = collateIcon_ ? collateIcon_.get() : CollateIcon();
    const auto size = IconSize(icon);
    if (!size) return;
    POINT at = CentredIn(area, *size);
    if (!centredVertically) at.y = area.top;
    DrawIconEx(dc, at.x, at.y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

void CSettingsPictureBase::DrawIconUpright(HDC dc, const RECT& place, HICON icon) const {
    const int width = place.right - place.left, height = place.bottom - place.top;
    if (!IsRightToLeft()) {
        DrawIconEx(dc, place.left, place.top, icon, width, height, 0, nullptr, DI_NORMAL);
        return;
    }
    // A right-to-left window mirrors the whole picture, and the icon with it: it is drawn mirrored to come out right.
    // The collate icons need not be: the right-to-left ones are made for mirroring.
    const ScopedLayout mirrored(dc, LAYOUT_RTL);
    DrawIconEx(dc, client_.right - client_.left - place.right, place.top, icon, width, height, 0, nullptr, DI_NORMAL);
}

// The settings in words.

namespace {

/// Writes one line after another.
class LineWriter {
public:
    LineWriter(HDC dc, const RECT& client, UIRes::IUIResource& resource)
        : dc_(dc),
          client_(client),
          bold_(resource.CreateStandardFont(dc, kBoldWeight, false)),
          normal_(resource.CreateStandardFont(dc, kNormalWeight, false)) {
        const ScopedSelect font(dc, normal_.get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        height_ = metrics.tmHeight;
    }

    /// The line that comes next; taking it is up to the caller.
    int Next() const { return next_; }
    void Skip(int lines = 1) { next_ += lines; }

    RECT Line(int n) const {
        const int top = client_.top + (n - 1) * height_ + 2 * n;
        return {client_.left + kMargin, top, client_.right - kMargin, top + height_};
    }

    void Heading(const std::wstring& text) {
        const ScopedSelect font(dc_, bold_.get());
        const COLORREF previous = SetTextColor(dc_, kHeadingColor);
        RECT line = Line(next_++);
        DrawTextW(dc_, text.c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(dc_, previous);
    }

    /// A label, a colon and (unless it is empty) the value, on line `n`.
    void Setting(int n, const std::wstring& label, const std::optional<std::wstring>& value) {
        RECT line = Line(n);
        const std::wstring caption = label + L":";
        SIZE extent{};
        {
            const ScopedSelect font(dc_, bold_.get());
            DrawTextW(dc_, caption.c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
            GetTextExtentPoint32W(dc_, caption.c_str(), static_cast<int>(caption.size()), &extent);
        }
        if (!value) return;
        const ScopedSelect font(dc_, normal_.get());
        line.left += extent.cx + kMargin;
        DrawTextW(dc_, value->c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    void Separator() {
        const RECT line = Line(next_);
        const int middle = (line.top + line.bottom) / 2;
        MoveToEx(dc_, line.left, middle, nullptr);
        LineTo(dc_, line.right, middle);
    }

private:
    HDC dc_;
    RECT client_;
    UniqueFont bold_, normal_;
    int height_ = 0;
    int next_ = 1;
};

}  // namespace

void CCurrentSettingsPicture::Draw(HDC dc, const RECT& client) {
    CUIProcManagerCommon& manager = *Manager();
    UIRes::IUIResource& resource = *Resource();
    const CurrentSettingsLabelIds& labels = manager.GetCurrentSettingsLabelIds();
    LineWriter lines(dc, client, resource);

    const auto label = [&](Fid fid, WORD stringId) {
        if (manager.GetFunctionFlags(fid) & function_flag::kNamedByModel) {
            if (auto name = resource.GetFunctionName(fid); name && !name->empty()) return *name;
        }
        return ResourceString(stringId);
    };
    const auto valueOf = [&](Fid fid) -> std::optional<std::wstring> {
        if (manager.GetFunctionType(fid) == UICore::FunctionType::kList) {
            const auto current = Model()->GetCurrentElement(fid);
            return current ? std::optional(ElementName(fid, *current)) : std::nullopt;
        }
        if (manager.GetFunctionType(fid) == UICore::FunctionType::kInteger) {
            const auto number = Model()->IntegerValue(fid);
            return number ? std::optional(std::to_wstring(*number)) : std::nullopt;
        }
        return std::wstring();
    };
    // The main settings keep their lines whether the sheet shows them or not.
    const auto always = [&](Fid fid, WORD stringId) {
        lines.Setting(lines.Next(), label(fid, stringId), valueOf(fid));
        lines.Skip();
    };
    const auto setting = [&](Fid fid, WORD stringId) {
        if (IsVisible(fid)) always(fid, stringId);
    };

    lines.Heading(ResourceString(labels.mainHeading));
    always(fid::kInputBin, labels.inputBin);
    always(fid::kPaperSize, labels.paperSize);
    always(fid::kOrientation, labels.orientation);
    always(fid::kMediaType, labels.mediaType);
    lines.Setting(lines.Next(), label(fid::kResolution, labels.quality), manager.GetPrintQualityText());
    lines.Skip();
    if (SelectableElements(fid::kOutputColor).size() > 1) always(fid::kOutputColor, labels.outputColor);
    setting(fid::kTwoSided, labels.twoSided);
    setting(fid::kFoldedCard, labels.foldedCard);

    if (IsVisible(fid::kPagesPerSheet) || IsVisible(fid::kPoster)) {
        const uint32_t pages = Value(fid::kPagesPerSheet), poster = Value(fid::kPoster);
        std::optional<std::wstring> value;
        if (poster == poster::kOff && pages <= pages_per_sheet::kFour) {
            value = ElementName(fid::kPagesPerSheet, pages);
        } else if (pages == pages_per_sheet::kOne && poster >= 1 && poster <= 4) {
            value = ElementName(fid::kPoster, poster);
        }
        lines.Setting(lines.Next(), ResourceString(IsVisible(fid::kPoster) ? labels.layout : labels.pagesPerSheet),
                      value);
    }
    lines.Skip();
    always(fid::kCopies, labels.copies);
    always(fid::kCollate, labels.collate);
    if (IsVisible(fid::kReverseOrder)) {
        lines.Setting(lines.Next(), label(fid::kReverseOrder, labels.reverseOrder), valueOf(fid::kReverseOrder));
    }
    lines.Skip();

    lines.Skip();
    lines.Separator();
    lines.Skip();
    lines.Heading(ResourceString(labels.moreHeading));
    const bool scaling = IsScaling(Value(fid::kZoom));
    lines.Setting(
        lines.Next(), ResourceString(labels.outputPaper),
        scaling ? ElementName(fid::kOutputPaper, Value(fid::kOutputPaper)) : ResourceString(labels.sameAsDocument));
    lines.Skip();
    if (scaling) {
        const std::wstring percent = std::to_wstring(static_cast<int32_t>(Value(fid::kZoomPercent)));
        lines.Setting(lines.Next(), ResourceString(labels.zoom),
                      FillPlaceholder(ResourceString(labels.zoomFormat), percent));
    }
    lines.Skip();

    if (IsVisible(fid::kColorManagement)) {
        const int first = lines.Next();
        const auto colors = SelectableElements(fid::kOutputColor);
        if (!manager.IsFunctionEnabled(fid::kColorManagement)) {
            lines.Skip(2);
        } else if (std::ranges::count(colors, output_color::kColor) != 0) {
            lines.Setting(first, ResourceString(labels.colorManagement), valueOf(fid::kColorManagement));
            const uint32_t management = Value(fid::kColorManagement);
            if (management == color_management::kControls &&
                manager.IsElementVisible(fid::kColorMode, Value(fid::kColorMode))) {
                lines.Setting(first + 1, ResourceString(labels.colorMode), valueOf(fid::kColorMode));
            } else if (management == color_management::kPhotoEnhance) {
                std::wstring sceneLabel = ResourceString(labels.scene);
                if (sceneLabel.empty()) sceneLabel = ResourceString(labels.sceneFallback);
                lines.Setting(first + 1, sceneLabel, valueOf(fid::kScene));
            }
            lines.Skip(2);
        } else {
            lines.Setting(first, ResourceString(labels.colorCorrection), valueOf(fid::kColorCorrection));
            lines.Skip();
        }
    }
    const std::pair<Fid, WORD> rest[] = {
        {fid::kEmphasizeText, labels.emphasizeText}, {fid::kFixRedEye, labels.fixRedEye},
        {fid::kCopyGuard, labels.copyGuard},         {fid::kStamp, labels.stamp},
        {fid::kHeaderFooter, labels.headerFooter},   {fid::kConfidentialJob, labels.confidentialJob},
        {fid::kRotate180, labels.rotate180},         {fid::kBidirectional, labels.bidirectional},
        {fid::kMirrorImage, labels.mirrorImage},
    };
    for (const auto& [fid, stringId] : rest) setting(fid, stringId);
}

// The previews.

void CCurrentSimplePreviewPicture::Draw(HDC dc, const RECT& client) {
    if (!ShowsPrinter()) return DrawPaper(dc, client);
    const SIZE paper = BitmapSize(PaperBitmap()), printer = BitmapSize(PrinterBitmap());
    const int width = client.right - client.left;
    const int split =
        paper.cx + printer.cx > 0 ? client.left + width * paper.cx / (paper.cx + printer.cx) : client.left;
    DrawPaper(dc, {client.left, client.top, split, client.bottom});
    DrawPrinter(dc, {split, client.top, client.right, client.bottom});
}

CCurrentSimplePreviewPictureWithCollate::Layout CCurrentSimplePreviewPictureWithCollate::LayOut(const RECT& client,
                                                                                                bool printer) {
    const SIZE paper = BitmapSize(PaperBitmap());
    const SIZE machine = printer ? BitmapSize(PrinterBitmap()) : SIZE{};
    SIZE collate{};
    if (const HICON icon = CollateIcon()) collate = IconSize(icon).value_or(SIZE{});
    const int width = client.right - client.left, height = client.bottom - client.top;
    const int side = std::max(machine.cx, collate.cx);
    const int split = paper.cx + side > 0 ? client.left + width * paper.cx / (paper.cx + side) : client.left;
    const int above = printer ? machine.cy : collate.cy * 3 / 2;
    const int printerBottom = above + collate.cy > 0 ? client.top + height * above / (above + collate.cy) : client.top;
    return {.paper = {client.left, client.top, split, client.bottom},
            .printer = {split, client.top, client.right, printerBottom},
            .collate = {split, printerBottom, client.right, client.bottom}};
}

void CCurrentSimplePreviewPictureWithCollate::Draw(HDC dc, const RECT& client) {
    const bool printer = ShowsPrinter();
    const Layout areas = LayOut(client, printer);
    DrawPaper(dc, areas.paper);
    if (printer) DrawPrinter(dc, areas.printer);
    DrawCollate(dc, areas.collate, false);
}

// The printer's status.

namespace {

constexpr UINT_PTR kMonitorRequestTimer = 100;
constexpr UINT kMonitorRequestPeriod = 180000;
constexpr UINT_PTR kStatusPollTimer = 101;
constexpr UINT kFirstPollPeriod = 100;
constexpr UINT kPollPeriod = 5000;

/// Set while some picture of the process runs the request timer.
constinit std::atomic<bool> monitorRequestTimerRunning{false};

}  // namespace

bool CCurrentSimplePreviewPictureWithPrinterStatus::OnInitDialog() {
    CCurrentSimplePreviewPictureWithCollate::OnInitDialog();
    const HWND dialog = GetParentDialog() ? GetParentDialog()->GetHwnd() : nullptr;
    if (!dialog) return true;
    firstPollPending_ = true;
    bool running = false;
    if (monitorRequestTimerRunning.compare_exchange_strong(running, true)) {
        AskMonitor();
        asksMonitor_ = SetTimer(dialog, kMonitorRequestTimer, kMonitorRequestPeriod, nullptr) != 0;
        if (!asksMonitor_) monitorRequestTimerRunning = false;
    }
    SetTimer(dialog, kStatusPollTimer, kFirstPollPeriod, nullptr);
    return true;
}

bool CCurrentSimplePreviewPictureWithPrinterStatus::OnDestroy() {
    const HWND dialog = GetParentDialog() ? GetParentDialog()->GetHwnd() : nullptr;
    if (dialog) KillTimer(dialog, kStatusPollTimer);
    // Another picture's end must not let a second request timer start while this one runs.
    if (asksMonitor_) {
        if (dialog) KillTimer(dialog, kMonitorRequestTimer);
        asksMonitor_ = false;
        monitorRequestTimerRunning = false;
    }
    return CCurrentSimplePreviewPictureWithCollate::OnDestroy();
}

bool CCurrentSimplePreviewPictureWithPrinterStatus::OwnsTimerId(UINT_PTR timerId) {
    return timerId == kStatusPollTimer || (timerId == kMonitorRequestTimer && asksMonitor_);
}

void CCurrentSimplePreviewPictureWithPrinterStatus::AskMonitor() {
    CommuUtil::CSTMWrapper* monitor = Hub() ? Hub()->GetSTMWrapper() : nullptr;
    if (!monitor) return;
    if (monitor->IsMonitorAvailable()) {
        monitor->SetQBFlag(CommuUtil::StatusState::kPending);
        monitor->StartMonitor();
    } else {
        monitor->SetQBFlag(CommuUtil::StatusState::kUnavailable);
    }
}

void CCurrentSimplePreviewPictureWithPrinterStatus::OnTimer(UINT_PTR timerId) {
    if (timerId == kMonitorRequestTimer) return AskMonitor();
    if (timerId != kStatusPollTimer) return;
    if (CommuUtil::CSTMWrapper* monitor = Hub() ? Hub()->GetSTMWrapper() : nullptr) status_ = monitor->GetQBFlag();
    // The picture that asked waits for the answer; the others show what there is.
    if (status_ == CommuUtil::StatusState::kPending && asksMonitor_) return;
    if (firstPollPending_) {
        firstPollPending_ = false;
        if (const HWND dialog = GetParentDialog() ? GetParentDialog()->GetHwnd() : nullptr) {
            SetTimer(dialog, kStatusPollTimer, kPollPeriod, nullptr);
        }
    }
    const PrinterStatusIds& ids = Manager()->GetPrinterStatusIds();
    if (status_ == CommuUtil::StatusState::kReady) statusIcon_ = ids.status2Icon;
    if (status_ == CommuUtil::StatusState::kUnavailable) statusIcon_ = ids.status3Icon;
    GetParentDialog()->UpdateControlsOfTypes({ControlType::kSimplePreviewWithCollate});
}

uint32_t CCurrentSimplePreviewPictureWithPrinterStatus::GetTooltipId() {
    POINT cursor{};
    if (!iconArea_ || !statusIcon_ || !GetCursorPos(&cursor) || !ScreenToClient(GetHwnd(), &cursor) ||
        !PtInRect(&*iconArea_, cursor)) {
        return 0;
    }
    const PrinterStatusIds& ids = Manager()->GetPrinterStatusIds();
    if (status_ == CommuUtil::StatusState::kReady) return ids.status2Tip;
    if (status_ == CommuUtil::StatusState::kUnavailable) return ids.status3Tip;
    return 0;
}

void CCurrentSimplePreviewPictureWithPrinterStatus::Draw(HDC dc, const RECT& client) {
    CCurrentSimplePreviewPictureWithCollate::Draw(dc, client);
    if (firstPollPending_ || !statusIcon_) return;
    const UniqueIcon icon(static_cast<HICON>(Resource()->LoadResImage(statusIcon_, IMAGE_ICON, 0, 0, 0)));
    if (!icon) return;
    if (!iconArea_) {
        // Every status icon takes the place and size of the first one.
        const UniqueIcon first(static_cast<HICON>(
            Resource()->LoadResImage(Manager()->GetPrinterStatusIds().status2Icon, IMAGE_ICON, 0, 0, 0)));
        const auto icon = first ? IconSize(first.get()) : std::nullopt;
        if (!icon) return;
        const SIZE size = *icon;
        const RECT printer = LayOut(client, ShowsPrinter()).printer;
        const int x = printer.right - size.cx / 4 - size.cx, y = printer.top + size.cy / 4;
        iconArea_ = RECT{x, y, x + size.cx, y + size.cy};
    }
    DrawIconUpright(dc, *iconArea_, icon.get());
}

void CCollatePicture::Draw(HDC dc, const RECT& client) {
    CollateIcon();
    DrawCollate(dc, client, true);
}

void CPrinterOrPaperPicture::Draw(HDC dc, const RECT& client) {
    if (printer_) {
        DrawPrinter(dc, client);
    } else {
        DrawPaper(dc, client);
    }
}

}  // namespace UIProc
