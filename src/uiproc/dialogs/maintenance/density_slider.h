// The inkjet family's density sliders, whose move makes the document type user-defined.
#pragma once

#include "uiproc/framework/controls/standard/sliders.h"

namespace UIProc {

/// Makes the document type user-defined when the density is moved.
class CDensitySlider : public CSlider {
public:
    CDensitySlider(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : CSlider(dialog, info, package, kSliderPageSize, kSliderLineSize) {}

    bool StoreValue(const StoreOptions& options) override;
};

}  // namespace UIProc
