// Pictures of the current settings: a list in words, and a small preview of paper, printer and copies.
#pragma once

#include <optional>

#include "commuutil/stm_wrapper.h"
#include "platform/handles.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace UIProc {

/// Draws itself inside its frame, and again after every refresh.
class CSettingsPictureBase : public CStatic {
public:
    using CStatic::CStatic;

    bool OnInitDialog() override;
    /// Repaints without erasing.
    void Refresh() override;

protected:
    /// Draws onto a bitmap of the client size that is filled with the window colour.
    virtual void Draw(HDC dc, const RECT& client) = 0;
    /// Whether the drawing is text, which a right-to-left dialog lays out from the right.
    virtual bool IsWrittenText() const { return false; }

    // What the drawings share.
    uint32_t Value(UICore::Fid fid) const;
    bool IsVisible(UICore::Fid fid) const;
    HBITMAP Bitmap(WORD id);
    /// The key colour that the resources give in string `id`, or the standard one.
    COLORREF KeyColor(WORD id) const;
    HBITMAP PaperBitmap();
    /// The paper, its binding mark and its scaling mark, on the window colour.
    UniqueBitmap ComposePaper();
    void DrawPaper(HDC dc, const RECT& area);
    HBITMAP PrinterBitmap();
    HBITMAP PaperPathBitmap();
    void DrawPrinter(HDC dc, const RECT& area);
    HICON CollateIcon();
    void DrawCollate(HDC dc, const RECT& area, bool centredVertically);
    /// Also in a right-to-left window, whose mirroring would turn an icon's marks round.
    void DrawIconUpright(HDC dc, const RECT& place, HICON icon) const;
    /// Whether the printer's picture belongs to the preview.
    bool ShowsPrinter() const;

private:
    void Paint();

    RECT client_{};
    WindowSubclass subclass_;
    std::vector<UniqueBitmap> bitmaps_;  // loaded for one drawing
    UniqueIcon collateIcon_;
};

/// The settings in words, one line for each: a label, a colon and the value.
class CCurrentSettingsPicture : public CSettingsPictureBase {
public:
    using CSettingsPictureBase::CSettingsPictureBase;

protected:
    void Draw(HDC dc, const RECT& client) override;
    bool IsWrittenText() const override { return true; }
};

/// The paper as it will be printed, and the printer where the model has a picture of it.
class CCurrentSimplePreviewPicture : public CCurrentSettingsPicture {
public:
    using CCurrentSettingsPicture::CCurrentSettingsPicture;

protected:
    void Draw(HDC dc, const RECT& client) override;
    bool IsWrittenText() const override { return false; }
};

/// The same with the order in which the copies come out.
class CCurrentSimplePreviewPictureWithCollate : public CCurrentSimplePreviewPicture {
public:
    using CCurrentSimplePreviewPicture::CCurrentSimplePreviewPicture;

protected:
    struct Layout {
        RECT paper, printer, collate;
    };
    /// The paper on the left; the printer above the copies on the right.
    Layout LayOut(const RECT& client, bool printer);
    void Draw(HDC dc, const RECT& client) override;
};

/// The same with the printer's status in a corner of the printer, which the status monitor is asked for every three
/// minutes. Only one picture of the process asks; every one reads the answer.
class CCurrentSimplePreviewPictureWithPrinterStatus : public CCurrentSimplePreviewPictureWithCollate {
public:
    using CCurrentSimplePreviewPictureWithCollate::CCurrentSimplePreviewPictureWithCollate;

    bool OnInitDialog() override;
    bool OnDestroy() override;
    bool OwnsTimerId(UINT_PTR timerId) override;
    void OnTimer(UINT_PTR timerId) override;
    /// The status's text while the cursor is on its icon.
    uint32_t GetTooltipId() override;

protected:
    void Draw(HDC dc, const RECT& client) override;

private:
    void AskMonitor();

    CommuUtil::StatusState status_ = CommuUtil::StatusState::kPending;
    WORD statusIcon_ = 0;  ///< 0 until the printer was first heard of
    bool firstPollPending_ = true;
    bool asksMonitor_ = false;  ///< this picture runs the process's request timer
    std::optional<RECT> iconArea_;
};

class CCollatePicture : public CSettingsPictureBase {
public:
    using CSettingsPictureBase::CSettingsPictureBase;

protected:
    void Draw(HDC dc, const RECT& client) override;
};

/// The printer with the paper's way through it, or the paper alone.
class CPrinterOrPaperPicture : public CSettingsPictureBase {
public:
    CPrinterOrPaperPicture(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                           bool printer)
        : CSettingsPictureBase(dialog, info, package), printer_(printer) {}

protected:
    void Draw(HDC dc, const RECT& client) override;

private:
    bool printer_;
};

}  // namespace UIProc
