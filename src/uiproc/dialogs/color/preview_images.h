// The pictures of the colour adjustment dialog: the preview, which shows the effect as it is made, and the picture of
// a setting's value.
#pragma once

#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

/// The reference picture, or the adjusted one that is drawn again at each refresh.
class CPreviewImage : public CStaticBitmap {
public:
    CPreviewImage(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                  bool adjusted)
        : CStaticBitmap(dialog, info, package), adjusted_(adjusted) {}

    bool OnInitDialog() override;
    void Refresh() override;

private:
    WORD ChooseImage() const;

    bool adjusted_;
    WORD imageId_ = 0;
};

/// The picture of its item's current value.
class CXICImage : public CStaticBitmap {
public:
    using CStaticBitmap::CStaticBitmap;
    void Refresh() override;

private:
    WORD shown_ = 0;
};

}  // namespace UIProc
