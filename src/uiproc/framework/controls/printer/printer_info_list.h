// A read-only list of what the printer reports about itself: memory, model and the optional paper sources.
#pragma once

#include <optional>

#include "datamgr/property/property_data.h"
#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

class CListBoxPrinterInfo : public CListBox {
public:
    using CListBox::CListBox;

    /// Collects the functions that the model marks as printer information.
    bool OnInitDialog() override;
    /// Each function's name, and below it its value.
    void Refresh() override;
    /// Nothing here is a choice.
    bool IsModified() override { return false; }

    /// The model name that the printer reported; empty and false when there is none.
    bool GetPrinterModelName(std::wstring& name);
    /// False for an index that the printer's record does not hold.
    bool GetInstalledOptionRecord(int index, ConvDev::OptionEntry& record) const;

private:
    std::vector<std::wstring> ValueLines(UICore::Fid fid);
    std::vector<std::wstring> OptionalSourceLines();

    std::vector<UICore::Fid> functions_;
    std::optional<ConvDev::PropertyData> property_;
};

}  // namespace UIProc
