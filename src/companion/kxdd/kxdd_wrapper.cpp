#include "companion/kxdd/kxdd_wrapper.h"

#include <winspool.h>

#include "datamgr/access_without_hub.h"
#include "platform/bytes.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace DevmodeAPI {
namespace {

// The fields of the caller's legacy record that name its printer.
constexpr size_t kLayoutWordOffset = 122;
constexpr WORD kNewerLayout = 3012;
constexpr size_t kAnsiNameOffset = 638;
constexpr size_t kAnsiNameBytes = 260;
constexpr size_t kWideNameOffset = 1972;
constexpr size_t kWideNameBytes = 520;

/// The legacy module for this build's width of addresses.
#ifdef _WIN64
constexpr DriverFileId kLegacyModule = DriverFileId::kKxdiModule64;
#else
constexpr DriverFileId kLegacyModule = DriverFileId::kKxdiModule32;
#endif

/// Calls the legacy module's export with the caller's arguments, unchanged.
template <class... Args>
int Forward(void* record, LegacyOperation operation, Args... args) {
    const LegacyForward& forward = ForwardOf(operation);
    CKXDDModule module(record);
    const FARPROC entry = module.GetEntry(forward.name);
    if (!entry) return forward.missingEntry;
    using Export = int(WINAPI*)(void*, Args...);
    return reinterpret_cast<Export>(reinterpret_cast<void (*)()>(entry))(record, args...);
}

}  // namespace

std::optional<std::wstring> CKXDDModule::PrinterName() const {
    const ByteReader record(record_, kWideNameOffset + kWideNameBytes);
    const auto layout = ByteReader(record_, kLayoutWordOffset + sizeof(WORD)).At<WORD>(kLayoutWordOffset);
    if (layout && *layout >= kNewerLayout) return record.TextAt<wchar_t>(kWideNameOffset, kWideNameBytes);
    const auto ansi =
        ByteReader(record_, kAnsiNameOffset + kAnsiNameBytes).TextAt<char>(kAnsiNameOffset, kAnsiNameBytes);
    if (!ansi || ansi->empty()) return std::nullopt;
    std::wstring wide = AnsiToWideAlloc(*ansi);
    if (wide.empty()) return std::nullopt;
    return wide;
}

FARPROC CKXDDModule::GetEntry(const char* name) {
    if (!name || !record_) return nullptr;
    if (!IsLoaded()) {
        const auto printerName = PrinterName();
        if (!printerName || printerName->empty()) return nullptr;
        HANDLE opened = nullptr;
        if (!OpenPrinterW(const_cast<wchar_t*>(printerName->c_str()), &opened, nullptr)) return nullptr;
        auto paths = DataMgr::CreateLightFilePathManagerForPrinter(opened);
        ClosePrinter(opened);
        if (!paths) return nullptr;
        const auto path = paths->GetFilePath(kLegacyModule);
        paths.reset();
        if (!path || path->empty() || path->size() >= kPathCapacity || !Load(*path)) return nullptr;
    }
    return GetProcAddress(GetHandle(), name);
}

int CKXDIWrapperByKXDI2::Open() {
    return Forward(record_, LegacyOperation::kOpen);
}
int CKXDIWrapperByKXDI2::Close() {
    return Forward(record_, LegacyOperation::kClose);
}
int CKXDIWrapperByKXDI2::GetOrgDevMode(void* a) {
    return Forward(record_, LegacyOperation::kGetOrgDevMode, a);
}
int CKXDIWrapperByKXDI2::GetDrivInfo(void* a) {
    return Forward(record_, LegacyOperation::kGetDrivInfo, a);
}
int CKXDIWrapperByKXDI2::GetCmdLevel(void* a) {
    return Forward(record_, LegacyOperation::kGetCmdLevel, a);
}
int CKXDIWrapperByKXDI2::GetData(void* a, void* b) {
    return Forward(record_, LegacyOperation::kGetData, a, b);
}
int CKXDIWrapperByKXDI2::SetData(void* a, void* b) {
    return Forward(record_, LegacyOperation::kSetData, a, b);
}
int CKXDIWrapperByKXDI2::GetRange(void* a, void* b) {
    return Forward(record_, LegacyOperation::kGetRange, a, b);
}

}  // namespace DevmodeAPI
