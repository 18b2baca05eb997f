#include "uiproc/dialogs/maintenance/density_slider.h"

#include "uicore/ids.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

bool CDensitySlider::StoreValue(const StoreOptions& options) {
    if (!CSlider::StoreValue(options) || !Manager()) return false;
    const uint32_t item = GetItemId();
    const bool printDensity = item == fid::kPrintDensity || item == fid::kDryingTime;
    Manager()->SetValue(printDensity ? fid::kDocumentType : fid::kDuplexDocumentType, document_type::kUserDefined);
    return true;
}

}  // namespace UIProc
