#include "commuutil/programs/process.h"

#include "platform/handles.h"
#include "platform/text.h"

namespace CommuUtil {

bool AreSafeArguments(std::initializer_list<std::wstring_view> names) {
    for (const std::wstring_view name : names) {
        if (name.find_first_of(L"\"\r\n") != std::wstring_view::npos || name.find(L'\0') != std::wstring_view::npos)
            return false;
    }
    return true;
}

std::wstring Quoted(std::wstring_view text) {
    return L'"' + std::wstring(text) + L'"';
}

namespace {

bool Start(const std::wstring& program, std::wstring line, const LaunchOptions& options) {
    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = options.show};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, options.creationFlags, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    if (options.waitMs != 0) WaitForSingleObject(process.get(), options.waitMs);
    return true;
}

}  // namespace

bool LaunchProcess(const ProgramCommand& command, const LaunchOptions& options) {
    // The program is always named on its own, so that no blank in its path lets the system guess another one.
    if (command.program.empty() || command.program.size() >= kPathCapacity ||
        command.commandLine.size() >= kPathCapacity || !AreSafeArguments({command.program})) {
        return false;
    }
    std::wstring line = command.commandLine;
    if (!line.starts_with(L' ') && !line.starts_with(Quoted(command.program))) line.insert(0, 1, L' ');

    return Start(command.program, line, options);
}

bool IsWindowsNt4Or2000() {
    OSVERSIONINFOW version{.dwOSVersionInfoSize = sizeof version};
    if (!GetVersionExW(&version) || version.dwPlatformId != VER_PLATFORM_WIN32_NT) return false;
    return (version.dwMajorVersion == 4 || version.dwMajorVersion == 5) && version.dwMinorVersion == 0;
}

}  // namespace CommuUtil
