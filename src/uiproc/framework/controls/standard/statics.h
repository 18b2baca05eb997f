// Labels, icons and pictures.
#pragma once

#include "platform/handles.h"
#include "uiproc/framework/controls/control.h"

namespace UIProc {

class CStatic : public CComCtrl, public IStatic {
public:
    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kStatic; }
    bool OnClick() override { return true; }
};

/// Shows the icon of the item's current element, else that of its node.
class CStaticIcon : public CStatic {
public:
    using CStatic::CStatic;

    bool OnInitDialog() override;
    void Refresh() override;
    /// The present icon stays when the new one cannot be loaded.
    bool SetIcon(int iconId);

private:
    UniqueIcon icon_;
};

class CStaticBitmap : public CStatic {
public:
    using CStatic::CStatic;

    bool OnInitDialog() override;
    bool SetBitmap(WORD bitmapId);
    /// The control owns the bitmap from now on.
    bool SetBitmapHandle(HBITMAP bitmap);

private:
    UniqueBitmap bitmap_;
};

/// Shows the bounds of an integer setting as "[1 ... 99]".
class CStaticRange : public CStatic {
public:
    using CStatic::CStatic;

    /// Takes the bounds for lengths, which it converts when the display unit is inches.
    void Refresh() override;
    void SetDecimalPlaces(int decimals) { decimals_ = decimals; }
    void SetRangeText(int32_t minimum, int32_t maximum);

private:
    int decimals_ = 0;
};

/// Shows one bound of an integer setting.
class CStaticValueLimit : public CStatic {
public:
    CStaticValueLimit(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                      bool upper)
        : CStatic(dialog, info, package), upper_(upper) {}

    void Refresh() override;

private:
    bool upper_;
};

/// Shows the name of the item's current element.
class CStaticValueCurrent : public CStatic {
public:
    using CStatic::CStatic;
    void Refresh() override;
};

class CStaticFontWeight : public CStatic {
public:
    using CStatic::CStatic;
    bool OnInitDialog() override;

private:
    UniqueFont font_;
};

}  // namespace UIProc
