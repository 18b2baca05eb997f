// A job of bytes that the spooler passes to the printer unchanged.
#pragma once

#include <windows.h>

#include "platform/bytes.h"

namespace CommuUtil {

/// One RAW document of one page, written in pieces in their order. True only when every piece was written whole
/// and the page and document were ended.
bool PrintRawJob(HANDLE printer, const wchar_t* documentName, std::span<const ByteView> pieces);

}  // namespace CommuUtil
