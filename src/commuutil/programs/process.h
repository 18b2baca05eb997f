// Starting the maker's helper programs.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace CommuUtil {

/// How long the driver waits for a program that installs or removes something.
constexpr DWORD kInstallerWaitMs = 300'000;

struct ProgramCommand {
    std::wstring program;  ///< the full path
    std::wstring commandLine;
};

struct LaunchOptions {
    WORD show = SW_HIDE;
    DWORD waitMs = 0;
    DWORD creationFlags = 0;
};

/// Whether the names can stand in quotation marks without adding an argument or a line.
bool AreSafeArguments(std::initializer_list<std::wstring_view> names);
std::wstring Quoted(std::wstring_view text);

/// Starts exactly that program. The line gets a leading blank unless it begins with one or with the quoted program.
/// False, starting nothing, when the path is empty or either text does not fit a path buffer.
bool LaunchProcess(const ProgramCommand& command, const LaunchOptions& options = {});

/// On these systems the renderer cannot start the helper programs, and the monitor has other components.
bool IsWindowsNt4Or2000();

}  // namespace CommuUtil
