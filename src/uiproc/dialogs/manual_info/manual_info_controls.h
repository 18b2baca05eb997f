// The controls of the dialog in which the user tells the driver the printer's category, model and options, for
// printers that cannot tell it themselves.
#pragma once

#include <vector>

#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// Storing a new category clears the model, the cached model files and the model name, and resets the device
/// settings that depend on the printer.
class CPrinterInfoManaulCategorySelectCombo : public CCombo {
public:
    using CCombo::CCombo;

    bool OnInitDialog() override;
    /// True without storing anything when the user keeps the printer's jobs; false when the category is unchanged.
    bool StoreValue(const StoreOptions& options) override;
};

/// Storing a model writes its name and the device settings for it, and drops the cached model files.
class CPrinterInfoManaulModelSelectCombo : public CCombo {
public:
    using CCombo::CCombo;

    bool OnInitDialog() override;
    /// Element 1 is offered only while it is the current model.
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
};

/// Asks the printer for its information through the core module and takes it into the model.
class CPrinterInfoManualUpdateButton : public CButton {
public:
    using CButton::CButton;

    bool OnInitDialog() override;
    bool OnClick() override;
};

/// Writes the chosen device settings into the printer-property data, then closes the dialog.
class COKButtonManualSetPrinterInfo : public COKButton {
public:
    using COKButton::COKButton;

    bool OnInitDialog() override;
    /// Without what it needs, or when nothing could be written, the dialog stays open.
    bool OnClick() override;
};

/// The installed optional paper sources (several, as a prefix of the list, or none), or the one output unit.
class CListBoxManualSetOptionBin : public CListBox {
public:
    CListBoxManualSetOptionBin(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                               bool outputUnit, bool paperSources)
        : CListBox(dialog, info, package), outputUnit_(outputUnit), paperSources_(paperSources) {}

    bool OnInitDialog() override;
    void Refresh() override;
    bool OnSelChange() override;

private:
    struct Option {
        UICore::Eid eid;
        bool hidden;
        bool optional;
    };
    static constexpr uint32_t kNoOptionData = 9999;

    UICore::Fid ListedFunction() const;
    void RefreshPaperSources();
    void RefreshOutputUnits();
    bool OnPaperSourcesChange();

    bool outputUnit_;
    bool paperSources_;
    std::vector<Option> options_;
};

}  // namespace UIProc
