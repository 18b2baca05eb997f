// Eight threads in each of two processes ask one queue at once, the model's cache deleted first. Each must get what
// one thread alone gets. The second process is this program again, started on this test.
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "datamgr/devmode/layout.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"
#include "platform/files/io/file_reads.h"
#include "tests/robustness/model_caches.h"

namespace {

using harness::DriverCalls;

// A non-empty queue variable is what turns a run of this program into the second process, so both
// variables are set only around the start of that process and cleared right after.
constexpr wchar_t kQueueVariable[] = L"KXUI_CONCURRENT_QUEUE";
constexpr wchar_t kAnswersVariable[] = L"KXUI_CONCURRENT_ANSWERS";
constexpr int kThreads = 8;

// An unset variable and an empty one both give an empty string, which the test takes as being the
// first process.
std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    return GetEnvironmentVariableW(name, value, MAX_PATH) ? value : L"";
}

// The count in front keeps neighbouring lists apart: two WORDs become "2:" and four bytes. Without
// it, an entry that moved from the end of one list to the start of the next could go unnoticed.
template <class Value>
void Append(std::string& answers, const std::vector<Value>& values) {
    answers += std::to_string(values.size()) + ':';
    answers.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(Value));
}

// The structure goes in byte for byte, private part and padding included, so its unused bytes must
// be the same on each call too.
void Append(std::string& answers, const ConvDev::DriverDevmode& devmode) {
    answers.append(reinterpret_cast<const char*>(&devmode), sizeof devmode);
}

/// What the driver answers on a handle of its own: lists of capabilities, the default DEVMODE and a conversion.
std::string Answers(HMODULE dll, const std::wstring& queue) {
    // Declared before `driver`, which is given the raw handle, so the handle is closed only after
    // `driver` is gone.
    const UniquePrinter printer = harness::OpenQueue(queue);
    const DriverCalls driver(dll, printer.get(), queue);
    std::string answers;
    Append(answers, driver.List<WORD>(DC_PAPERS));
    Append(answers, driver.List<wchar_t>(DC_PAPERNAMES, nullptr, 64));
    Append(answers, driver.List<WORD>(DC_BINS));
    Append(answers, driver.List<wchar_t>(DC_BINNAMES, nullptr, 24));
    Append(answers, driver.List<DWORD>(DC_MEDIATYPES));
    Append(answers, driver.List<LONG>(DC_ENUMRESOLUTIONS, nullptr, 2));
    auto devmode = driver.Default();
    Append(answers, devmode);
    // Values set here over the default give the conversion something of the caller's to carry
    // over.
    devmode.pub.dmCopies = 3;
    devmode.pub.dmOrientation = DMORIENT_LANDSCAPE;
    Append(answers, driver.Convert(devmode.pub));
    return answers;
}

/// Runs `Answers` on eight threads at once, when `start` is set, and counts those that differ from `expected`.
int CountWrongAnswers(HMODULE dll, const std::wstring& queue, const std::string& expected, HANDLE start,
                      HANDLE ready = nullptr) {
    // Each thread writes its own slot alone, so no lock is needed; the slots are read only after
    // all the threads are joined.
    std::array<std::string, kThreads> got;
    std::vector<std::thread> threads;
    threads.reserve(got.size());
    for (auto& answers : got) {
        threads.emplace_back([&] {
            WaitForSingleObject(start, INFINITE);
            // An exception that left a thread's function would end the whole process. Its text is
            // kept as the answer instead, which differs from the expected one and so counts as
            // wrong.
            try {
                answers = Answers(dll, queue);
            } catch (const std::exception& failure) {
                answers = failure.what();
            }
        });
    }
    // At this point all eight threads exist, though some may not have reached their wait yet. That
    // does no harm, as `start` stays set once it is set.
    if (ready) SetEvent(ready);
    for (auto& thread : threads) thread.join();
    return static_cast<int>(
        std::ranges::count_if(got, [&](const std::string& answers) { return answers != expected; }));
}

/// The events that start both processes' threads together, named for the queue.
UniqueHandle Event(const std::wstring& queue, const wchar_t* what) {
    // CreateEventW opens the event if the name already exists, so both processes reach the same
    // one whichever comes first. It is a manual-reset event: one SetEvent lets all sixteen threads
    // through, late ones too.
    return UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, (L"Local\\" + queue + L"-" + what).c_str()));
}

/// The second process: the queue and the expected answers are in its environment.
void AnswerAsTheSecondProcess() {
    // A failed check here makes this process exit with a code other than 0, which is how the first
    // process learns of it.
    const std::wstring queue = Environment(kQueueVariable);
    const auto expected = ReadWholeFile(Environment(kAnswersVariable));
    ASSERT_TRUE(expected);
    const UniquePrinter printer = harness::OpenQueue(queue);
    ASSERT_TRUE(printer);
    const UniqueModule dll = harness::LoadInterfaceDll(printer.get());
    const UniqueHandle start = Event(queue, L"start"), ready = Event(queue, L"ready");
    EXPECT_EQ(
        CountWrongAnswers(dll.get(), queue, std::string(expected->begin(), expected->end()), start.get(), ready.get()),
        0);
}

TEST(Concurrency, ThreadsOfTwoProcessesGetTheSingleThreadedAnswersFromAColdCache) {
    // The second process must turn off here, before it would make a printer, delete the caches or
    // start a further process.
    if (!Environment(kQueueVariable).empty()) return AnswerAsTheSecondProcess();

    const harness::TestPrinter printer;
    // This single-threaded call also writes the cache that the checks below look for.
    const std::string expected = Answers(printer.dll(), printer.name());
    harness::TempFolder folder;
    harness::PutFile(folder / L"answers", expected);

    const auto caches = robustness::ModelCaches(printer.handle());
    ASSERT_FALSE(caches.empty());
    ASSERT_TRUE(PathExists(caches.front())) << "the first answers made no cache";
    // The check above has shown that the first path is where the driver puts its cache, so finding
    // a file there at the end means that it was made again.
    for (const auto& cache : caches) DeleteFileW(cache.c_str());

    const UniqueHandle start = Event(printer.name(), L"start"), ready = Event(printer.name(), L"ready");
    // The new process inherits this environment, as CreateProcessW gets no other.
    SetEnvironmentVariableW(kQueueVariable, printer.name().c_str());
    SetEnvironmentVariableW(kAnswersVariable, (folder / L"answers").c_str());
    // CreateProcessW may write into its command line, so this must be a buffer of its own and not
    // a literal.
    std::wstring command =
        L'"' + harness::ProgramFolder() + L"\\robustness_test.exe\" --gtest_filter=Concurrency.ThreadsOfTwoProcesses*";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process;
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    // Cleared before the start is checked: left set after a failure, they would make a repeat of
    // this test in the same program act as the second process.
    SetEnvironmentVariableW(kQueueVariable, nullptr);
    SetEnvironmentVariableW(kAnswersVariable, nullptr);
    ASSERT_TRUE(started);
    CloseHandle(process.hThread);
    const UniqueHandle second(process.hProcess);

    DWORD readiness = WAIT_FAILED;
    // A thread of its own has to open the start, because CountWrongAnswers below blocks this one
    // until its threads are done. It sets `start` even when the wait runs out, or those threads
    // would wait forever.
    std::thread opener([&] {
        readiness = WaitForSingleObject(ready.get(), 60000);
        SetEvent(start.get());
    });
    EXPECT_EQ(CountWrongAnswers(printer.dll(), printer.name(), expected, start.get()), 0);
    // `readiness` is written by that thread and may be read only after the join.
    opener.join();
    EXPECT_EQ(readiness, WAIT_OBJECT_0) << "the second process's threads never stood ready beside these";
    // The exit code means something only once the process has ended.
    ASSERT_EQ(WaitForSingleObject(second.get(), 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(second.get(), &code);
    EXPECT_EQ(code, 0u) << "the second process got other answers";
    EXPECT_TRUE(PathExists(caches.front())) << "the cache was not made again";
}

}  // namespace
