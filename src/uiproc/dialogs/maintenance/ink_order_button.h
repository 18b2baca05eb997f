// The button that opens the consumables-ordering page with the printer's ink levels in its address.
#pragma once

#include <memory>
#include <string>

#include "uiproc/framework/controls/standard/buttons.h"

namespace CommuUtil {
class CBidiInk;
}

namespace UIProc {

class CInkOrderButton : public CButton {
public:
    CInkOrderButton(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);
    ~CInkOrderButton() override;

    bool OnInitDialog() override;
    /// Hidden without an order address.
    ControlState FilterState(ControlState state) override;
    /// False when nothing was opened.
    bool OnClick() override;
    /// Appends the product, the ink levels and the site to the address; without what it needs, the address stays.
    void BuildOrderUrl(std::wstring& address);

private:
    bool haveAddress_ = true;
    bool webPortal_ = false;
    std::wstring address_;
    std::unique_ptr<CommuUtil::CBidiInk> status_;
};

}  // namespace UIProc
