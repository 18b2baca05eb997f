// The driver's version, copyright and product name, filled in once when their dialog opens.
#pragma once

#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

class CVersionText : public CStatic {
public:
    using CStatic::CStatic;
    /// False, with the dialog's own text left, when the version cannot be told.
    bool OnInitDialog() override;
};

class CCopyrightText : public CStatic {
public:
    using CStatic::CStatic;
    bool OnInitDialog() override;
};

/// Appends the region to the product name of the dialog.
class CProductNameText : public CStatic {
public:
    using CStatic::CStatic;
    bool OnInitDialog() override;
};

}  // namespace UIProc
