// A record that the system writes into the caller's buffer together with the parts that it points to, such as a
// token's groups or an object's security descriptor.
#pragma once

#include <windows.h>

#include <memory>

/// The record read at one request when it fits a first buffer of 1 KB, else into a block of the size that the system
/// asks for, asked again while the record grows between requests. Null when it cannot be read, or still grows after
/// three blocks. `Record` is its fixed head: a size asked for that is smaller than the head is no record.
template <class Record>
class SystemRecord {
public:
    /// Reads through `BOOL read(void* buffer, DWORD size, DWORD* needed)`, which fails with ERROR_INSUFFICIENT_BUFFER
    /// and the size needed when the record does not fit. Any other failure is final.
    template <class Read>
    explicit SystemRecord(Read read) {
        DWORD needed = 0;
        if (read(inline_, sizeof inline_, &needed)) {
            record_ = reinterpret_cast<Record*>(inline_);
            return;
        }
        // The record may grow between two requests, as when someone changes an object's rights meanwhile.
        constexpr int kMaxFills = 3;
        for (int fill = 0; fill < kMaxFills && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed >= sizeof(Record);
             ++fill) {
            // Whole words, so that the record and its parts are aligned as the system writes them.
            heap_ = std::make_unique<ULONG_PTR[]>((needed + sizeof(ULONG_PTR) - 1) / sizeof(ULONG_PTR));
            if (read(heap_.get(), needed, &needed)) {
                record_ = reinterpret_cast<Record*>(heap_.get());
                return;
            }
        }
        heap_.reset();
    }
    // The record may lie in the object itself.
    SystemRecord(const SystemRecord&) = delete;
    SystemRecord& operator=(const SystemRecord&) = delete;

    Record* get() const { return record_; }

private:
    static_assert(alignof(Record) <= alignof(ULONG_PTR));

    static constexpr size_t kFirstBufferBytes = 1024;  // most tokens' groups and objects' descriptors fit

    alignas(ULONG_PTR) BYTE inline_[kFirstBufferBytes];
    std::unique_ptr<ULONG_PTR[]> heap_;
    Record* record_ = nullptr;
};
