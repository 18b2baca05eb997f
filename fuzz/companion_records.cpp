// The records that companion programs hand the exports: settings values, DEVMODEs, rule tests and
// recommendations. An input's first eight bytes choose the call and the function; the rest is the record, aligned
// as a caller's is.

#include "fuzz/fuzz.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"
#include "kxui/cfgx.h"
#include "kxui/kxdi2.h"
#include "platform/com.h"
#include "uicore/ids.h"

namespace fuzz {
namespace {

// Drives the driver DLL's settings and configuration exports with mutated records.
// CompanionRecords opens one Companion, takes seeds from values and DEVMODEs the driver itself
// answers plus a few fixed rules, and returns a feed that turns the head of an input into one
// call. The inputs of a run share that settings handle and session, so a call meets the state its
// predecessors left. The fit step runs before the feed and makes DEVMODE records as long as they
// claim. A value added to Call belongs before kCalls, the modulus of the dispatch.
enum Call : uint8_t { kSetData, kSetDevmode, kAddProhibit, kAddRecommend, kSetDefaultByDevmode, kCalls };

struct Companion {
    Companion() {
        harness::Require(
            DRIVER_EXPORT(printer, KXDI2_OpenW)(printer.name().c_str(), L"", KXDI2_MODE_PRINTER, &handle) == KXDI2_OK,
            "opening the printer's settings");
        harness::Require(
            DRIVER_EXPORT(printer, KX_CFGXInitEx)(&session, L"", L"", printer.name().c_str(), 0) == KX_CFGX_OK,
            "a configuration session");
        // The first call, without an array, asks for the count and the second fills the array. The
        // last resize keeps what the second call reported, within what was allocated.
        DWORD count = 0;
        DRIVER_EXPORT(printer, KXDI2_GetSupportFunction)(handle, nullptr, &count);
        fids.resize(count);
        DRIVER_EXPORT(printer, KXDI2_GetSupportFunction)(handle, fids.data(), &count);
        fids.resize(std::min<size_t>(count, fids.size()));
        // The feed takes remainders by fids.size(), so an empty list would mean a division by zero
        // there.
        harness::Require(!fids.empty(), "the supported functions");
    }
    ~Companion() {
        DRIVER_EXPORT(printer, KX_CFGXExit)(session);
        DRIVER_EXPORT(printer, KXDI2_Close)(handle);
    }

    // Construction runs in this order and destruction in reverse: com outlives printer, and both
    // still exist while the destructor makes its calls.
    ComScope com;
    harness::TestPrinter printer;
    KXDI2_HANDLE handle = nullptr;
    KX_CFGX_HANDLE session = nullptr;
    std::vector<DWORD> fids;
};

// Bytes 0 and 1 are the ones read. Eight keeps the record as well aligned as the input's start,
// for types aligned to 8 bytes or less.
constexpr size_t kHeadSize = 8;

Bytes Input(Call call, ByteView record, uint8_t function = 0) {
    Bytes input(kHeadSize);
    input[0] = call;
    input[1] = function;
    AppendBytes(input, record);
    return input;
}

Setup CompanionRecords() {
    auto companion = std::make_shared<Companion>();
    std::vector<Bytes> seeds;
    // A value of each function as the export itself answers it; the first byte of the record picks the function.
    for (size_t i = 0; i < companion->fids.size() && i < 256; i += 7) {
        uint8_t buffer[1024] = {};
        DWORD size = sizeof buffer;
        if (DRIVER_EXPORT(companion->printer, KXDI2_GetData)(
                companion->handle, companion->fids[i], reinterpret_cast<KXDI2_VALUE*>(buffer), &size, 0) != KXDI2_OK) {
            continue;
        }
        const ByteView value = ViewOf(buffer, std::min<size_t>(size, sizeof buffer));
        // The loop stops below 256 so that i fits in one byte. As i is also below fids.size(), the
        // feed's remainder gives it back: with 40 functions, 14 picks fids[14] again.
        seeds.push_back(Input(kSetData, value, static_cast<uint8_t>(i)));
    }
    const ConvDev::DriverDevmode devmode = harness::DriverCalls(companion->printer).Default();
    seeds.push_back(Input(kSetDevmode, BytesOf(devmode)));
    seeds.push_back(Input(kSetDefaultByDevmode, BytesOf(devmode)));
    const KX_CFGX_TEST tests[] = {{fid::kOrientation, 1, 0, 0}, {fid::kCollate, 1, 1, 0}};
    seeds.push_back(Input(kAddProhibit, ViewOf(tests, sizeof tests)));
    const KX_CFGX_RECOMMENDATION entries[] = {{fid::kCopies, 2, KX_CFGX_RECOMMEND_VALUE, 0},
                                              {fid::kOrientation, 0, KX_CFGX_RECOMMEND_DEFAULT, 0}};
    seeds.push_back(Input(kAddRecommend, ViewOf(entries, sizeof entries)));

    return {
        std::move(seeds),
        [companion](ByteView input) {
            if (input.size() < kHeadSize) return;
            const ByteView record = input.subspan(kHeadSize);
            const auto size = static_cast<DWORD>(record.size());
            const auto* data = record.data();
            const HMODULE dll = companion->printer.dll();
            // Any byte selects a call: with five calls, 7 gives 7 % 5 = 2, kAddProhibit.
            switch (input[0] % kCalls) {
                case kSetData: {
                    const DWORD fid = companion->fids[input[1] % companion->fids.size()];
                    const auto* value = reinterpret_cast<const KXDI2_VALUE*>(data);
                    EXPORT_OF(dll, KXDI2_SetData)(companion->handle, fid, value, size, 0);
                    // Read back whatever SetData answered, so the state after a refused value is
                    // read too.
                    uint8_t answer[1024];
                    DWORD answerSize = sizeof answer;
                    EXPORT_OF(dll, KXDI2_GetData)
                    (companion->handle, fid, reinterpret_cast<KXDI2_VALUE*>(answer), &answerSize, 0);
                    break;
                }
                case kSetDevmode:
                    EXPORT_OF(dll, KXDI2_SetDevModeW)(companion->handle, reinterpret_cast<const DEVMODEW*>(data), size);
                    break;
                case kAddProhibit: {
                    const auto* tests = reinterpret_cast<const KX_CFGX_TEST*>(data);
                    const int count = static_cast<int>(size / sizeof(KX_CFGX_TEST));
                    // An accepted rule is taken out again, or rules would pile up in the shared
                    // session.
                    if (EXPORT_OF(dll, KX_CFGXAddProhibitData)(companion->session, tests, count, 901) == KX_CFGX_OK)
                        EXPORT_OF(dll, KX_CFGXDeleteProhibitData)(companion->session, tests, count);
                    break;
                }
                case kAddRecommend: {
                    const auto* entries = reinterpret_cast<const KX_CFGX_RECOMMENDATION*>(data);
                    const int count = static_cast<int>(size / sizeof(KX_CFGX_RECOMMENDATION));
                    const KX_CFGX_TEST condition{fid::kOrientation, 1, 0, 0};
                    if (EXPORT_OF(dll, KX_CFGXAddRecommendData)(companion->session, fid::kCollate, 1, entries, count,
                                                                &condition, 1) == KX_CFGX_OK)
                        EXPORT_OF(dll, KX_CFGXDeleteRecommendData)(companion->session, fid::kCollate, 1);
                    break;
                }
                case kSetDefaultByDevmode:
                    // This export gets a pointer and no length, so the record must already be as
                    // long as its header says.
                    EXPORT_OF(dll, KX_CFGXSetDefaultByDevmode)
                    (companion->session, companion->printer.name().c_str(), reinterpret_cast<const DEVMODEW*>(data));
                    break;
            }
        },
        [](Bytes& input) {
            // The DEVMODE calls trust the DEVMODE's own sizes, as the spooler's do.
            if (input.size() < kHeadSize) input.resize(kHeadSize);
            if (input[0] % kCalls != kSetDevmode && input[0] % kCalls != kSetDefaultByDevmode) return;
            Bytes devmode(input.begin() + kHeadSize, input.end());
            FitDevmode(devmode);
            // FitDevmode expects the DEVMODE at byte 0, hence the copy without the head. A record
            // of 100 bytes with dmSize 220 and dmDriverExtra 0 grows to 220, and the input to 228.
            input.resize(kHeadSize);
            AppendBytes(input, devmode);
        },
        alignof(KXDI2_VALUE)};
}

const Target kCompanionRecords("companion-records", Kind::kRoad, Form::kBinary, CompanionRecords);

}  // namespace
}  // namespace fuzz
