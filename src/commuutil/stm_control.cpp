#include "commuutil/stm_control.h"

#include <kxui/status_library.h>

#include "commuutil/programs/ext_module_ctrl.h"
#include "platform/bytes.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/locator/file_path_manager.h"
#include "platform/numbers.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/dll_module.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kDefaultSettingValue[] = L"Def_STM";
constexpr size_t kUrlCapacity = 2084;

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

/// How each command kind is built. In the texts, %P stands for the quoted printer name, %F for the quoted command
/// file, %K for the quoted key of the printer, %I for the quoted identity, %J for the quoted job id, %S for the
/// quoted job stamp and %M for the quoted meter switch of a second-generation monitor; %G stands for nothing, but only
/// for that generation. A part in braces is left out when any of its stand-ins is not known.
struct CommandRow {
    MonitorCommand kind;
    std::wstring MonitorInfo::*program;
    const wchar_t* line;
    const wchar_t* file = nullptr;  ///< the command file's text, for a kind that has one
    const wchar_t* meter = nullptr;
};

constexpr CommandRow kCommandRows[] = {
    {MonitorCommand::kIdentify, &MonitorInfo::identityProgram, L" /I:%I"},
    {MonitorCommand::kIdentifyQuietly, &MonitorInfo::identityProgram, L" /I:%I /NP"},
    {MonitorCommand::kStatusLibrary, &MonitorInfo::statusLibrary, L""},
    {MonitorCommand::kStartWatching, &MonitorInfo::mainProgram, L" /P %P /I"},
    {MonitorCommand::kJobLineWithMeter, &MonitorInfo::serviceProgram, L" /MON /P %P{ /J %J}{ /KXM %M}{ /JI %S}",
     nullptr, L"1"},
    {MonitorCommand::kJobLine, &MonitorInfo::serviceProgram, L" /MON /P %P{ /J %J}{ /KXM %M}{ /JI %S}", nullptr, L"0"},
    {MonitorCommand::kShowStatus, &MonitorInfo::mainProgram, L" /FU %F", L"/P %P"},
    {MonitorCommand::kShowInkLevels, &MonitorInfo::mainProgram, L" /FU %F /ZM", L"/P %P"},
    {MonitorCommand::kPopUpMode, &MonitorInfo::mainProgram, L" /FU %F /PPMODE", L"/P %P"},
    {MonitorCommand::kShowPreferences, &MonitorInfo::secondProgram, L" /FU %F", L"/P %P{\r\n/E%G}"},
    {MonitorCommand::kStatusRequest, &MonitorInfo::mainProgram, L" /FU %F", L"/BSR /P %P /RP %K"},
    {MonitorCommand::kPeriodicStatusRequest, &MonitorInfo::mainProgram, L" /FU %F", L"/BSR \"180\" /P %P /RP %K"},
    {MonitorCommand::kJobNoticeWithMeter, &MonitorInfo::serviceProgram, L" /MON /FU %F",
     L"/P %P\r\n{/J %J}{\r\n/KXM %M}{/JI %S}", L"1"},
    {MonitorCommand::kJobNotice, &MonitorInfo::serviceProgram, L" /MON /FU %F",
     L"/P %P\r\n{/J %J}{\r\n/KXM %M}{/JI %S}", L"0"},
    {MonitorCommand::kJobStartNotice, &MonitorInfo::serviceProgram, L" /MON /FU %F", L"/P %P\r\n/JI \"1\""},
};

/// What the stand-ins of a command text stand for; an absent one leaves out its part.
struct CommandValues {
    std::wstring printer, file, key, identity;
    std::optional<std::wstring> job, stamp, meter;
    bool secondGeneration = false;
};

/// Nothing when a known value could add an argument or a line.
std::optional<std::wstring> ExpandCommandText(std::wstring_view text, const CommandValues& values) {
    std::wstring result;
    std::wstring part;
    bool inPart = false, partKnown = true;
    for (size_t i = 0; i < text.size(); ++i) {
        std::wstring& out = inPart ? part : result;
        if (text[i] == L'{') {
            inPart = true, partKnown = true, part.clear();
        } else if (text[i] == L'}') {
            if (partKnown) result += part;
            inPart = false;
        } else if (text[i] != L'%' || i + 1 == text.size()) {
            out += text[i];
        } else {
            const wchar_t name = text[++i];
            std::optional<std::wstring> value;
            switch (name) {
                case L'P': value = values.printer; break;
                case L'F': value = values.file; break;
                case L'K': value = values.key; break;
                case L'I': value = values.identity; break;
                case L'J': value = values.job; break;
                case L'S': value = values.stamp; break;
                case L'M': value = values.secondGeneration ? values.meter : std::nullopt; break;
                case L'G':
                    if (!values.secondGeneration) partKnown = false;
                    continue;
                default: return std::nullopt;
            }
            if (!value) {
                partKnown = false;
                continue;
            }
            if (!AreSafeArguments({*value})) return std::nullopt;
            out += Quoted(*value);
        }
    }
    return result;
}

/// A new, empty file in the user's temporary folder; the monitor reads and keeps it.
std::optional<std::wstring> CreateCommandFile() {
    const auto folder = GetTemporaryFolder();
    wchar_t name[MAX_PATH];
    if (!folder || !GetTempFileNameW(folder->c_str(), L"kxi", 0, name)) return std::nullopt;
    return name;
}

bool WriteCommandFile(const std::wstring& path, std::wstring_view text) {
    const UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const auto size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    return file && WriteFile(file.get(), text.data(), size, &written, nullptr) && written == size;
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
    return GetPrinterDataDword(printer, kMonitorSettingValue);
}

std::optional<uint32_t> GetDefSTMPrinterData(HANDLE printer) {
    return GetPrinterDataDword(printer, kDefaultSettingValue);
}

bool CSTMCtrlManager::ReadPrinterDriverInfo(HANDLE printer) {
    const auto queue = GetPrinterInfo2(printer);
    const auto driver = QueryPrinterDriverInfo2(printer);
    initialized_ = queue && driver;
    if (!initialized_) return false;
    UseQueueInfo(*queue, *driver);
    return true;
}

void CSTMCtrlManager::UseQueueInfo(const PRINTER_INFO_2W& printerInfo, const DRIVER_INFO_2W& driverInfo) {
    initialized_ = true;
    printerName_ = TextOrEmpty(printerInfo.pPrinterName);
    driverName_ = TextOrEmpty(printerInfo.pDriverName);
    dataFile_ = TextOrEmpty(driverInfo.pDataFile);
    driverFolder_ = FolderOf(dataFile_);
}

uint32_t DefaultSTMSetting(UICore::CUICore& model) {
    const auto element = model.DefaultElement(fid::kStatusMonitor);
    return element && *element != toggle::kOn ? kMonitorOff : kMonitorOn;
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

bool CSTMCtrlInk::SetSTMSetting(HANDLE printer, uint32_t value) {
    return EnsureInitialized(printer) &&
           (state_ == QSM_STATE_UNSUPPORTED || WriteAsAdministrator(kMonitorSettingValue, value));
}

bool CSTMCtrlInk::SetDefSTM(HANDLE printer, uint32_t value) {
    return EnsureInitialized(printer) && WriteAsAdministrator(kDefaultSettingValue, value);
}

std::optional<uint32_t> CSTMCtrlInk::ReadSTMSettingDefault(HANDLE printer) {
    if (!EnsureInitialized(printer)) return std::nullopt;
    return ReadRegistryDword(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName_), kMonitorSettingValue);
}

MonitorSwitch CSTMCtrlInk::SyncSTMSetting(HANDLE printer, uint32_t fallback) {
    MonitorSwitch result;
    if (const auto stored = GetSTMSettingPrinterData(printer)) {
        result.value = *stored;
        result.locked = !SetSTMSetting(printer, result.value);
        if (!GetDefSTMPrinterData(printer)) SetDefSTM(printer, result.value);
        return result;
    }
    result.value = ReadSTMSettingDefault(printer).value_or(fallback);
    result.locked = !SetSTMSetting(printer, result.value);
    SetDefSTM(printer, result.value);
    return result;
}

bool CSTMCtrlInk::IsMonitorUnsupported() const {
    return initialized_ && state_ == QSM_STATE_UNSUPPORTED;
}

std::optional<uint32_t> CSTMCtrlInk::GetJobStamp(const MonitorJob& job) const {
    const auto info = GetJobInfo2(job.printer, job.id);
    if (!info) return std::nullopt;
    return PackTimeStamp(info->Submitted);
}

std::optional<ProgramCommand> CSTMCtrlInk::BuildCommand(MonitorCommand kind, std::optional<MonitorJob> job,
                                                        size_t capacity) const {
    if (capacity == 0 || !initialized_ || state_ != QSM_STATE_INSTALLED || !info_) return std::nullopt;
    const auto row = std::ranges::find(kCommandRows, kind, &CommandRow::kind);
    if (row == std::end(kCommandRows)) return ProgramCommand{};

    CommandValues values{.printer = printerName_,
                         .key = DriverKeyPath(driverName_) + L"\\" + printerName_,
                         .identity = info_->identity,
                         .secondGeneration = info_->generation == 2};
    if (row->meter) values.meter = row->meter;
    if (job) {
        values.job = FormatText(L"%d", static_cast<int>(job->id));
        if (const auto stamp = GetJobStamp(*job)) values.stamp = FormatText(L"%u", *stamp);
    }

    ProgramCommand command{.program = driverFolder_ + (*info_).*row->program};
    std::optional<std::wstring> file;
    const auto removeFile = [&] {
        if (file) DeleteFileW(file->c_str());
    };
    if (row->file) {
        file = CreateCommandFile();
        if (!file) return std::nullopt;
        values.file = *file;
        const auto text = ExpandCommandText(row->file, values);
        // The monitor would act on a command that lost its end.
        if (!text || text->size() >= kNameCapacity || !WriteCommandFile(*file, *text)) {
            removeFile();
            return std::nullopt;
        }
    }
    auto line = ExpandCommandText(row->line, values);
    if (!line || line->size() >= capacity || command.program.size() >= capacity) {
        removeFile();
        return std::nullopt;
    }
    command.commandLine = std::move(*line);
    return command;
}

bool CSTMCtrlInk::StartMonitor(MonitorCommand kind, std::optional<MonitorJob> job, WORD show) const {
    const auto command = BuildCommand(kind, job);
    // Started on the caller's thread, without waiting for the program.
    return command && LaunchProcess(*command, {.show = show});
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

std::optional<uint32_t> CSTMCtrlInk::GetPrinterUsage(const std::wstring& printerName) const {
    if (!IsMonitorInstalled()) return std::nullopt;
    const auto library = LoadStatusLibrary();
    const auto getUsage = library.Find<decltype(PrGetPrinterUsage)>("PrGetPrinterUsage");
    if (!getUsage) return std::nullopt;
    DWORD count = 0, size = 0;
    if (getUsage(printerName.c_str(), PR_USAGE_SELECT_COUNT, &count, nullptr, &size) != PR_USAGE_COUNT_REPORTED ||
        count == 0) {
        return std::nullopt;
    }
    if (getUsage(printerName.c_str(), PR_USAGE_SELECT_DATA, &count, nullptr, &size) != PR_USAGE_SIZE_REPORTED ||
        size < PR_USAGE_MINIMUM_SIZE) {
        return std::nullopt;
    }
    Bytes counters(size);
    if (getUsage(printerName.c_str(), PR_USAGE_SELECT_DATA, &count, counters.data(), &size) < 0) return std::nullopt;
    return ByteReader(counters).At<uint32_t>(0);
}

bool CSTMCtrlInk::OffersWebPortUrls() const {
    const auto library = LoadStatusLibrary();
    return library.Find<decltype(PrGetWebPortUrlForDriver)>("PrGetWebPortUrlForDriver") &&
           library.Find<decltype(PrWebPortUrlFreeForDriver)>("PrWebPortUrlFreeForDriver");
}

std::optional<std::wstring> CSTMCtrlInk::GetWebPortUrl(uint32_t kind, uint32_t subKind) const {
    const auto library = LoadStatusLibrary();
    const auto getUrl = library.Find<decltype(PrGetWebPortUrlForDriver)>("PrGetWebPortUrlForDriver");
    const auto freeUrl = library.Find<decltype(PrWebPortUrlFreeForDriver)>("PrWebPortUrlFreeForDriver");
    if (!getUrl || !freeUrl) return std::nullopt;
    DWORD reserved = 0;
    wchar_t* url = nullptr;
    const int result = getUrl(printerName_.c_str(), kind, subKind, &reserved, &url);
    std::optional<std::wstring> answer;
    if (result == 0 && url) answer = std::wstring(url, SafeStringLength(url, kUrlCapacity));
    freeUrl(url);
    return answer;
}

/// The caller's handle may have been opened for use only.
bool CSTMCtrlInk::WriteAsAdministrator(const wchar_t* name, uint32_t value) {
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    UniquePrinter printer;
    return OpenPrinterW(printerName_.data(), printer.put(), &access) &&
           SetPrinterDataDword(printer.get(), name, value) == ERROR_SUCCESS;
}

}  // namespace CommuUtil
