// The font of a text stamp, and the drawing of its text, frame and circle.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/handles.h"
#include "stamp/drawing/stamp_calc.h"

namespace Stamp {

/// `requested` when an outline font has exactly that name; else the first TrueType face of the display's character
/// set, the first face of that set, or the first face of all. Nothing when the display cannot be asked.
std::optional<std::wstring> ResolveFaceName(const std::wstring& requested);

/// The stamp's face and style; height and angle are left to the caller.
LOGFONTW DescribeFont(const IStampData& stamp);

/// A new font, selected for one scope. Failures throw `ErrorEnum`.
class SelectedFont {
public:
    SelectedFont(HDC dc, const LOGFONTW& description);

    SIZE Extent(std::wstring_view text) const;
    TEXTMETRICW Metrics() const;
    void Write(POINT at, std::wstring_view text) const;

private:
    HDC dc_;
    UniqueFont font_;
    ScopedSelect selected_;
};

/// One line of a stamp's text, in a font whose height is the reference size divided by the text's length.
/// Failures, an empty text among them, throw `ErrorEnum`.
class CStampFont {
public:
    CStampFont(const IStampData& stamp, std::wstring text, int referenceSize);

    const LOGFONTW& GetLogFont() const { return font_; }
    ContentSize GetOuterAndTextSize(HDC dc) const;
    /// The size of what `Draw` covers: the circle's square, or the box around the turned text.
    SIZE GetDrawnSize(const ContentSize& content) const;
    /// Draws in the text colour of `dc`, from its origin.
    void Draw(HDC dc, const ContentSize& content) const;

private:
    int GetDescentCorrection(HDC dc) const;
    Quad TurnAndCentre(const Rect& box, SIZE drawn) const;
    void DrawOutlines(HDC dc, const ContentSize& content) const;

    const IStampData& stamp_;
    std::wstring text_;
    LOGFONTW font_;
};

}  // namespace Stamp
