// Plays the renderer: has the driver draw a stamp for an A4 page, and saves the bitmap.

#include "kxui/stamp.h"

#include <cstdio>
#include <cwchar>

#include "datamgr/data_manager.h"
#include "harness/host/verbs.h"
#include "harness/print_system.h"
#include "platform/files/io/file_replacement.h"
#include "platform/text.h"
#include "stamp/drawing/stamp_dib.h"
#include "stamp/stamp_manager.h"
#include "uicore/ids.h"

namespace host {
namespace {

// A4 measures 210 x 297 mm: 210 / 25.4 * 150 gives 1240 and 297 / 25.4 * 150 gives 1754, both
// rounded.
constexpr SIZE kA4At150Dpi{1240, 1754};

/// The built-in stamp of that number, or else the first one with that text.
Stamp::SStampSet ChooseStamp(HANDLE printer, const std::wstring& choice) {
    DataMgr::CDataManagerInk hub({.printer = printer});
    auto* model = hub.GetUICore();
    harness::Require(model && hub.GetStampManagerA(), "load a model with stamps");

    wchar_t* end = nullptr;
    const UICore::Eid number = std::wcstoul(choice.c_str(), &end, 10);
    // wcstoul stops at the first character that does not belong to the number: "12" leaves `end`
    // at the terminator and selects number 12, while "12a" or "DRAFT" leaves characters behind and
    // is taken as a text.
    const bool isText = *end != L'\0';
    // A text has no number to select by, so element 1 is selected first and its text is then
    // replaced.
    harness::Require(model->SetCurrentElement(fid::kStamp, isText ? 1 : number, {.applyRecommendations = true}) == S_OK,
                     "select the stamp");
    harness::Require(!isText || model->SetStringValue(fid::kStampText, choice) == S_OK, "set the stamp's text");
    // Returned by value, because the hub ends with this function.
    return hub.GetStampManagerA()->CopyRecord();
}

KX_STAMP_JOB DescribeJob(const std::wstring& printerName) {
    KX_STAMP_JOB job{.documentName = L"Sample page", .copyNumber = 1};
    GetLocalTime(&job.time);
    SafeCopyString(job.printerName, printerName);
    DWORD size = std::size(job.userName);
    GetUserNameW(job.userName, &size);
    // GetUserNameW has overwritten `size` with the length of the name, so the capacity must be set
    // anew.
    size = std::size(job.computerName);
    GetComputerNameW(job.computerName, &size);
    return job;
}

// Lays out file header, info header, colour table and pixel rows without gaps. With a table of 256
// colours the pixels start at 14 + 40 + 1024 = 1078.
Bytes ToBitmapFile(const BITMAPINFO& info, const void* bits) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const std::span<const RGBQUAD> colors(&info.bmiColors[0], Stamp::ColorTableSize(header.biBitCount));
    const auto start = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + colors.size_bytes());
    // The height enters the product as it stands, so this expects a bottom-up bitmap, whose
    // biHeight is positive.
    const auto size = static_cast<DWORD>(Stamp::RowBytes(header.biWidth, header.biBitCount) * header.biHeight);

    Bytes file;
    Append(file, BITMAPFILEHEADER{.bfType = MAKEWORD('B', 'M'), .bfSize = start + size, .bfOffBits = start});
    Append(file, header);
    // A text's colour comes with red and blue exchanged.
    for (const RGBQUAD& color : colors) Append(file, RGBQUAD{color.rgbRed, color.rgbGreen, color.rgbBlue, 0});
    AppendBytes(file, ViewOf(bits, size));
    return file;
}

}  // namespace

int DrawStamp(const Invocation& call) {
    if (call.arguments.empty() || call.arguments.size() > 2) throw UsageError();
    const std::wstring& path = call.arguments[0];
    const UniquePrinter printer = OpenInstalledQueue(call);
    const UniqueModule driver = harness::LoadInterfaceDll(printer.get());

    const Stamp::SStampSet record = ChooseStamp(printer.get(), call.arguments.size() == 2 ? call.arguments[1] : L"1");
    const KX_STAMP_JOB job = DescribeJob(call.printerName);
    KX_STAMP_REQUEST request{.width = kA4At150Dpi.cx, .height = kA4At150Dpi.cy, .mode = KX_STAMP_FULL_PAGE};
    BITMAPINFO* info = nullptr;
    void* bits = nullptr;
    const auto release = EXPORT_OF(driver.get(), DeleteStampBitmap);
    // Set up before the drawing and capturing by reference, so that it releases whatever the
    // pointers hold when the function ends, also when a later step throws. It is declared after
    // `driver` and so runs while the module is still held.
    const ScopeExit releaseBitmap([&] { release(&info, &bits); });
    harness::Require(EXPORT_OF(driver.get(), CreateStampBitmap)(&info, &bits, &record, sizeof record, &job, sizeof job,
                                                                &request, sizeof request),
                     "draw the stamp");

    harness::Require(ReplaceFileContents(path, ToBitmapFile(*info, bits)), "write " + harness::Utf8(path));
    std::printf("%s: %ld x %ld pixels\n", harness::Utf8(path).c_str(), info->bmiHeader.biWidth,
                info->bmiHeader.biHeight);
    return 0;
}

}  // namespace host
