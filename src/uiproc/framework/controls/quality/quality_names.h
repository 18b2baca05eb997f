// Labels that name the current resolution, and the quality that it amounts to.
#pragma once

#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

class CResElementName : public CStaticValueCurrent {
public:
    using CStaticValueCurrent::CStaticValueCurrent;
};

/// Names the quality that the current resolution amounts to.
class CResQualityName : public CStatic {
public:
    using CStatic::CStatic;
    void Refresh() override;
};

}  // namespace UIProc
