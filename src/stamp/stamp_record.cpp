#include "stamp/stamp_record.h"

#include <algorithm>
#include <cstring>

namespace Stamp {

void InitializeStampSet(SStampSet& record, const void* source, size_t sourceSize) {
    SStampSet fresh{};  // `source` may be `record` itself
    if (source) std::memcpy(&fresh, source, std::min(sourceSize, sizeof fresh));
    fresh.version = kRecordVersion;
    fresh.recordSize = sizeof fresh;
    record = fresh;
}

}  // namespace Stamp
