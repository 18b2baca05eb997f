#pragma once

#include <windows.h>

#include "harness/test_printer.h"
#include "platform/bytes.h"
#include "platform/handles.h"

/// While it lives, no other test program spools a job: the spoolers of two programs number their jobs alike, and
/// would share a spool file.
class JobTurn {
public:
    JobTurn() { WaitForSingleObject(lock_.get(), INFINITE); }
    JobTurn(const JobTurn&) = delete;
    JobTurn& operator=(const JobTurn&) = delete;
    ~JobTurn() { ReleaseMutex(lock_.get()); }

private:
    UniqueHandle lock_{CreateMutexW(nullptr, FALSE, L"Global\\kxui-test-jobs")};
};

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
