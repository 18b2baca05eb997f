#include "uiproc/dialogs/maintenance/ink_order_button.h"

#include <algorithm>
#include <cwchar>

#include "commuutil/printer/printer_status.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "platform/system/registry.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/outside_targets.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constexpr wchar_t kSiteKey[] = L"SOFTWARE\\KAVON\\VETRAM_JP";
constexpr size_t kAddressCapacity = 259;
constexpr uint32_t kWebPortalOrderPage = 2;

enum InkReportMode : uint32_t { kPerInk = 0, kCombined = 2 };

const wchar_t* InkCode(uint32_t inkId) {
    switch (inkId) {
        case 1:
        case 8:
        case 9: return L"K";
        case 2: return L"C";
        case 3: return L"M";
        case 4: return L"Y";
        case 5: return L"LC";
        case 6: return L"LM";
        case 10: return L"LK";
        case 11: return L"R";
        case 12: return L"B";
        case 13: return L"GL";
        case 14: return L"LLK";
        case 15: return L"O";
        default: return L"X";
    }
}

/// Every append is bounded, so that the address never outgrows what the shell is given.
void AppendBounded(std::wstring& address, std::wstring_view piece) {
    address.append(piece.substr(0, kAddressCapacity - std::min(address.size(), kAddressCapacity)));
}

}  // namespace

CInkOrderButton::CInkOrderButton(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                 CUIDataPackageCommon* package)
    : CButton(dialog, info, package) {}

CInkOrderButton::~CInkOrderButton() = default;

bool CInkOrderButton::OnInitDialog() {
    if (DataMgr::CDataManagerInk* hub = Hub()) {
        const std::wstring key = DriverSuffixKey(*hub, L" IO_URL");
        const auto address = ReadLocalizedValue(*hub, key, L"INK_OrderURL", kAddressCapacity);
        haveAddress_ = address.has_value();
        address_ = address.value_or(L"");
        webPortal_ = address_ == kWebPortalTarget;
        if (const auto caption = ReadLocalizedValue(*hub, key, L"Custom_BtnWhereToBuy", kAddressCapacity)) {
            SetText(*caption);
        }

        const PRINTER_INFO_2W* printer = hub->GetPrinterInfo2();
        const DataMgr::CLogPrinterInk* log = hub->GetLogPrinter();
        const auto record = hub->GetStatusMonitor();
        const auto& [monitor, loaded] = *record;
        if (printer && log && !(loaded && monitor.OffersWebPortUrls())) {
            status_ = std::make_unique<CommuUtil::CBidiInk>(hub->GetPrinterHandle(), hub, printer->pDriverName,
                                                            printer->pPrinterName, DataMgr::StatusLayoutOf(*log));
            if (status_->UpdateStatus() == CommuUtil::StatusUpdate::kFailed) status_.reset();
        }
    } else {
        haveAddress_ = false;
    }
    return CButton::OnInitDialog();
}

ControlState CInkOrderButton::FilterState(ControlState state) {
    return haveAddress_ ? CButton::FilterState(state) : ControlState::kHidden;
}

bool CInkOrderButton::OnClick() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!haveAddress_ || !hub || !hub->GetFilePathManager() || !Manager()) return false;
    if (hub->GetRegionString() == L"J" && ShowControlMessage(device_message::kInkOrderRegionNotice) == IDNO) {
        return false;
    }
    std::wstring address = address_;
    bool complete = false;
    if (webPortal_) {
        if (auto portal = Manager()->GetWebPortUrl(kWebPortalOrderPage)) {
            address = std::move(*portal);
            complete = true;
        } else if (auto module = Manager()->GetWebPortUrlByModule(kWebPortalOrderPage)) {
            address = std::move(*module);
        } else {
            return false;  // the portal named no page, and "WEBPORT" is no address
        }
    }
    if (!complete) BuildOrderUrl(address);
    const CDialogCommon* dialog = GetParentDialog();
    return OpenWithShell(dialog ? GetParent(dialog->GetHwnd()) : nullptr, address);
}

void CInkOrderButton::BuildOrderUrl(std::wstring& address) {
    DataMgr::CDataManagerInk* hub = Hub();
    const DataMgr::CLogPrinterInk* log = hub ? hub->GetLogPrinter() : nullptr;
    const auto* paths = hub ? hub->GetFilePathManager() : nullptr;
    if (!status_ || !log || !paths) return;

    std::wstring url = address.substr(0, kAddressCapacity);
    if (!webPortal_) AppendBounded(url, L"?p=" + paths->GetIniString(DriverFileId::kModelName, 32).value_or(L""));
    const uint32_t mode = log->inkCartridgeType;
    const uint32_t count = log->inkCartridgeNumber;
    AppendBounded(url, L"&ICNUM=");
    if (mode == kPerInk) AppendBounded(url, std::to_wstring(count));
    if (mode == kCombined) AppendBounded(url, L"1");

    if (status_->GetQBFlag() == CommuUtil::StatusFlag::kFresh) status_->LoadStatusFromRegistry();
    const uint32_t low = status_->GetStatusFlags();
    const auto levels = status_->GetInkLevels();
    wchar_t piece[128];
    if (mode == kPerInk) {
        for (uint32_t i = 0; i < count; ++i) {
            const auto ink = log->GetInkEntry(i);
            if (!ink) continue;
            std::wstring level = L"NA";
            if (levels && i < levels->size()) {
                level = std::to_wstring((*levels)[i]);
                if (i < CommuUtil::kMaxInks && (low >> i & 1)) level += L",L";
            }
            std::swprintf(piece, std::size(piece), L"&IC%02u=%ls,%ls", i + 1, InkCode(ink->id), level.c_str());
            AppendBounded(url, piece);
        }
    } else if (mode == kCombined) {
        if (!levels) {
            AppendBounded(url, L"&IC01=I,NA");
        } else {
            uint32_t lowest = 100;
            for (const uint8_t level : *levels) lowest = std::min<uint32_t>(lowest, level);
            const uint32_t inkBits = levels->size() >= 32 ? ~0u : (1u << levels->size()) - 1;
            std::swprintf(piece, std::size(piece), (low & inkBits) ? L"&IC01=I,%u,L" : L"&IC01=I,%u", lowest);
            AppendBounded(url, piece);
        }
    }
    if (!webPortal_) {
        auto site = ReadRegistryString(HKEY_LOCAL_MACHINE, kSiteKey, L"SiteNo", 16).value_or(L"");
        if (site.empty()) site = paths->GetIniString(DriverFileId::kVetramJpSiteNum, 32).value_or(L"");
        AppendBounded(url, L"&clk=0&s=" + site);
    }
    address = url;
}

}  // namespace UIProc
