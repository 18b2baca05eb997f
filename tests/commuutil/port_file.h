#pragma once

#include <windows.h>

#include "harness/test_printer.h"
#include "platform/bytes.h"

/// What the queue's port file holds once it has `size` bytes, or after some seconds.
inline Bytes WaitForPortFile(const harness::TestPrinter& printer, size_t size) {
    std::string content;
    for (int wait = 0; wait < 100; ++wait) {
        content = harness::FileContent(printer.portFile());
        if (content.size() >= size) break;
        Sleep(50);
    }
    return Bytes(content.begin(), content.end());
}
