// The page-order buttons of pages printed side by side on a sheet, which follow the shape of the printed page.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

/// A page-order button whose picture and availability follow the shape of the printed page.
class CNupOrderPushLikeRadio : public CPushLikeRadio {
public:
    using CPushLikeRadio::CPushLikeRadio;

    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
};

}  // namespace UIProc
