/*
 * Fills three static texts once, when their dialog opens. Each OnInitDialog first gathers its
 * sources from the data manager, the driver's files and the string resources, and calls SetText
 * only at the end, so that an early return leaves the dialog's own wording in place. Lengths are
 * limited on the way, since the parts come from outside this code.
 */
#include "uiproc/dialogs/utility/version_texts.h"

#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "platform/files/ini.h"
#include "platform/text.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constexpr size_t kVersionCapacity = 128;
constexpr size_t kCustomVersionLimit = 32;
constexpr size_t kTextCapacity = 260;
constexpr size_t kRegionCapacity = 16;

}  // namespace

bool CVersionText::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    UIRes::IUIResource* resource = Resource();
    const DataMgr::CUIInfoInk* information = hub ? hub->GetUIInfo() : nullptr;
    const DataMgr::CLogPrinterInk* log = hub ? hub->GetLogPrinter() : nullptr;
    const auto* paths = hub ? hub->GetFilePathManager() : nullptr;
    if (!Manager() || !resource || !information || !log || !paths) return false;
    const auto label = resource->LoadResString(Manager()->GetCopyrightIds().versionLabel);
    if (!label) return false;

    std::wstring version;
    // A custom version counts only up to 31 characters; a longer one is passed over and the
    // configured version used.
    if (log->customDriverVersion && log->customDriverVersion->size() < kCustomVersionLimit) {
        version = *log->customDriverVersion;
    } else if (auto configured = paths->GetIniString(DriverFileId::kDriverVersion, kVersionCapacity + 1)) {
        version = std::move(*configured);
    } else {
        return false;
    }
    if (const auto buildFile = paths->GetFilePath(DriverFileId::kBuildInfo);
        buildFile && buildFile->size() < kTextCapacity) {
        const auto build = ReadIniString(L"version", L"Build", *buildFile, kTextCapacity);
        // Version "3.00" with build "5" becomes "3.00.5"; without a build, or with an empty one,
        // it stays "3.00".
        if (build && !build->empty()) version += L"." + *build;
    }
    // The limit applies to the version with its build, not to the label or the API version added
    // next. A full text reads "Version 3.00.5 [ 4.1 ]".
    std::wstring text = *label + L" " + Truncated(version, kVersionCapacity);
    if (information->apiVersion) text += L" [ " + *information->apiVersion + L" ]";
    SetText(text);
    return true;
}

bool CCopyrightText::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    UIRes::IUIResource* resource = Resource();
    const auto* paths = hub ? hub->GetFilePathManager() : nullptr;
    if (!Manager() || !resource || !paths) return false;
    const auto format = resource->LoadResString(Manager()->GetCopyrightIds().copyrightFormat);
    const auto year = paths->GetIniString(DriverFileId::kCopyrightYear, kVersionCapacity + 1);
    if (!format || !year) return false;
    // The format comes from the language module: its placeholder is filled, and it never reaches printf.
    SetText(Truncated(FillPlaceholder(Truncated(*format, kTextCapacity), *year), kTextCapacity));
    return true;
}

bool CProductNameText::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!hub) return false;
    const auto region = hub->GetRegionString();
    // No region is no failure: the name is complete without one.
    if (!region) return true;
    // The whole is cut once more after the region is added, so a very long name loses the region
    // first: one of 128 characters leaves no room for it.
    SetText(Truncated(Truncated(GetText(), kVersionCapacity) + L" (" + Truncated(*region, kRegionCapacity) + L")",
                      kVersionCapacity));
    return true;
}

}  // namespace UIProc
