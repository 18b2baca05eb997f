// What the status library says about the installed monitor, read from its record, and the library itself.
#include "commuutil/stm_control.h"

#include <kxui/status_library.h>

#include "platform/bytes.h"
#include "platform/files/path.h"
#include "platform/locator/file_path_manager.h"
#include "platform/system/dll_module.h"

namespace CommuUtil {
namespace {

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

bool CSTMCtrlInk::LoadMonitorInfo(HANDLE printer, IPrinterContext& context) {
    const PRINTER_INFO_2W* queue = context.GetPrinterInfo2();
    const DRIVER_INFO_2W* driver = queue ? context.GetDriverInfo2() : nullptr;
    if (driver && printer == context.GetPrinterHandle()) UseQueueInfo(*queue, *driver);
    return LoadMonitorInfo(printer, context.GetFilePathManager());
}

bool CSTMCtrlInk::LoadMonitorInfo(HANDLE printer, const IFilePath* paths) {
    state_ = QSM_STATE_ABSENT;
    if (!EnsureInitialized(printer)) return false;
    FileUtil::CFilePathManagerInk ownPaths;
    if (!paths) {
        if (!ownPaths.Initialize(driverName_, dataFile_, {.useLanguageManager = false})) return false;
        paths = &ownPaths;
    }
    const auto path = paths->GetFilePath(DriverFileId::kStatusModule32);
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
        // The kind of monitor is known from a whole record, whatever the library answered with it.
        if (const auto record = ByteReader(block).At<QSM_INFO_3W>(0)) {
            type_ = record->generation == 1 ? MonitorType::kFirstGeneration : MonitorType::kSecondGeneration;
        }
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
    switch (state_) {
        case QSM_STATE_UNSUPPORTED:
        case QSM_STATE_ABSENT:
        case QSM_STATE_INCOMPLETE: return MonitorType::kNone;
        case QSM_STATE_OTHER_MONITOR: return MonitorType::kOther;
        // An installed monitor, and every state that the library does not define: the kind of the last record.
        default: return type_;
    }
}

bool CSTMCtrlInk::IsMonitorUnsupported() const {
    return initialized_ && state_ == QSM_STATE_UNSUPPORTED;
}

std::optional<std::wstring> CSTMCtrlInk::GetStatusLibraryPath() const {
    // The library that the record names lies in the driver's folder; a name with a folder of its own is not taken.
    if (!IsMonitorInstalled() || !info_ || info_->statusLibrary.empty() ||
        FileNameOf(info_->statusLibrary) != info_->statusLibrary) {
        return std::nullopt;
    }
    const auto command = BuildCommand(MonitorCommand::kStatusLibrary);
    if (!command) return std::nullopt;
    return command->program;
}

FileUtil::CDllModule CSTMCtrlInk::LoadStatusLibrary() const {
    FileUtil::CDllModule library;
    if (const auto path = GetStatusLibraryPath()) library.Load(*path);
    return library;
}

}  // namespace CommuUtil
