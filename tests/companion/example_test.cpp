#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "harness/print_system.h"
#include "harness/test_printer.h"
#include "platform/handles.h"

namespace {

struct Finished {
    DWORD exitCode = 1;
    std::string output;
};

/// Runs a program of the build with its arguments and waits for it.
Finished RunProgram(const std::wstring& program, std::initializer_list<std::wstring> arguments) {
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
    std::wstring line = L"\"" + program + L"\"";
    for (const auto& argument : arguments) line += L" \"" + argument + L"\"";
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
    const Finished run = RunProgram(harness::ProgramFolder() + L"\\list_and_change.exe", {printer.name()});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("Orientation: 2 choices"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 Portrait (current)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dmOrientation 2"), std::string::npos) << run.output;
}

TEST(Example, CallsEachFamilyOfTheCompanionExports) {
    const harness::TestPrinter printer;
    const std::wstring program = harness::ProgramFolder() + L"\\companion_calls.exe";
    const Finished glossy = RunProgram(program, {printer.name()});
    EXPECT_EQ(glossy.exitCode, 0u) << glossy.output;
    // On photo paper the sample's rules leave out Legal (5), B5 (13) and the envelopes; on plain paper they do not.
    for (const char* line : {"Papers on media 258: 9 1 257 258 11 70 8 256", "Copies: 3, dmCopies 3",
                             "A4: the printer's code 0, which is element 9", "the glossy paper is available",
                             "Default copies: dmCopies 5", "Stamp: a bitmap of 1240 x 1754"}) {
        EXPECT_NE(glossy.output.find(line), std::string::npos) << line << "\n" << glossy.output;
    }
    const Finished plain = RunProgram(program, {printer.name(), L"1"});
    EXPECT_EQ(plain.exitCode, 0u) << plain.output;
    EXPECT_NE(plain.output.find("Papers on media 1: 9 1 257 258 5 11 70 13 20 27 31 8 256"), std::string::npos)
        << plain.output;
}

}  // namespace
