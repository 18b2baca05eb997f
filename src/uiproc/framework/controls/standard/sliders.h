#pragma once

#include "uiproc/framework/controls/control.h"

namespace UIProc {

class CSliderText;

/// The standard slider's steps, which the sheets' other sliders share: a page moves five positions, an arrow key one.
inline constexpr int kSliderPageSize = 5;
inline constexpr int kSliderLineSize = 1;

/// A trackbar over an integer setting or the elements of a list. In a right-to-left dialog its positions are the
/// negated values, unless its node says not to mirror.
class CSlider : public CComCtrl, public ISlider {
public:
    CSlider(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package, int pageSize,
            int lineSize)
        : CComCtrl(dialog, info, package), pageSize_(pageSize), lineSize_(lineSize) {}

    ControlKind GetKind() override { return ControlKind::kSlider; }
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnScroll(WORD code, WORD position) override;

    int32_t GetPos() const;
    void SetPos(int32_t position, bool redraw = true);
    /// In positions.
    UICore::Range<int32_t> GetRange() const;
    /// In positions; the paired text gets the same range in values.
    void SetRange(int32_t minimum, int32_t maximum, bool redraw = true);
    void SetPageSize(int size);
    void SetLineSize(int size);
    void SetTic(int32_t position);

    int32_t PositionToValue(int32_t position) const;
    int32_t ValueToPosition(int32_t value) const;
    /// The value that the thumb stands for.
    int32_t GetValue() const { return PositionToValue(GetPos()); }
    /// Turns a range of positions into one of values, and back.
    UICore::Range<int32_t> Mirror(UICore::Range<int32_t> range) const;
    bool IsNoMirror() const { return HasFlag(UIRes::control_flag::kNoMirror); }
    void SetPairedText(CSliderText* text) { pairedText_ = text; }

protected:
    /// Lays the track out over a range of values.
    void SetUpTrack(UICore::Range<int32_t> range);

private:
    bool IsMirrored() const { return IsRightToLeft() && !IsNoMirror(); }

    CSliderText* pairedText_ = nullptr;
    bool committing_ = false;
    int pageSize_;
    int lineSize_;
    std::vector<UICore::Eid> elements_;  // of a list function, by position
};

/// A trackbar whose positions are the element ids themselves.
class CLevelSlider : public CSlider {
public:
    using CSlider::CSlider;
    bool OnInitDialog() override;
};

}  // namespace UIProc
