// The monitor's command lines and command files, built from one table of command kinds, and their start.
#include "commuutil/stm_control.h"
#include "platform/system/driver_keys.h"

#include <kxui/status_library.h>

#include "commuutil/programs/ext_module_ctrl.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/numbers.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/registry.h"
#include "platform/text.h"

namespace CommuUtil {
namespace {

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

}  // namespace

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

}  // namespace CommuUtil
