#include "stamp/stamp_list.h"

#include "platform/bytes.h"

namespace Stamp {
namespace {

constexpr uint32_t kFirstHeadVersion = 0x00020000;
constexpr uint32_t kLastHeadVersion = 0x0002FFFF;

enum Sequence : size_t { kUnstored, kBuiltIn, kFlaggedBuiltIn, kUser };

Sequence SequenceOf(int stampNumber, bool flagged) {
    switch (ClassOfNumber(stampNumber)) {
        case StampClass::kBuiltIn: return flagged ? kFlaggedBuiltIn : kBuiltIn;
        case StampClass::kUser: return kUser;
        default: return kUnstored;
    }
}

}  // namespace

bool IsValidStampHead(const SStampHead* head, size_t size, uint64_t expectedTotal) {
    return head && size >= sizeof *head && head->version >= kFirstHeadVersion && head->version <= kLastHeadVersion &&
           (expectedTotal == 0 || head->TotalSize() == expectedTotal);
}

std::optional<size_t> CStampList::Find(int stampNumber, bool flagged) const {
    const Sequence sequence = SequenceOf(stampNumber, flagged);
    for (size_t index = 0; index < sequences_[sequence].size(); ++index) {
        const int listed = sequences_[sequence][index].number;
        if ((flagged && sequence == kUser && listed > 0 ? -listed : listed) == stampNumber) return index;
    }
    return std::nullopt;
}

std::optional<SStampSet> CStampList::Get(int stampNumber, bool flagged) const {
    const auto index = Find(stampNumber, flagged);
    if (!index) return std::nullopt;
    return sequences_[SequenceOf(stampNumber, flagged)][*index];
}

bool CStampList::Put(const SStampSet& record, std::optional<size_t> index, bool flagged) {
    flagged = flagged || record.number < 0;
    auto& sequence = sequences_[SequenceOf(record.number, flagged)];
    // A user stamp with a positive number is found only by a search without the flag.
    const bool positiveUser = record.number >= number::kFirstUser;
    if (const auto found = Find(record.number, flagged && !positiveUser)) {
        sequence[*found] = record;
        return true;
    }
    if (index > sequence.size()) return false;
    sequence.insert(sequence.begin() + static_cast<ptrdiff_t>(index.value_or(sequence.size())), record);
    return true;
}

void CStampList::Clear() {
    sequences_ = {};
}

bool CStampList::Load(IStampBlobSource& source, bool first) {
    SStampHead announced{};
    if (!source.GetHead(announced, first)) return false;
    const uint64_t total = announced.TotalSize();
    if (total == 0) return true;
    if (total > UINT32_MAX || !IsValidStampHead(&announced, sizeof announced, 0)) return false;

    Bytes blob(static_cast<size_t>(total));
    if (!source.GetData(blob, first)) return false;
    ByteReader reader(blob);
    const auto head = reader.Read<SStampHead>();
    if (!head || !IsValidStampHead(&*head, blob.size(), total)) return false;

    for (uint32_t count = 0; count < head->recordCount; ++count) {
        const auto stored = reader.Take(head->recordSize);
        if (!stored || stored->empty()) return false;
        SStampSet record;
        InitializeStampSet(record, stored->data(), stored->size());
        Put(record, std::nullopt, first);
    }
    return true;
}

}  // namespace Stamp
