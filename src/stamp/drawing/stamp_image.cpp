#include "stamp/drawing/stamp_image.h"

#include <algorithm>

#include "platform/guard.h"
#include "stamp/drawing/stamp_error.h"
#include "stamp/drawing/stamp_font.h"
#include "stamp/drawing/stamp_pattern.h"
#include "stamp/drawing/stamp_picture.h"

namespace Stamp {
namespace {

constexpr int kTextReferenceSize = 1500;
constexpr int kFullDensity = 100;
constexpr uint8_t kSecurityPreviewFloor = 200;

/// What a change of an item affects. For a pattern, every one that is listed redraws it.
enum class Effect { kContent, kTextContent, kDensity, kComposition, kPattern };

constexpr struct ItemEffect {
    Item item;
    Effect effect;
} kEffects[] = {
    {Item::kNumber, Effect::kComposition},
    {Item::kText, Effect::kContent},
    {Item::kPicturePath, Effect::kContent},
    {Item::kType, Effect::kContent},
    {Item::kPlacement, Effect::kComposition},
    {Item::kPositionPreset, Effect::kComposition},
    {Item::kPosition, Effect::kComposition},
    {Item::kPositionX, Effect::kComposition},
    {Item::kPositionY, Effect::kComposition},
    {Item::kSizeReference, Effect::kComposition},
    {Item::kSize, Effect::kComposition},
    {Item::kDensity, Effect::kDensity},
    {Item::kSecurityDensity, Effect::kDensity},
    {Item::kAngle, Effect::kTextContent},
    {Item::kFace, Effect::kContent},
    {Item::kColor, Effect::kTextContent},
    {Item::kBold, Effect::kContent},
    {Item::kItalic, Effect::kContent},
    {Item::kUnderline, Effect::kContent},
    {Item::kCircle, Effect::kContent},
    {Item::kFrame, Effect::kContent},
    {Item::kRowGap, Effect::kPattern},
    {Item::kLineStep, Effect::kPattern},
    {Item::kMethod, Effect::kContent},
    {Item::kReverse, Effect::kPattern},
    {Item::kTileSize, Effect::kPattern},
};

RECT WholeOf(SIZE size) {
    return {0, 0, size.cx, size.cy};
}

bool HasSize(const std::optional<SIZE>& size, int width, int height) {
    return size && size->cx == width && size->cy == height;
}

}  // namespace

bool CStampImage::SetValue(const CStampDataValue& value, Item item) {
    const bool wasPattern = IsPatternStamp(), wasInvisible = IsStampInvisible();
    if (!CStampCopy::SetValue(value, item)) return false;
    const bool all = wasInvisible || wasPattern != IsPatternStamp() || HasTextChanged();
    Invalidate(all ? Stage::kNothing : StageKeptBy(item));
    return true;
}

CStampImage::Stage CStampImage::StageKeptBy(Item item) const {
    const auto* row = std::ranges::find(kEffects, item, &ItemEffect::item);
    if (row == std::end(kEffects)) return Stage::kFinal;
    if (IsPatternStamp()) return Stage::kNothing;
    switch (row->effect) {
        case Effect::kContent: return Stage::kNothing;
        case Effect::kTextContent: return IsTextStamp() ? Stage::kNothing : Stage::kFinal;
        case Effect::kDensity: return IsTextStamp() ? Stage::kNothing : Stage::kContent;
        case Effect::kComposition: return Stage::kDensity;
        case Effect::kPattern: break;
    }
    return Stage::kFinal;
}

void CStampImage::Invalidate(Stage stage) {
    stage_ = std::min(stage_, stage);
}

bool CStampImage::HasTextChanged() const {
    return stage_ != Stage::kNothing && IsTextStamp() && ExpandText() != expandedText_;
}

void CStampImage::SetRecord(const SStampSet& record) {
    Assign(record);
    Invalidate(Stage::kNothing);
}

bool CStampImage::SetStampAreaSize(int width, int height) {
    const bool forget = width == 0 && height == 0;
    if (!forget && (width <= 0 || height <= 0)) return false;
    if (HasSize(area_, width, height)) return true;

    Invalidate(Stage::kNothing);
    area_ = SIZE{width, height};
    if (forget) {
        area_.reset();
        placement_.reset();
        for (UniqueBitmap* bitmap : {&content_, &lightened_, &final_}) bitmap->reset();
    }
    return true;
}

bool CStampImage::SetPaperSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!HasSize(paper_, width, height)) Invalidate(Stage::kNothing);
    paper_ = SIZE{width, height};
    return true;
}

void CStampImage::SetPreviewText(std::wstring text) {
    previewText_ = std::move(text);
    if (HasTextChanged()) Invalidate(Stage::kNothing);
}

void CStampImage::SetVariableValues(TextVariables variables) {
    variables_ = std::move(variables);
    Invalidate(Stage::kNothing);
}

std::wstring CStampImage::SourceText() const {
    return previewText_.empty() ? GetValue(Item::kText).GetString() : previewText_;
}

ExpandOptions CStampImage::GetExpandOptions() const {
    return {.firstLineOnly = !IsPatternStamp(),
            .securityMethod = IsSecurityMethod(),
            .locale = static_cast<uint16_t>(GetInteger(Item::kLocale))};
}

std::wstring CStampImage::ExpandText() const {
    return variables_.ExpandText(SourceText(), GetExpandOptions());
}

TextVariableUse CStampImage::GetTextVariableUse() const {
    TextVariableUse use;
    if (!IsTextStamp()) return use;
    for (const Variable variable : variables_.FindVariables(SourceText(), GetExpandOptions())) {
        use.identity |=
            variable == Variable::kUser || variable == Variable::kComputer || variable == Variable::kAddress;
        use.copyNumber |= variable == Variable::kCopyNumber;
    }
    return use;
}

std::optional<Pair> CStampImage::GetPositionForPreset(int positionPreset) const {
    if (!area_ || !placement_) return std::nullopt;
    return CStampCalc(*this, *area_).GetPositionForPreset(*placement_, positionPreset);
}

std::optional<HBITMAP> CStampImage::GetStampBitmap(HDC dc, RenderMode mode) {
    if (!area_ || !dc) return std::nullopt;
    if (std::exchange(renderMode_, mode) != mode) Invalidate(Stage::kNothing);

    // Memory device contexts inherit a mirrored layout.
    const DWORD layout = GetLayout(dc);
    const bool mirrored = layout != GDI_ERROR && (layout & LAYOUT_RTL);
    if (mirrored) SetLayout(dc, layout & ~LAYOUT_RTL);
    Guarded([&] { Render(dc); });
    if (mirrored) SetLayout(dc, layout);

    if (stage_ != Stage::kFinal) return std::nullopt;
    return final_.get();
}

void CStampImage::Render(HDC dc) {
    if (stage_ == Stage::kNothing) {
        content_.reset();
        contentSize_.reset();
        format_ = ChooseFormat();
        if (IsTextStamp()) RenderText(dc);
        if (IsPictureStamp()) RenderPicture(dc);
        stage_ = Stage::kContent;
    }
    if (stage_ == Stage::kContent) {
        lightened_.reset();
        if (IsPictureStamp() && content_) ApplyDensity(dc);
        stage_ = Stage::kDensity;
    }
    if (stage_ == Stage::kDensity) {
        final_.reset();
        placement_.reset();
        final_ = Compose(dc);
        stage_ = Stage::kFinal;
    }
}

DibFormat CStampImage::ChooseFormat() const {
    if (!IsPictureStamp()) {
        const int automatic = !IsPreview() || IsPatternStamp() ? 1 : kCompatibleDepth;
        return TextFormat(requestedDepth_ ? requestedDepth_ : automatic);
    }
    const bool printing = !IsPreview() && renderMode_ == RenderMode::kPrint;
    DibFormat format = printing ? ReadPictureFormat(PicturePath()) : DibFormat{kDefaultPictureDepth};
    if (requestedDepth_) format.depth = requestedDepth_ >= format.depth ? requestedDepth_ : kDefaultPictureDepth;
    // The page around the picture is white, also when the picture has no white of its own; a full table leaves no
    // room for it, and the page would take the nearest of the picture's colours.
    const bool hasWhite = std::ranges::any_of(
        format.colors, [](RGBQUAD entry) { return (entry.rgbRed & entry.rgbGreen & entry.rgbBlue) == 255; });
    const size_t room = ColorTableSize(format.depth);
    if (hasWhite || room == 0) return format;
    if (format.colors.size() >= room) return {kDefaultPictureDepth};
    format.colors.push_back(kWhiteEntry);
    return format;
}

void CStampImage::RenderText(HDC dc) {
    expandedText_ = ExpandText();
    if (expandedText_.empty() || IsPatternStamp()) return;

    const CStampFont font(*this, expandedText_, kTextReferenceSize);
    const ContentSize size = font.GetOuterAndTextSize(dc);
    if (size.text.cx <= 0 || size.text.cy <= 0) return;

    content_ = CreateStampDib(dc, font.GetDrawnSize(size), format_);
    const Canvas canvas(dc, content_.get());
    canvas.FillWhite();
    if (!canvas.HasColorTable()) SetTextColor(canvas.get(), GetStampTextColor());
    font.Draw(canvas.get(), size);
    contentSize_ = size;
}

void CStampImage::RenderPicture(HDC dc) {
    const StampPicture picture(PicturePath());
    if (!picture) return;
    const SIZE size = picture.GetPictureSize(Round(ToPoint(*area_).Length()));
    if (IsPreview()) {  // an export draws the picture straight onto the page
        content_ = CreateStampDib(dc, size, format_);
        const Canvas canvas(dc, content_.get());
        canvas.FillWhite();
        picture.DrawPicture(canvas.get(), WholeOf(size));
    }
    contentSize_ = {size, size};
}

void CStampImage::ApplyDensity(HDC dc) {
    const int density = GetInteger(Item::kDensity);
    if (density == 0 || density == kFullDensity) return;
    const RECT whole = WholeOf(contentSize_->outer);
    lightened_ = CreateStampDib(dc, contentSize_->outer, format_);
    const Canvas copy(dc, lightened_.get());
    copy.Stretch(whole, Canvas(dc, content_.get()), COLORONCOLOR);
    copy.Lighten(whole, density);
}

UniqueBitmap CStampImage::Compose(HDC dc) {
    bool blank = GetInteger(Item::kNumber) == number::kNone || IsStampInvisible();
    if (!IsPatternStamp()) {
        if (contentSize_) placement_ = CStampCalc(*this, *area_).ComputePlacement(*contentSize_);
        const RECT area = WholeOf(*area_);
        RECT visible;
        blank = blank || !placement_ || !IntersectRect(&visible, &placement_->bounds, &area);
    }
    if (blank && renderMode_ == RenderMode::kPrint) return {};

    UniqueBitmap page;
    if (IsPatternStamp() && !blank) {
        Require(paper_, ErrorEnum::kInvalidArgument);
        page = ComposePattern(*this, dc,
                              {.text = expandedText_,
                               .paper = *paper_,
                               .area = *area_,
                               .preview = IsPreview(),
                               .depth = format_.depth,
                               .ink = GetStampTextColor(),
                               .invert = IsReversed() && format_.colors.empty()});
    } else {
        page = ComposePlaced(dc, blank);
    }
    if (IsTextStamp() && !blank) WriteTextColors(Canvas(dc, page.get()));
    return page;
}

UniqueBitmap CStampImage::ComposePlaced(HDC dc, bool blank) const {
    UniqueBitmap page = CreateStampDib(dc, *area_, format_);
    const Canvas canvas(dc, page.get());
    canvas.FillWhite();
    if (blank) return page;

    const RECT& target = placement_->bounds;
    if (content_) {
        const Canvas source(dc, lightened_ ? lightened_.get() : content_.get());
        canvas.Stretch(target, source, IsPictureStamp() ? COLORONCOLOR : BLACKONWHITE);
    } else {
        StampPicture(PicturePath()).DrawPicture(canvas.get(), target);
        if (const int density = GetInteger(Item::kDensity); density != kFullDensity) canvas.Lighten(target, density);
    }
    return page;
}

COLORREF CStampImage::GetStampTextColor() const {
    Color color = GetValue(Item::kColor).GetColor();
    for (uint8_t* channel : {&color.red, &color.green, &color.blue}) {
        if (!IsSecurityMethod()) {
            *channel = LightenChannel(*channel, GetInteger(Item::kDensity));
        } else if (!IsPreview()) {
            *channel = 0;
        } else if (*channel == 0) {
            *channel = kSecurityPreviewFloor;
        }
    }
    return IsPreview() ? RGB(color.red, color.green, color.blue) : RGB(color.blue, color.green, color.red);
}

bool CStampImage::IsReversed() const {
    return IsPreview() && IsSecurityMethod() && IsSet(Item::kReverse);
}

void CStampImage::WriteTextColors(const Canvas& canvas) const {
    if (!canvas.HasColorTable()) return;
    const COLORREF ink = GetStampTextColor();
    RGBQUAD colors[] = {{GetBValue(ink), GetGValue(ink), GetRValue(ink), 0}, kWhiteEntry};
    if (IsReversed()) std::swap(colors[0], colors[1]);
    canvas.SetColors(colors);
}

}  // namespace Stamp
