// The spooler's questions about one job: which colour profile GDI should use, what of N-up, page order and copies
// the spooler should do itself, and whether the job may print.
#include <algorithm>
#include <cstring>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_fields.h"
#include "ddi/dispatcher.h"
#include "ddi/load_modes.h"
#include "platform/locator/driver_file_id.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace DDI {
namespace {

/// The profile that the system ships for sRGB.
constexpr wchar_t kSrgbProfile[] = L"sRGB Color Space Profile.icm";
constexpr DWORD kProfileNameBytes = MAX_PATH * sizeof(wchar_t);

/// Pages on a sheet, as the pages-per-sheet and booklet settings ask for them.
DWORD PagesPerSide(int32_t pagesPerSheet, int32_t booklet) {
    DWORD pages = pagesPerSheet == pages_per_sheet::kTwo ? 2 : pagesPerSheet == pages_per_sheet::kFour ? 4 : 1;
    if (booklet == toggle::kOn) pages = 2;
    return pages;
}

BOOL QueryColorProfile(HANDLE printer, const DEVMODEW* devmode, ULONG mode, void* profile, ULONG* size, ULONG* flags) {
    if (!printer || !profile || !size || !flags || mode != QCP_DEVICEPROFILE) return FALSE;
    if (*size < kProfileNameBytes) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        *size = kProfileNameBytes;
        return FALSE;
    }
    DataMgr::CDataManagerInk hub({.printer = printer, .loadMode = kQueryLoadMode, .readsStoreOnce = true});
    ConvDev::CConvDevInk* converter = hub.GetConvDev();
    UICore::CUICore* model = hub.GetUICore();
    if (!converter || !model) return FALSE;
    converter->DevmodeToModel(ConvDev::DevmodeBytes(devmode));

    const auto offered = model->ElementIds(fid::kColorManagement);
    if (std::ranges::find(offered, UICore::Eid{color_management::kIcm}) == offered.end()) return FALSE;
    const auto management = model->GetCurrentElement(fid::kColorManagement);
    const auto colorMode = model->GetCurrentElement(fid::kColorMode);
    if (management == color_management::kOff ||
        (management == color_management::kControls && colorMode == color_mode::kWideGamut)) {
        return FALSE;
    }

    std::wstring name = kSrgbProfile;
    if (management == color_management::kIcm) {
        FileUtil::CFilePathManagerInk* paths = hub.GetFilePathManager();
        const auto standard =
            paths && hub.GetLogPrinter() ? paths->GetIniString(DriverFileId::kStandardIccProfile) : std::nullopt;
        if (!standard || standard->empty()) return FALSE;
        name = *standard;
    }
    const size_t capacity = *size / sizeof(wchar_t);
    const size_t length = std::min(name.size(), capacity - 1);
    std::memcpy(profile, name.data(), length * sizeof(wchar_t));
    static_cast<wchar_t*>(profile)[length] = L'\0';
    *flags = QCP_PROFILEDISK;
    return TRUE;
}

BOOL QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes) {
    if (!printer || !devmode || !attributes || (level != 1 && level != 2)) return FALSE;
    DataMgr::CDataManagerInk hub({.printer = printer, .loadMode = kQueryLoadMode, .readsStoreOnce = true});
    if (!hub.GetConvDev()) return FALSE;

    // Only a DEVMODE of this driver's current form has the fields, and only such a one is written back.
    const auto current = ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(devmode));
    const auto field = [&](uint32_t item, int32_t otherwise) {
        return current ? ConvDev::GetDevmodeField(*current, item).value_or(otherwise) : otherwise;
    };
    uint32_t extFlags = current ? current->common.extFlags : 0;
    const int32_t pagesPerSheet = field(fid::kPagesPerSheet, 0);
    const int32_t copies = field(fid::kCopies, 1);

    ATTRIBUTE_INFO_4 info{};
    DWORD pages = PagesPerSide(pagesPerSheet, field(fid::kBooklet, 0));
    info.dwNupBorderFlags = NO_BORDER_PRINT;
    info.dwJobNumberOfCopies = info.dwDrvNumberOfCopies = static_cast<DWORD>(copies);
    if (field(fid::kReverseOrder, 0) == toggle::kOn) {
        extFlags |= ConvDev::ext_flag::kSpoolerReverses;
        info.dwJobPageOrderFlags = REVERSE_PRINT;
        // When the capability word says so, or the driver itself lays pages out, the spooler must not reverse them.
        const bool driverReverses = (current && (current->common.capsCommon & caps_common::kDriverReversesPages)) ||
                                    field(fid::kPrintPreview, 0) == toggle::kOn ||
                                    pagesPerSheet != pages_per_sheet::kOne ||
                                    field(fid::kJobCombining, 0) == job_combining::kRestricted;
        if (driverReverses) {
            extFlags &= ~ConvDev::ext_flag::kSpoolerReverses;
            info.dwDrvPageOrderFlags = REVERSE_PRINT;
            pages = 1;
        }
    } else {
        pages = 1;
    }
    info.dwJobNumberOfPagesPerSide = info.dwDrvNumberOfPagesPerSide = pages;

    const size_t size =
        level == 1 ? offsetof(ATTRIBUTE_INFO_4, dwColorOptimization) : offsetof(ATTRIBUTE_INFO_4, dmPrintQuality);
    std::memcpy(attributes, &info, size);
    if (current) reinterpret_cast<ConvDev::DriverDevmode*>(devmode)->common.extFlags = extFlags;
    return TRUE;
}

}  // namespace

BOOL CKXInkDDI::DrvQueryColorProfile(HANDLE printer, const DEVMODEW* devmode, ULONG mode, void* profile, ULONG* size,
                                     ULONG* flags) {
    Trace(printer, L"DrvQueryColorProfile_Start");
    const BOOL result = QueryColorProfile(printer, devmode, mode, profile, size, flags);
    Trace(printer, L"DrvQueryColorProfile_End");
    return result;
}

BOOL CKXInkDDI::DrvQueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes) {
    Trace(printer, L"DrvQueryJobAttributes_Start");
    const BOOL result = QueryJobAttributes(printer, devmode, level, attributes);
    Trace(printer, L"DrvQueryJobAttributes_End");
    return result;
}

BOOL CKXInkDDI::DevQueryPrintEx(DEVQUERYPRINT_INFO*) {
    return TRUE;
}

}  // namespace DDI
