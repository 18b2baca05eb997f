// The poster dialog's picture of tiles, and the zoom and image-option controls of the same family.
#pragma once

#include "uiproc/dialogs/poster/poster_layout.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/window_subclass.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// The poster's tiles; a click on one leaves it out or puts it back, but one tile is always printed.
class CPosterMaskPicture : public CStatic {
public:
    using CStatic::CStatic;

    bool OnInitDialog() override;
    void Refresh() override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

    const PosterPicture& Picture() const { return picture_; }
    /// Toggles the tile under a point of the control.
    void ToggleAt(POINT point);

private:
    PosterShape Shape() const;
    void DrawSlices(HDC dc) const;
    void DrawNumbers(HDC dc, uint32_t mask) const;

    uint32_t layout_ = 0;
    PosterPicture picture_;
};

/// Hands the left button's clicks on its window to the tile picture.
class CDialogPoster : public CDialogCommon {
public:
    using CDialogCommon::CDialogCommon;
    bool OnInitDialog() override;

private:
    std::optional<LRESULT> OnMouse(UINT message, LPARAM lParam);

    CPosterMaskPicture* picture_ = nullptr;
    WindowSubclass mouseHook_;
};

/// Zoom on or off; either way the output paper goes back to its default.
class CZoomCheck : public CCheckBox {
public:
    using CCheckBox::CCheckBox;
    bool StoreValue(const StoreOptions& options) override;
};

/// The scale in percent; blank while the page is not zoomed.
class CScaleEdit : public CSpinText {
public:
    using CSpinText::CSpinText;

    void Refresh() override;
    bool OnNotify(WORD code) override;

protected:
    bool OnUserEdit() override;
};

class CButtonImageOption : public CButton {
public:
    using CButton::CButton;
    ControlState FilterState(ControlState state) override;
};

}  // namespace UIProc
