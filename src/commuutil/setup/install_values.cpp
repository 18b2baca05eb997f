#include "commuutil/setup/install_values.h"

#include "commuutil/programs/process.h"
#include "platform/files/ini.h"
#include "platform/locator/file_path.h"
#include "platform/locator/file_path_manager.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/trvs_controller.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/system/registry.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kFilesPath[] = L"KXFilesPath";
constexpr wchar_t kUpdateSetting[] = L"UpdateSetting";
constexpr DWORD kUpdateOffByDefault = 0x1;
/// The largest value that the copy takes from the printer data.
constexpr DWORD kCopyCapacity = 520;

/// The communication components that only the oldest systems read from the printer data.
struct ModuleNameRow {
    DriverFileId id;
    const wchar_t* name;
    size_t capacity;
};
constexpr ModuleNameRow kModuleNames[] = {
    {DriverFileId::kQbpMon, L"QBPMON24Name", 13}, {DriverFileId::kQbApi, L"QBAPI4Name", 256},
    {DriverFileId::kQbpLpt, L"QBPLPT4Name", 256}, {DriverFileId::kQcbTeg, L"QCBTEGName", 256},
    {DriverFileId::kQbpChp, L"QBPCHPName", 256},  {DriverFileId::kQbPrfl, L"ProfileInfName", 256},
};

struct CopiedValue {
    DWORD type;
    const wchar_t* name;
};
constexpr CopiedValue kCopiedValues[] = {
    {REG_DWORD, L"KX_DISABLE_UPDATE"},
    {REG_BINARY, L"KX_DISABLE_STMFUNC"},
};

/// A value of that type from the queue's printer data.
std::optional<Bytes> ReadTypedPrinterData(HANDLE printer, const CopiedValue& row) {
    Bytes data(kCopyCapacity);
    DWORD type = REG_NONE, size = 0;
    if (GetPrinterDataW(printer, const_cast<wchar_t*>(row.name), &type, data.data(), kCopyCapacity, &size) !=
            ERROR_SUCCESS ||
        type != row.type) {
        return std::nullopt;
    }
    data.resize(size);
    return data;
}

std::optional<Bytes> ReadInstallerValue(const std::wstring& driverName, const CopiedValue& row) {
    CKXRegCtrl key;
    if (!key.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName))) return std::nullopt;
    if (row.type == REG_DWORD) {
        const auto value = key.QueryDword(row.name);
        if (!value) return std::nullopt;
        const auto bytes = BytesOf(*value);
        return Bytes(bytes.begin(), bytes.end());
    }
    auto value = key.QueryValue(row.name);
    if (!value) return std::nullopt;
    return std::move(value->data);
}

}  // namespace

bool UpdateFilesPathValue(IPrinterContext& context) {
    const PRINTER_INFO_2W* queue = context.GetPrinterInfo2();
    const IFilePath* paths = context.GetFilePathManager();
    ITRVSCtrl* store = context.GetTRVSController();
    const auto folder = paths ? paths->GetCommonDataFolder() : std::nullopt;
    if (!folder) return false;
    if (queue && store) {
        const PrinterKey key = DriverKey(*queue);
        if (!store->QueryPrinterStringValue(key, kFilesPath)) store->SetPrinterStringValue(key, kFilesPath, *folder);
    }
    return true;
}

bool CRegQBAPICommon::Setup() {
    const bool copied = CopySection();
    if (IsWindowsNt4Or2000()) WriteModuleNames();
    return copied;
}

bool CRegQBAPICommon::CopySection() {
    const auto ini = paths_ ? paths_->GetFilePath(DriverFileId::kIniFile) : std::nullopt;
    if (!printer_ || !ini) return false;
    const auto entries = ReadIniSection(L"PrinterDriverData", *ini);
    bool written = false;
    for (const std::wstring& entry : entries) {
        // A value may itself hold "=".
        const size_t separator = entry.find(L'=');
        if (separator == std::wstring::npos || separator == 0) continue;
        const std::wstring name = entry.substr(0, separator);
        if (SetPrinterDataString(printer_, name.c_str(), std::wstring_view(entry).substr(separator + 1)) !=
            ERROR_SUCCESS) {
            return false;
        }
        written = true;
    }
    return written;
}

void CRegQBAPICommon::WriteModuleNames() {
    if (!paths_) return;
    for (const ModuleNameRow& row : kModuleNames) {
        const auto value = paths_->GetIniString(row.id, row.capacity);
        if (!value) {
            if (row.id == DriverFileId::kQbpMon) return;
            continue;
        }
        // Written as these systems expect it, without the terminator.
        const ByteView bytes(reinterpret_cast<const uint8_t*>(value->data()), value->size() * sizeof(wchar_t));
        SetPrinterDataValue(printer_, row.name, REG_SZ, bytes);
    }
}

bool CRegUpdaterCommon::WriteUpdateSetting() {
    const auto queue = GetPrinterInfo2(printer_);
    if (!queue) return false;
    auto value = ReadRegistryDword(HKEY_LOCAL_MACHINE, DriverKeyPath(*queue), kUpdateSetting);
    if (!value) {
        const auto ini = paths_ ? paths_->GetFilePath(DriverFileId::kIniFile) : std::nullopt;
        const auto off = ini ? ReadIniString(L"Download", L"AutoUpdateDefaultOff", *ini) : std::nullopt;
        value = off && off->starts_with(L'1') ? kUpdateOffByDefault : 0;
    }
    return SetPrinterDataDword(printer_, kUpdateSetting, *value) == ERROR_SUCCESS;
}

bool CInitRegCopy::Init(HANDLE printer) {
    const auto queue = GetPrinterInfo2(printer);
    if (!queue || !queue->pPrinterName || !queue->pDriverName) return false;
    std::wstring printerName = queue->pPrinterName;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(printerName.data(), ownPrinter_.put(), &access)) return false;
    printer_ = printer;
    driverName_ = queue->pDriverName;
    return true;
}

bool CInitRegCopy::CopyValues() {
    if (!ownPrinter_) return false;
    bool written = false;
    for (const CopiedValue& row : kCopiedValues) {
        auto value = ReadTypedPrinterData(printer_, row);
        if (!value) value = ReadInstallerValue(driverName_, row);
        if (!value) continue;
        if (SetPrinterDataValue(ownPrinter_.get(), row.name, row.type, *value) != ERROR_SUCCESS) return false;
        written = true;
    }
    return written;
}

}  // namespace CommuUtil
