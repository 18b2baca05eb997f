// Turns a stamp record into a bitmap.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"
#include "stamp/drawing/stamp_calc.h"
#include "stamp/drawing/stamp_dib.h"
#include "stamp/drawing/text_variables.h"
#include "stamp/render_mode.h"
#include "stamp/stamp_data.h"

namespace Stamp {

struct TextVariableUse {
    bool identity = false;  ///< 'user', 'pc' or 'ip'
    bool copyNumber = false;
};

/// Renders in stages (content, density, composition) and keeps each, so that a change redoes only what it affects.
/// A render that fails is taken up again at the stage where it stopped.
class CStampImage : public CStampCopy {
public:
    /// An exported text has red and blue exchanged, as the renderer takes it; a preview shows the chosen colour.
    enum class Purpose { kPreview, kExport };

    /// A `depth` of 0 is chosen by the kind of stamp.
    CStampImage(const SStampSet& record, Purpose purpose, int depth = 0)
        : CStampCopy(record), purpose_(purpose), requestedDepth_(depth) {}

    bool SetValue(const CStampDataValue& value, Item item) override;
    void SetRecord(const SStampSet& record);

    /// The rectangle that the stamp is placed in. (0, 0) forgets it and drops the bitmaps.
    bool SetStampAreaSize(int width, int height);
    bool HasStampArea() const { return area_.has_value(); }
    bool SetPaperSize(int width, int height);
    /// While it is not empty, this text is drawn in place of the record's.
    void SetPreviewText(std::wstring text);
    void SetVariableValues(TextVariables variables);

    /// The bitmap, which stays the image's. Nothing on failure; a null handle for a blank stamp in print mode.
    std::optional<HBITMAP> GetStampBitmap(HDC dc, RenderMode mode);

    /// These two answer for the last render, and nothing for a pattern or a stamp without content.
    std::optional<Placement> GetStampQuad() const { return placement_; }
    std::optional<Pair> GetPositionForPreset(int positionPreset) const;

    std::wstring ExpandText() const;
    TextVariableUse GetTextVariableUse() const;

private:
    /// The last stage that is valid.
    enum class Stage { kNothing, kContent, kDensity, kFinal };

    bool IsPreview() const { return purpose_ == Purpose::kPreview; }
    void Invalidate(Stage stage);
    Stage StageKeptBy(Item item) const;
    bool HasTextChanged() const;
    std::wstring SourceText() const;
    ExpandOptions GetExpandOptions() const;
    std::wstring PicturePath() const { return GetValue(Item::kPicturePath).GetString(); }

    void Render(HDC dc);
    DibFormat ChooseFormat() const;
    void RenderText(HDC dc);
    void RenderPicture(HDC dc);
    void ApplyDensity(HDC dc);
    UniqueBitmap Compose(HDC dc);
    UniqueBitmap ComposePlaced(HDC dc, bool blank) const;
    COLORREF GetStampTextColor() const;
    bool IsReversed() const;
    void WriteTextColors(const Canvas& canvas) const;

    Purpose purpose_;
    int requestedDepth_;
    std::optional<SIZE> area_;
    std::optional<SIZE> paper_;
    TextVariables variables_;
    std::wstring previewText_;

    RenderMode renderMode_ = RenderMode::kFullPage;
    Stage stage_ = Stage::kNothing;
    std::wstring expandedText_;
    DibFormat format_;
    std::optional<ContentSize> contentSize_;  ///< nothing when there is nothing to show
    std::optional<Placement> placement_;
    UniqueBitmap content_;
    UniqueBitmap lightened_;
    UniqueBitmap final_;
};

}  // namespace Stamp
