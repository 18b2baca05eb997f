#include "stamp/drawing/stamp_font.h"

#include <algorithm>
#include <cwchar>

#include "stamp/drawing/stamp_dib.h"
#include "stamp/drawing/stamp_error.h"

namespace Stamp {
namespace {

constexpr int kRightAngle = 900;
constexpr int kPenPercentOfHeight = 5;

struct FaceSearch {
    enum Rank { kNothing, kAnyFace, kWantedSet, kTrueTypeOfWantedSet, kRequested };

    const wchar_t* requested;
    BYTE wantedSet;
    Rank best = kNothing;
    wchar_t face[LF_FACESIZE + 1]{};
};

int CALLBACK ConsiderFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM context) {
    auto& search = *reinterpret_cast<FaceSearch*>(context);
    if (fontType & RASTER_FONTTYPE) return TRUE;

    FaceSearch::Rank rank = FaceSearch::kAnyFace;
    if (*search.requested && std::wcsncmp(search.requested, font->lfFaceName, LF_FACESIZE) == 0) {
        rank = FaceSearch::kRequested;
    } else if (font->lfCharSet == search.wantedSet) {
        rank = fontType & TRUETYPE_FONTTYPE ? FaceSearch::kTrueTypeOfWantedSet : FaceSearch::kWantedSet;
    }
    if (rank > search.best) {
        search.best = rank;
        std::ranges::copy(font->lfFaceName, search.face);
    }
    return rank != FaceSearch::kRequested;
}

}  // namespace

std::optional<std::wstring> ResolveFaceName(const std::wstring& requested) {
    const UniqueDC display = CreateDisplayDC();
    TEXTMETRICW metrics;
    if (!display || !GetTextMetricsW(display.get(), &metrics)) return std::nullopt;

    FaceSearch search{requested.c_str(), metrics.tmCharSet};
    LOGFONTW all{.lfCharSet = DEFAULT_CHARSET};
    EnumFontFamiliesExW(display.get(), &all, ConsiderFace, reinterpret_cast<LPARAM>(&search), 0);
    return search.face;
}

LOGFONTW DescribeFont(const IStampData& stamp) {
    LOGFONTW font{.lfWeight = stamp.IsSet(Item::kBold) ? FW_BOLD : FW_NORMAL,
                  .lfItalic = stamp.IsSet(Item::kItalic),
                  .lfUnderline = stamp.IsSet(Item::kUnderline),
                  .lfCharSet = DEFAULT_CHARSET,
                  .lfOutPrecision = OUT_OUTLINE_PRECIS,
                  .lfPitchAndFamily = FIXED_PITCH};
    const auto face = ResolveFaceName(stamp.GetValue(Item::kFace).GetString());
    Require(face);
    face->copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

SelectedFont::SelectedFont(HDC dc, const LOGFONTW& description)
    : dc_(dc), font_(CreateFontIndirectW(&description)), selected_(dc, font_.get()) {
    Require(font_ && selected_);
}

SIZE SelectedFont::Extent(std::wstring_view text) const {
    SIZE extent{};
    Require(GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &extent));
    return extent;
}

TEXTMETRICW SelectedFont::Metrics() const {
    TEXTMETRICW metrics;
    Require(GetTextMetricsW(dc_, &metrics));
    return metrics;
}

void SelectedFont::Write(POINT at, std::wstring_view text) const {
    Require(text.empty() || TextOutW(dc_, at.x, at.y, text.data(), static_cast<int>(text.size())));
}

CStampFont::CStampFont(const IStampData& stamp, std::wstring text, int referenceSize)
    : stamp_(stamp), text_(std::move(text)), font_(DescribeFont(stamp)) {
    Require(!text_.empty() && referenceSize > 0, ErrorEnum::kInvalidArgument);
    font_.lfHeight = std::max(1, referenceSize / static_cast<int>(text_.size()));
    // A tenth of a degree off the right angles, so that GDI lays the text out alike at every angle.
    const int angle = stamp.GetDrawAngle();
    font_.lfEscapement = font_.lfOrientation = -(angle % kRightAngle == 0 ? angle + 1 : angle);
}

ContentSize CStampFont::GetOuterAndTextSize(HDC dc) const {
    const SelectedFont font(dc, font_);
    SIZE text = font.Extent(text_);
    if (font_.lfItalic) text.cx += font.Metrics().tmAveCharWidth / 2;
    const int diameter = Round(ToPoint(text).Length());
    return {stamp_.IsSet(Item::kCircle) ? SIZE{diameter, diameter} : text, text};
}

SIZE CStampFont::GetDrawnSize(const ContentSize& content) const {
    if (stamp_.IsSet(Item::kCircle)) return content.outer;
    return SizeOf(RotatedBounds(stamp_.GetDrawAngle(), Rect::OfSize(content.text)));
}

/// Turned text is set by the outline's metrics, whose descent may be the greater one.
int CStampFont::GetDescentCorrection(HDC dc) const {
    const auto descentAt = [&](int angle) -> int {
        LOGFONTW probe = font_;
        probe.lfEscapement = probe.lfOrientation = angle;
        return SelectedFont(dc, probe).Metrics().tmDescent;
    };
    return std::max(0, descentAt(1) - descentAt(0));
}

Quad CStampFont::TurnAndCentre(const Rect& box, SIZE drawn) const {
    const Quad turned = RotateRect(stamp_.GetDrawAngle(), box);
    return RoundQuad(MoveQuad(turned, ToPoint(drawn) / 2 - BoundsOf(turned).Centre()));
}

void CStampFont::Draw(HDC dc, const ContentSize& content) const {
    const Rect box = Rect::OfSize({content.text.cx, content.text.cy - 2 * GetDescentCorrection(dc)});
    SelectedFont(dc, font_).Write(TurnAndCentre(box, GetDrawnSize(content))[0].Rounded(), text_);
    if (stamp_.IsSet(Item::kFrame) || stamp_.IsSet(Item::kCircle)) DrawOutlines(dc, content);
}

void CStampFont::DrawOutlines(HDC dc, const ContentSize& content) const {
    const int width = content.text.cy * kPenPercentOfHeight / 100;
    const int inset = width / 2;
    const UniquePen pen(CreatePen(PS_SOLID, width, GetTextColor(dc)));
    const ScopedSelect selectedPen(dc, pen.get());
    const ScopedSelect hollow(dc, GetStockObject(NULL_BRUSH));
    Require(selectedPen && hollow);

    if (stamp_.IsSet(Item::kFrame)) {
        const Rect box = ToRect({inset, inset, content.text.cx - inset, content.text.cy - inset});
        const Quad frame = TurnAndCentre(box, GetDrawnSize(content));
        const POINT line[] = {frame[3].Rounded(), frame[0].Rounded(), frame[1].Rounded(), frame[2].Rounded(),
                              frame[3].Rounded()};
        Require(Polyline(dc, line, std::size(line)));
    }
    if (stamp_.IsSet(Item::kCircle)) {
        Require(Ellipse(dc, inset, inset, content.outer.cx - inset, content.outer.cy - inset));
    }
}

}  // namespace Stamp
