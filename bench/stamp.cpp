// What drawing a full-page stamp costs in memory, against the bitmap that the renderer is handed.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "bench/bench.h"
#include "harness/test_printer.h"
#include "kxui/stamp.h"
#include "stamp/drawing/stamp_dib.h"
#include "stamp/stamp_record.h"

namespace {

using harness::Require;

constexpr double kLimit = 2.5;
constexpr SIZE kA4At720Dpi{5953, 8419};

/// The bytes of memory committed to this process alone: its heaps, its DIB sections and whatever else it was
/// given, but not the mapped images and files that any process shares. Wine's process memory counters report no
/// private bytes and count only the pages touched, so the address space is walked instead.
size_t PrivateBytes() {
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const BYTE* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    }
    return committed;
}

/// The most memory that `work` held at once beyond what was committed before it, sampled while it runs.
size_t PeakNeed(const std::function<void()>& work) {
    const size_t before = PrivateBytes();
    std::atomic<bool> done = false;
    size_t peak = before;
    std::thread sampler([&] {
        while (!done.load()) peak = std::max(peak, PrivateBytes());
    });
    work();
    peak = std::max(peak, PrivateBytes());
    done = true;
    sampler.join();
    return peak - before;
}

Stamp::SStampSet Watermark() {
    using namespace Stamp;
    SStampSet record{.number = 1,
                     .type = type::kText,
                     .placement = placement::kPreset,
                     .positionPreset = position_preset::kCentre,
                     .sizeReference = size_reference::kPage,
                     .size = 80,
                     .density = 50,
                     .face = L"Arial",
                     .method = method::kWatermark};
    std::wstring(L"CONFIDENTIAL").copy(record.text, kPathBound);
    return record;
}

/// Fails when the sampling does not see the bits of a DIB section, where the drawing does its work.
void CheckSampling() {
    constexpr LONG kSide = 2048;
    const UniqueDC screen(CreateCompatibleDC(nullptr));
    const size_t seen = PeakNeed([&] {
        BITMAPINFO info{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                      .biWidth = kSide,
                                      .biHeight = kSide,
                                      .biPlanes = 1,
                                      .biBitCount = 32,
                                      .biCompression = BI_RGB}};
        void* bits = nullptr;
        const UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        Require(bitmap && bits, "create a DIB section");
        Sleep(50);
    });
    Require(seen >= size_t{kSide} * kSide * 4, "see a DIB section in the process's private memory");
}

void MeasureStamp() {
    CheckSampling();
    const harness::TestPrinter printer;
    const auto create = DRIVER_EXPORT(printer, CreateStampBitmap);
    const auto release = DRIVER_EXPORT(printer, DeleteStampBitmap);
    const Stamp::SStampSet record = Watermark();
    const KX_STAMP_JOB job{};

    for (const WORD depth : {0, 24}) {
        KX_STAMP_REQUEST request{
            .width = kA4At720Dpi.cx, .height = kA4At720Dpi.cy, .bitsPerPixel = depth, .mode = KX_STAMP_FULL_PAGE};
        BITMAPINFO* info = nullptr;
        void* bits = nullptr;
        const auto draw = [&] {
            Require(create(&info, &bits, &record, sizeof record, &job, sizeof job, &request, sizeof request) && info,
                    "draw the stamp");
        };
        draw();  // the first drawing loads the fonts and the rest that stays
        release(&info, &bits);

        size_t need = 0;
        for (int turn = 0; turn < 3; ++turn) {
            need = std::max(need, PeakNeed(draw));
            release(&info, &bits);
        }
        draw();
        const BITMAPINFOHEADER header = info->bmiHeader;
        release(&info, &bits);
        const double bitmap =
            sizeof header + Stamp::ColorTableSize(header.biBitCount) * sizeof(RGBQUAD) +
            static_cast<double>(Stamp::RowBytes(header.biWidth, header.biBitCount)) * std::abs(header.biHeight);
        bench::ReportSize("A4 stamp at 720 dpi, " + std::to_string(header.biBitCount) +
                              (header.biBitCount == 1 ? " bit" : " bits") + ": peak memory / bitmap",
                          static_cast<double>(need), bitmap, kLimit);
    }
}

const bench::Group kStamp("stamp", MeasureStamp);

}  // namespace
