#include "commuutil/stm_control.h"

#include <kxui/status_library.h>

#include "platform/bytes.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/locator/file_path_manager.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/dll_module.h"
#include "platform/text.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kSettingValue[] = L"STMSetting";
constexpr wchar_t kDefaultSettingValue[] = L"Def_STM";

static_assert(sizeof(void*) != 4 || (sizeof(QSM_INFO_3W) == 36 && offsetof(QSM_INFO_3W, generation) == 24));

/// Nothing unless the text lies in the block together with its terminator. A null pointer is an empty text.
std::optional<std::wstring> TextInBlock(ByteView block, const wchar_t* pointer) {
    if (!pointer) return L"";
    const uintptr_t offset = reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(block.data());
    if (offset > block.size()) return std::nullopt;
    const size_t room = block.size() - offset;
    const auto text = ByteReader(block).TextAt(offset, room);
    return text->size() < room / sizeof(wchar_t) ? text : std::nullopt;
}

std::optional<MonitorInfo> ParseMonitorInfo(ByteView block) {
    const auto record = ByteReader(block).At<QSM_INFO_3W>(0);
    if (!record) return std::nullopt;
    MonitorInfo info;
    info.generation = record->generation;
    const std::pair<const wchar_t*, std::wstring*> texts[] = {
        {record->identity, &info.identity},
        {record->mainProgram, &info.mainProgram},
        {record->secondProgram, &info.secondProgram},
        {record->serviceProgram, &info.serviceProgram},
        {record->identityProgram, &info.identityProgram},
        {record->statusLibrary, &info.statusLibrary},
    };
    for (const auto& [pointer, field] : texts) {
        auto text = TextInBlock(block, pointer);
        if (!text) return std::nullopt;
        *field = std::move(*text);
    }
    return info;
}

}  // namespace

std::optional<uint32_t> GetSTMSettingPrinterData(HANDLE printer) {
    return GetPrinterDataDword(printer, kSettingValue);
}

std::optional<uint32_t> GetDefSTMPrinterData(HANDLE printer) {
    return GetPrinterDataDword(printer, kDefaultSettingValue);
}

bool CSTMCtrlManager::ReadPrinterDriverInfo(HANDLE printer) {
    const auto queue = GetPrinterInfo2(printer);
    const auto driver = QueryPrinterDriverInfo2(printer);
    initialized_ = queue && driver;
    if (!initialized_) return false;
    printerName_ = TextOrEmpty(queue->pPrinterName);
    driverName_ = TextOrEmpty(queue->pDriverName);
    dataFile_ = TextOrEmpty(driver->pDataFile);
    return true;
}

bool CSTMCtrlInk::LoadMonitorInfo(HANDLE printer) {
    state_ = QSM_STATE_ABSENT;
    FileUtil::CFilePathManagerInk paths;
    if (!EnsureInitialized(printer) || !paths.Initialize(driverName_, dataFile_, {.useLanguageManager = false})) {
        return false;
    }
    const auto path = paths.GetFilePath(DriverFileId::kStatusModule32);
    FileUtil::CDllModule library;
    if (!path || !library.Load(*path)) return false;
    const auto getInfo = library.Find<decltype(QSM_GetInfoW)>("QSM_GetInfoW");
    if (!getInfo) return false;

    DWORD size = 0;
    int state = getInfo(printerName_.c_str(), driverName_.c_str(), QSM_INFO_LEVEL, nullptr, 0, &size);
    Bytes block;
    if (size >= sizeof(QSM_INFO_3W)) {
        block.resize(size);
        state = getInfo(printerName_.c_str(), driverName_.c_str(), QSM_INFO_LEVEL, block.data(), size, &size);
    }
    if (state == QSM_STATE_INSTALLED) {
        auto info = ParseMonitorInfo(block);
        if (!info) return false;
        info_ = std::move(*info);
    }
    state_ = state;
    return state_ == QSM_STATE_INSTALLED;
}

MonitorType CSTMCtrlInk::GetMonitorType() const {
    if (!initialized_ || state_ == QSM_STATE_ERROR) return MonitorType::kUnknown;
    if (state_ == QSM_STATE_OTHER_MONITOR) return MonitorType::kOther;
    if (state_ != QSM_STATE_INSTALLED) return MonitorType::kNone;
    return info_->generation == 1 ? MonitorType::kFirstGeneration : MonitorType::kSecondGeneration;
}

std::optional<std::wstring> CSTMCtrlInk::GetStatusLibraryPath() const {
    // The library that the record names lies in the driver's folder; a name with a folder of its own is not taken.
    if (!IsMonitorInstalled() || info_->statusLibrary.empty() ||
        FileNameOf(info_->statusLibrary) != info_->statusLibrary) {
        return std::nullopt;
    }
    return JoinPath(FolderOf(dataFile_), info_->statusLibrary);
}

FileUtil::CDllModule CSTMCtrlInk::LoadStatusLibrary() const {
    FileUtil::CDllModule library;
    if (const auto path = GetStatusLibraryPath()) library.Load(*path);
    return library;
}

bool CSTMCtrlInk::SetSTMSetting(HANDLE printer, uint32_t value) {
    return EnsureInitialized(printer) &&
           (state_ == QSM_STATE_UNSUPPORTED || WriteAsAdministrator(kSettingValue, value));
}

bool CSTMCtrlInk::SetDefSTM(HANDLE printer, uint32_t value) {
    return EnsureInitialized(printer) && WriteAsAdministrator(kDefaultSettingValue, value);
}

/// The caller's handle may have been opened for use only.
bool CSTMCtrlInk::WriteAsAdministrator(const wchar_t* name, uint32_t value) {
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    UniquePrinter printer;
    return OpenPrinterW(printerName_.data(), printer.put(), &access) &&
           SetPrinterDataDword(printer.get(), name, value) == ERROR_SUCCESS;
}

}  // namespace CommuUtil
