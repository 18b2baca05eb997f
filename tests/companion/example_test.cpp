#include <gtest/gtest.h>

#include <string>

#include "harness/print_system.h"
#include "harness/test_printer.h"
#include "platform/handles.h"

namespace {

struct Finished {
    DWORD exitCode = 1;
    std::string output;
};

/// Runs a program of the build with one argument and waits for it.
Finished RunProgram(const std::wstring& program, const std::wstring& argument) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("pipe");
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + program + L"\" \"" + argument + L"\"";
    const bool started =
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    Finished finished;
    if (started) {
        char chunk[512];
        DWORD read = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read) finished.output.append(chunk, read);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &finished.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    if (!started) throw std::runtime_error("the example did not start");
    return finished;
}

TEST(Example, ListsTheOrientationsChangesOneAndReadsTheDevmode) {
    const harness::TestPrinter printer;
    const Finished run = RunProgram(harness::ProgramFolder() + L"\\list_and_change.exe", printer.name());
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("Orientation: 2 choices"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 Portrait (current)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dmOrientation 2"), std::string::npos) << run.output;
}

}  // namespace
