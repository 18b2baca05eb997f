// Stored stamp records, and the blob that they are loaded from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stamp/stamp_data.h"

namespace Stamp {

/// Opens a stamp blob. The records follow it directly, whatever `headSize` says.
struct SStampHead {
    uint32_t version;
    uint32_t headSize;
    uint32_t recordSize;
    uint32_t recordCount;
    uint32_t reserved[3];

    uint64_t TotalSize() const { return uint64_t{recordCount} * recordSize + headSize; }
};
static_assert(sizeof(SStampHead) == 28);

/// Whether `size` bytes hold a head of a known version that, unless `expectedTotal` is 0, describes that many.
bool IsValidStampHead(const SStampHead* head, size_t size, uint64_t expectedTotal);

/// Delivers two blobs; the records of the first one are listed as flagged.
class IStampBlobSource {
public:
    virtual ~IStampBlobSource() = default;
    virtual bool GetHead(SStampHead& head, bool first) = 0;
    virtual bool GetData(std::span<uint8_t> buffer, bool first) = 0;
};

/// Records by stamp number. Built-in stamps are kept twice, flagged and not; a flagged search knows a user
/// stamp by its negative number.
class CStampList {
public:
    /// The position within the sequence of the number's class.
    std::optional<size_t> Find(int stampNumber, bool flagged) const;
    std::optional<SStampSet> Get(int stampNumber, bool flagged) const;

    /// Overwrites the record of that number, or else adds it before `index` or at the end.
    /// False when `index` lies beyond the end.
    bool Put(const SStampSet& record, std::optional<size_t> index, bool flagged);
    void Clear();

    /// Appends one of the source's blobs. False when the source fails or the blob is not sound.
    bool Load(IStampBlobSource& source, bool first);

private:
    std::array<std::vector<SStampSet>, 4> sequences_;
};

}  // namespace Stamp
