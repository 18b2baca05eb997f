#include "commuutil/printer/raw_job.h"

#include <winspool.h>

#include <limits>

namespace CommuUtil {
namespace {

bool WriteWhole(HANDLE printer, ByteView bytes) {
    while (!bytes.empty()) {
        const DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        // A short write has lost bytes in the middle of a packet; what follows would be read out of step.
        if (!WritePrinter(printer, const_cast<uint8_t*>(bytes.data()), size, &written) || written != size) return false;
        bytes = bytes.subspan(size);
    }
    return true;
}

}  // namespace

bool PrintRawJob(HANDLE printer, const wchar_t* documentName, std::span<const ByteView> pieces) {
    if (!printer) return false;
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W document{const_cast<wchar_t*>(documentName), nullptr, dataType};
    if (!StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document))) return false;
    bool done = StartPagePrinter(printer);
    for (const ByteView piece : pieces) done = done && WriteWhole(printer, piece);
    // A started page and document are ended also after a failed write, so that the queue is not left waiting.
    done = EndPagePrinter(printer) && done;
    return EndDocPrinter(printer) && done;
}

}  // namespace CommuUtil
