// kxfuzz: feeds mutated inputs to each target and stops at the first crash, trap, abort, hang or damaged heap,
// keeping the input that did it in a file.

#include <windows.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "fuzz/mutator.h"
#include "harness/print_system.h"
#include "harness/test_printer.h"
#include "harness/wine_gaps.h"
#include "platform/files/io/file_reads.h"

namespace fuzz {
namespace {

// Runs the registered targets one after another on the main thread. Global Target objects enter
// this list before wmain starts; a static inside a function is built on first use, so it exists
// whichever source file is initialized first. RunTarget prepares a target and passes its seeds,
// then its mutants, to Feed, which places each input near a guard page and publishes it in
// running. The exception handler, the abort handler, the watchdog thread and CheckHeaps end the
// process through Fail, which saves the input found in running. The handlers must therefore be
// installed before the first target runs.
std::vector<const Target*>& Registry() {
    static std::vector<const Target*> targets;
    return targets;
}

/// Holds one input at a time so that its last byte lies just before a page that may not be touched (or, for an
/// aligned start, at most `alignment - 1` bytes before it), and the input itself may only be read.
class GuardedBuffer {
public:
    GuardedBuffer() { GetSystemInfo(&system_); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;
    ~GuardedBuffer() { Release(); }

    // Reuses one block and replaces it when an input needs more room, so a view returned earlier
    // is no longer valid after the next call.
    ByteView Place(ByteView input, size_t alignment) {
        const size_t page = system_.dwPageSize;
        // The alignment is added before rounding up to whole pages, which leaves room to move the
        // start down.
        const size_t needed = (input.size() + alignment + page - 1) / page * page;
        if (needed > dataSize_ || !base_) {
            Release();
            dataSize_ = std::max(needed, page);
            base_ = static_cast<uint8_t*>(
                VirtualAlloc(nullptr, dataSize_ + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
            harness::Require(base_ != nullptr, "VirtualAlloc for a guarded input");
            DWORD previous;
            harness::Require(VirtualProtect(base_ + dataSize_, page, PAGE_NOACCESS, &previous),
                             "VirtualProtect of the guard page");
        }
        DWORD previous;
        // The previous call left these pages read-only.
        VirtualProtect(base_, dataSize_, PAGE_READWRITE, &previous);
        // base_ lies on a page boundary, so the offset alone decides the alignment. In a block of
        // 4096 bytes, 10 bytes aligned to 4 start at 4084 and end at 4094, two bytes before the
        // guard page; aligned to 1 they start at 4086 and end right at it.
        const size_t offset = (dataSize_ - input.size()) / alignment * alignment;
        uint8_t* start = base_ + offset;
        // An empty view may hold a null pointer, which memcpy does not accept even for zero bytes.
        if (!input.empty()) std::memcpy(start, input.data(), input.size());
        VirtualProtect(base_, dataSize_, PAGE_READONLY, &previous);
        return {start, input.size()};
    }

private:
    void Release() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
        base_ = nullptr;
        dataSize_ = 0;
    }

    SYSTEM_INFO system_{};
    uint8_t* base_ = nullptr;
    size_t dataSize_ = 0;
};

// What the fault handlers need, kept where they can reach it without allocating.
struct Running {
    // Null while a target is being set up; Fail then has no input to save.
    const char* target = nullptr;
    // Points into the GuardedBuffer, so it holds only until the next Place.
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint64_t seed = 0;
    uint64_t index = 0;
    // While this is false, during setup and between inputs, the watchdog applies no time limit.
    std::atomic<bool> feeding{false};
    std::atomic<uint64_t> startedAt{0};  ///< GetTickCount64 when the current input began
    uint64_t timeLimit = 0;              ///< milliseconds
    char folder[MAX_PATH] = ".";
};
Running running;

// Goes straight to the handle, past the C runtime's streams, whose locks or buffers a fault may
// have left in a bad state.
void WriteOut(const char* text) {
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

/// Writes the current input to a file, names it, and ends the process. Allocates nothing.
[[noreturn]] void Fail(const char* what) {
    char message[2 * MAX_PATH + 256];
    // Setup faults exit with 3, like the setup errors that wmain catches; faults on an input exit
    // with 1.
    if (!running.target) {
        wsprintfA(message, "kxfuzz: %s while setting up\r\n", what);
        WriteOut(message);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    char path[MAX_PATH + 64];
    // Seed 1 and index 42 of companion-records give ./companion-records-1-42.bin in the default
    // folder. Index 0 stands for a seed or a replayed file.
    wsprintfA(path, "%s/%s-%u-%u.bin", running.folder, running.target, static_cast<unsigned>(running.seed),
              static_cast<unsigned>(running.index));
    // Told before the file is written: on a damaged heap, writing it may fail.
    wsprintfA(message,
              "kxfuzz: %s in %s, input %u of seed %u (%u bytes)\r\nkxfuzz: the input is in %s\r\n"
              "kxfuzz: replay it with ./dev fuzz --replay %s %s\r\n",
              what, running.target, static_cast<unsigned>(running.index), static_cast<unsigned>(running.seed),
              static_cast<unsigned>(running.size), path, path, running.target);
    WriteOut(message);
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        if (running.size) WriteFile(file, running.data, static_cast<DWORD>(running.size), &written, nullptr);
        CloseHandle(file);
    }
    TerminateProcess(GetCurrentProcess(), 1);
    for (;;) Sleep(INFINITE);
}

// Null means that the code is not treated as a fault: OnException lets it pass, as a C++ exception
// must to reach the catch in Feed.
const char* FaultName(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION: return "an access violation";
        case EXCEPTION_ILLEGAL_INSTRUCTION: return "a trap (undefined behaviour)";
        case EXCEPTION_PRIV_INSTRUCTION: return "a privileged instruction";
        case EXCEPTION_INT_DIVIDE_BY_ZERO: return "a division by zero";
        case EXCEPTION_INT_OVERFLOW: return "an integer overflow";
        case EXCEPTION_STACK_OVERFLOW: return "a stack overflow";
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "an array bound exceeded";
        case EXCEPTION_IN_PAGE_ERROR: return "a page error";
        case 0xC0000374: return "heap corruption";
        case 0xC0000409: return "a stack buffer overrun";
        default: return nullptr;
    }
}

/// Where a fault happened, as a module and an offset for addr2line.
void TellPlace(const void* address) {
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?", message[MAX_PATH + 64];
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(address), &module)) {
        GetModuleFileNameA(module, name, sizeof name);
    }
    // For an address in no module, module stays null and the name stays "?", so the offset is the
    // address itself, printed as its low 32 bits.
    const auto offset = static_cast<const char*>(address) - reinterpret_cast<const char*>(module);
    wsprintfA(message, "kxfuzz: at %s+0x%x\r\n", name, static_cast<unsigned>(offset));
    WriteOut(message);
}

/// The fault's place and its callers'.
void TellStack(const CONTEXT& fault) {
#ifdef _WIN64
    // A copy, because RtlVirtualUnwind rewrites it at each step into the state of the caller.
    CONTEXT context = fault;
    for (int frame = 0; frame < 16 && context.Rip; ++frame) {
        TellPlace(reinterpret_cast<const void*>(context.Rip));
        DWORD64 imageBase = 0;
        const auto* function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        // Without an unwind entry the next caller cannot be worked out here, so the walk ends with
        // the address just told.
        if (!function) break;
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, const_cast<RUNTIME_FUNCTION*>(function), &context,
                         &handlerData, &establisher, nullptr);
    }
#else
    TellPlace(reinterpret_cast<const void*>(fault.Eip));
#endif
}

// First chance, so that no handler of the product can hide a fault that an input caused.
LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
    if (const char* name = FaultName(exception->ExceptionRecord->ExceptionCode)) {
        // Comes first because Fail does not return.
        TellStack(*exception->ContextRecord);
        Fail(name);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int) {
    Fail("an abort");
}

DWORD WINAPI Watchdog(void*) {
    for (;;) {
        // A hang is noticed at the first poll after the limit. Fail then runs on this thread while
        // the stuck one may still hold the heap's lock, one more reason for it not to allocate.
        Sleep(100);
        if (running.feeding && GetTickCount64() - running.startedAt > running.timeLimit) Fail("a hang");
    }
}

/// The input named is the batch's last; one before it may have done the damage.
void CheckHeaps() {
    running.startedAt = GetTickCount64();
    running.feeding = true;  // a damaged heap can hang its own check
    // Both heaps are checked because the C runtime may keep one of its own, apart from the process
    // heap.
    if (!HeapValidate(GetProcessHeap(), 0, nullptr)) Fail("a damaged process heap (in this batch)");
    if (!HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, nullptr))
        Fail("a damaged C runtime heap (in this batch)");
    running.feeding = false;
}

void Feed(const Setup& setup, GuardedBuffer& buffer, ByteView input) {
    const ByteView placed = buffer.Place(input, setup.alignment);
    running.data = placed.data();
    running.size = placed.size();
    // The clock is set before the flag; the other way round, the watchdog could count from the
    // start of an earlier input.
    running.startedAt = GetTickCount64();
    running.feeding = true;
    try {
        setup.feed(placed);
    } catch (...) {
        // The product turns exceptions into codes at its boundaries; what a target reaches directly may throw.
    }
    // Also reached after a throw, since the catch swallows it.
    running.feeding = false;
}

struct Options {
    bool quick = false;
    uint64_t seed = 1;
    uint64_t count = 0;  ///< 0: the target's own count
    // Empty runs every target; a replay needs a name here.
    std::string only;
    std::wstring replay;
};

uint64_t CountFor(const Target& target, const Options& options) {
    // An explicit count wins over --short: with --short --count 50, a target of either kind gets
    // 50 mutants.
    if (options.count) return options.count;
    if (options.quick) return target.kind == Kind::kRoad ? 10 : 300;
    return target.kind == Kind::kRoad ? 2'000 : 100'000;
}

int RunTarget(const Target& target, const Options& options) {
    // Cleared so that a fault in prepare is told as a setup failure and not put on the previous
    // target's last input.
    running.target = nullptr;
    Setup setup = target.prepare();
    running.target = target.name;
    running.seed = options.seed;
    running.timeLimit = target.kind == Kind::kRoad ? 60'000 : 10'000;
    GuardedBuffer buffer;

    if (!options.replay.empty()) {
        auto input = ReadWholeFile(options.replay);
        harness::Require(input.has_value(), "reading the input to replay");
        // An input that Fail saved has been through fit already; a file from elsewhere gets its
        // shape here.
        if (setup.fit) setup.fit(*input);
        Feed(setup, buffer, *input);
        CheckHeaps();
        std::printf("%-22s replayed %zu bytes: no fault\n", target.name, input->size());
        return 0;
    }

    harness::Require(!setup.seeds.empty(), std::string(target.name) + " has no seeds");
    for (auto& seed : setup.seeds) {
        running.index = 0;
        if (setup.fit) setup.fit(seed);
        Feed(setup, buffer, seed);  // a seed must pass before its mutants say anything
    }
    // A separate check, so that damage done by a seed is not put on the first batch of mutants.
    CheckHeaps();
    const auto start = std::chrono::steady_clock::now();
    Mutator mutator(options.seed, target.form, setup.seeds);
    const uint64_t count = CountFor(target, options);
    constexpr uint64_t kBatch = 100;
    auto lastWord = std::chrono::steady_clock::now();
    for (uint64_t index = 1; index <= count; ++index) {
        running.index = index;
        if (std::chrono::steady_clock::now() - lastWord > std::chrono::seconds(30)) {
            lastWord = std::chrono::steady_clock::now();
            std::fprintf(stderr, "kxfuzz: %s at input %llu of %llu\n", target.name,
                         static_cast<unsigned long long>(index), static_cast<unsigned long long>(count));
        }
        Bytes input = mutator.Next();
        if (setup.fit) setup.fit(input);
        Feed(setup, buffer, input);
        // With 250 inputs the heaps are checked after 100 and 200, and the call after the loop
        // covers the last 50.
        if (index % kBatch == 0) CheckHeaps();
    }
    CheckHeaps();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-22s %8llu inputs  seed %llu  %7.1f s  no fault\n", target.name,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(options.seed), seconds);
    std::fflush(stdout);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kxfuzz [--short] [--seed N] [--count N] [--failures FOLDER] [TARGET]\n"
                 "       kxfuzz --replay FILE TARGET\ntargets:");
    for (const Target* target : Registry()) std::fprintf(stderr, " %s", target->name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

// The list keeps a pointer to the object itself, so a Target must live as long as the run, as a
// global does.
Target::Target(const char* name, Kind kind, Form form, Setup (*prepare)())
    : name(name), kind(kind), form(form), prepare(prepare) {
    Registry().push_back(this);
}

const std::vector<const Target*>& Targets() {
    return Registry();
}

Bytes PackageFile(const wchar_t* name) {
    auto bytes = ReadWholeFile(harness::PackageFolder() + L"\\" + name);
    harness::Require(bytes.has_value(), "reading " + harness::Utf8(name) + " of the package");
    return *bytes;
}

void FitDevmode(Bytes& devmode) {
    // dmFields directly follows dmDriverExtra, so this many bytes hold both sizes. Shorter input
    // is padded to here before they are read.
    constexpr size_t kSizes = offsetof(DEVMODEW, dmFields);
    if (devmode.size() < kSizes) devmode.resize(kSizes);
    const DEVMODEW* header = reinterpret_cast<const DEVMODEW*>(devmode.data());
    // The new size is worked out before resize can move the bytes under header. Sizes of 220 and
    // 1000 give 1220 bytes; two zeros give kSizes.
    devmode.resize(std::max<size_t>(kSizes, size_t{header->dmSize} + header->dmDriverExtra));
}

// Walks the tags with a stack of open elements and remembers the last cut within the limit
// together with the stack at that point. With a limit of 8, <a><b/><c>x</c></a> is cut after <b/>
// at 7, because <c> ends at 10, and closing a gives <a><b/></a>.
Bytes TrimmedXml(const Bytes& xml, size_t limit) {
    const std::string_view text(reinterpret_cast<const char*>(xml.data()), xml.size());
    std::vector<std::string_view> open;
    size_t cut = 0, at = 0;
    std::vector<std::string_view> openAtCut;
    while ((at = text.find('<', at)) != text.npos) {
        const size_t end = text.find('>', at);
        if (end == text.npos) break;
        const std::string_view tag = text.substr(at + 1, end - at - 1);
        if (tag.starts_with('/')) {
            if (!open.empty()) open.pop_back();
        } else if (!tag.starts_with('?') && !tag.starts_with('!') && !tag.ends_with('/')) {
            open.push_back(tag.substr(0, tag.find_first_of(" \t\r\n")));
        }
        at = end + 1;
        // A cut past the limit is still taken while no element is open, so the root's start tag
        // gets in however long the prolog is.
        if (at > limit && !openAtCut.empty()) break;
        cut = at;
        openAtCut = open;
    }
    Bytes trimmed(xml.begin(), xml.begin() + static_cast<ptrdiff_t>(cut));
    // The innermost element was pushed last and has to be closed first.
    for (auto name = openAtCut.rbegin(); name != openAtCut.rend(); ++name) {
        const std::string closing = "</" + std::string(*name) + ">";
        trimmed.insert(trimmed.end(), closing.begin(), closing.end());
    }
    return trimmed;
}

}  // namespace fuzz

// Exits with 0 when no fault was found, 2 for wrong arguments and 3 when setup fails; Fail ends
// the process with 1 for a fault on an input.
int wmain(int count, wchar_t** words) {
    using namespace fuzz;
    Options options;
    for (int i = 1; i < count; ++i) {
        const std::wstring word = words[i];
        // An option that lacks its value as the last word falls through to the "-" branch and
        // shows the usage.
        const bool hasValue = i + 1 < count;
        if (word == L"--short") {
            options.quick = true;
        } else if (word == L"--seed" && hasValue) {
            options.seed = std::wcstoull(words[++i], nullptr, 10);
        } else if (word == L"--count" && hasValue) {
            options.count = std::wcstoull(words[++i], nullptr, 10);
        } else if (word == L"--replay" && hasValue) {
            options.replay = words[++i];
        } else if (word == L"--failures" && hasValue) {
            // Converted to a plain array now, since Fail must build its path without allocating.
            WideCharToMultiByte(CP_ACP, 0, words[++i], -1, running.folder, sizeof running.folder, nullptr, nullptr);
        } else if (word.starts_with(L"-")) {
            return Usage();
        } else {
            options.only = harness::Utf8(word);
        }
    }
    // Initialization order across source files is not fixed; sorting makes the order of targets
    // the same in every build.
    std::sort(Registry().begin(), Registry().end(),
              [](const Target* a, const Target* b) { return std::strcmp(a->name, b->name) < 0; });
    if (!options.replay.empty() && options.only.empty()) return Usage();
    // Without this check a mistyped name would match no target and the run would end with 0.
    if (!options.only.empty() &&
        std::none_of(Targets().begin(), Targets().end(), [&](const Target* t) { return options.only == t->name; }))
        return Usage();

    CreateDirectoryA(running.folder, nullptr);
    // Keeps stack in reserve on this thread, which also runs the feeds, so that OnException can
    // still work after a stack overflow.
    ULONG reserve = 64 * 1024;
    SetThreadStackGuarantee(&reserve);
    AddVectoredExceptionHandler(1, OnException);
    std::signal(SIGABRT, OnAbort);
    // Closing the handle does not stop the thread, which runs until the process ends.
    CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));
    harness::FillWineGaps();

    try {
        const harness::PrivateCommonData commonData;
        for (const Target* target : Targets()) {
            if (!options.only.empty() && options.only != target->name) continue;
            RunTarget(*target, options);
        }
    } catch (const std::exception& error) {
        // Feed swallows what a feed throws, so an exception that gets here comes from the work
        // around it, such as prepare or a failed Require.
        std::fprintf(stderr, "kxfuzz: %s\n", error.what());
        return 3;
    }
    return 0;
}
