#include "commuutil/printer/status_reply.h"

#include <algorithm>

namespace CommuUtil {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
/// The binary part begins after the CR and the byte that follows it.
constexpr size_t kTextEndLength = 2;
/// Fields begin after the length word.
constexpr size_t kFirstField = 2;
/// The ink field: an entry size, then entries of a big-endian code and a state byte.
constexpr size_t kInkEntryMinimum = 3;
/// The one subtype of the head-adjustment field that the driver reads, and its size.
constexpr uint8_t kAdjustmentSubtype = 3;
constexpr size_t kAdjustmentSize = 10;
constexpr size_t kAdjustmentValue = 9;
constexpr uint8_t kLevelMaximum = 100;
constexpr uint8_t kWarningBase = 0x10;
constexpr uint8_t kWarningCodes = 10;
constexpr size_t kCountedBlockData = std::tuple_size_v<CountedBlock> - 1;

constexpr StatusField kKnownFields[] = {
    StatusField::kStatus,
    StatusField::kError,
    StatusField::kWarnings,
    StatusField::kPaperPath,
    StatusField::kHeadAdjustment,
    StatusField::kHeadCalibration,
    StatusField::k0E,
    StatusField::kInks,
    StatusField::k10,
    StatusField::k12,
    StatusField::k14,
    StatusField::kIwfInfo,
    StatusField::k18,
    StatusField::kHtInfo,
    StatusField::k1C,
    StatusField::kRtInfo,
    StatusField::kSerialNumber,
    StatusField::kHighPrecisionId,
    StatusField::k24,
    StatusField::k27,
    StatusField::kOptions,
    StatusField::k29,
    StatusField::k2A,
    StatusField::k31,
    StatusField::kPageCounters,
    StatusField::k39,
};

bool IsKnown(uint8_t type) {
    return std::ranges::find(kKnownFields, static_cast<StatusField>(type)) != std::end(kKnownFields);
}

/// The fewest data bytes that a field of that type needs; a shorter one counts as absent.
size_t MinimumSize(StatusField type) {
    switch (type) {
        case StatusField::kStatus:
        case StatusField::kError:
        case StatusField::kHeadAdjustment:
        case StatusField::k14:
        case StatusField::k18:
        case StatusField::k1C:
        case StatusField::kRtInfo:
        case StatusField::k27:
        case StatusField::k31: return 1;
        case StatusField::kPaperPath: return 2;
        case StatusField::kOptions:
        case StatusField::kPageCounters: return 4;
        default: return 0;
    }
}

InkState StateOf(uint8_t state) {
    switch (state) {
        case 'r': return InkState::kCodeR;
        case 'w': return InkState::kCodeW;
        case 'n': return InkState::kCodeN;
        default: return state <= kLevelMaximum ? InkState::kLevel : InkState::kUnknown;
    }
}

}  // namespace

bool CStatusReply::FitsLayout(StatusField type, ByteView data) const {
    if (data.size() < MinimumSize(type)) return false;
    switch (type) {
        case StatusField::kHeadAdjustment: return data[0] == kAdjustmentSubtype && data.size() >= kAdjustmentSize;
        case StatusField::kHeadCalibration:
            return uint64_t{data.size()} >= uint64_t{layout_.inkCount} * layout_.groupCount + 1;
        case StatusField::kInks: return !data.empty() && data[0] >= kInkEntryMinimum;
        default: return true;
    }
}

bool CStatusReply::Parse(ByteView reply) {
    ResetParsed();
    hasReply_ = true;
    const auto end = std::ranges::find(reply, kCarriageReturn);
    if (end == reply.end()) return false;
    const size_t start = static_cast<size_t>(end - reply.begin()) + kTextEndLength;
    ByteReader binary(start <= reply.size() ? reply.subspan(start) : ByteView{});
    const auto length = binary.At<uint16_t>(0);
    if (!length || *length < kFirstField || !binary.Holds(0, *length)) return false;

    // A field that runs past the length word's end, an ink field without an entry size and a page-counter field
    // without one whole counter make the reply garbled; other short fields are merely absent.
    std::vector<Field> fields;
    const ByteView bytes = *binary.Slice(0, *length);
    const ByteReader body(bytes);
    for (size_t cursor = kFirstField; cursor < body.size();) {
        const auto header = body.Slice(cursor, 2);
        const auto data = header ? body.Slice(cursor + 2, (*header)[1]) : std::nullopt;
        if (!data) return false;
        const uint8_t type = (*header)[0];
        const auto field = static_cast<StatusField>(type);
        if (field == StatusField::kInks && !data->empty() && (*data)[0] == 0) return false;
        if (field == StatusField::kPageCounters && data->size() < MinimumSize(field)) return false;
        if (IsKnown(type)) {
            std::erase_if(fields, [&](const Field& earlier) { return earlier.type == field; });
            if (FitsLayout(field, *data)) fields.push_back({field, Bytes(data->begin(), data->end())});
        }
        cursor += data->size() + 2;
    }

    fields_ = std::move(fields);
    const auto status = GetFieldByte(StatusField::kStatus);
    if (!status || (*status == 0 && !GetField(StatusField::kError))) {
        fields_.clear();
        return false;
    }
    raw_.assign(bytes.begin(), bytes.end());
    return true;
}

std::optional<ByteView> CStatusReply::GetField(StatusField type) const {
    const auto found = std::ranges::find(fields_, type, &Field::type);
    if (found == fields_.end()) return std::nullopt;
    return ByteView(found->data);
}

std::optional<uint8_t> CStatusReply::GetFieldByte(StatusField type) const {
    const auto data = GetField(type);
    return data ? ByteReader(*data).At<uint8_t>(0) : std::nullopt;
}

std::optional<uint32_t> CStatusReply::GetFieldDword(StatusField type) const {
    const auto data = GetField(type);
    return data ? ByteReader(*data).At<uint32_t>(0) : std::nullopt;
}

std::optional<Bytes> CStatusReply::FindStatusField(StatusField type) const {
    if (fields_.empty()) return std::nullopt;
    const ByteReader body(raw_);
    for (size_t cursor = kFirstField; cursor < body.size();) {
        const auto header = body.Slice(cursor, 2);
        const auto whole = header ? body.Slice(cursor, size_t{(*header)[1]} + 2) : std::nullopt;
        if (!whole) return std::nullopt;
        if ((*header)[0] == static_cast<uint8_t>(type)) return Bytes(whole->begin(), whole->end());
        cursor += whole->size();
    }
    return std::nullopt;
}

std::optional<std::string> CStatusReply::GetStatusField1F() const {
    const auto data = GetField(StatusField::kSerialNumber);
    if (!data) return std::nullopt;
    return ByteReader(*data).TextAt<char>(0, data->size());
}

std::optional<Bytes> CStatusReply::GetHighPrecisionId() const {
    const auto data = GetField(StatusField::kHighPrecisionId);
    if (!data) return std::nullopt;
    Bytes whole{static_cast<uint8_t>(StatusField::kHighPrecisionId), static_cast<uint8_t>(data->size())};
    AppendBytes(whole, *data);
    return whole;
}

std::optional<CountedBlock> CStatusReply::GetCountedBlock(StatusField type) const {
    const auto data = GetField(type);
    if (!data) return std::nullopt;
    CountedBlock block{};
    const size_t count = std::min(data->size(), kCountedBlockData);
    block[0] = static_cast<uint8_t>(count);
    std::copy_n(data->begin(), count, block.begin() + 1);
    return block;
}

std::optional<bool> CStatusReply::FieldByteIs(StatusField type, uint8_t value) const {
    const auto byte = GetFieldByte(type);
    if (!byte) return std::nullopt;
    return *byte == value;
}

std::optional<uint32_t> CStatusReply::GetField36Entry(size_t index) const {
    const auto data = GetField(StatusField::kPageCounters);
    if (!data || index >= data->size() / sizeof(uint32_t)) return std::nullopt;
    return ByteReader(*data).At<uint32_t>(index * sizeof(uint32_t));
}

bool CStatusReply::HasZeroWarningCode() const {
    const auto codes = GetField(StatusField::kWarnings);
    return codes && std::ranges::find(*codes, 0) != codes->end();
}

bool CStatusReply::HasField04CodeD() const {
    const auto codes = GetField(StatusField::kWarnings);
    return codes && std::ranges::find(*codes, 'D') != codes->end();
}

bool CStatusReply::HasNonZeroByte(StatusField type) const {
    const auto data = GetField(type);
    return data && std::ranges::any_of(*data, [](uint8_t byte) { return byte != 0; });
}

size_t CStatusReply::InkCount() const {
    return std::min(AllInkCount(), kMaxInks);
}

size_t CStatusReply::AllInkCount() const {
    const auto data = GetField(StatusField::kInks);
    return data ? (data->size() - 1) / (*data)[0] : 0;
}

std::vector<Ink> CStatusReply::GetInks() const {
    return ReadInks(InkCount());
}

std::vector<Ink> CStatusReply::ReadInks(size_t count) const {
    const auto data = GetField(StatusField::kInks);
    std::vector<Ink> inks;
    if (!data) return inks;
    const size_t entrySize = (*data)[0];
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 1 + i * entrySize;
        Ink ink;
        ink.code = static_cast<uint16_t>((*data)[entry] << 8 | (*data)[entry + 1]);
        ink.state = StateOf((*data)[entry + 2]);
        ink.level = ink.state == InkState::kLevel ? (*data)[entry + 2] : kNoInkLevel;
        inks.push_back(ink);
    }
    return inks;
}

std::optional<Bytes> CStatusReply::GetInkLevels() const {
    if (!GetField(StatusField::kInks)) return std::nullopt;
    // The levels are not bits of a mask: every ink has one.
    Bytes levels;
    for (const Ink& ink : ReadInks(AllInkCount())) levels.push_back(ink.level);
    return levels;
}

bool CStatusReply::IsInkCodeLowZero(size_t ink) const {
    const auto inks = GetInks();
    return ink < inks.size() && (inks[ink].code & 0xFF) == 0;
}

uint32_t CStatusReply::GetWarningMask() const {
    const auto codes = GetField(StatusField::kWarnings);
    uint32_t mask = 0;
    for (const uint8_t code : codes.value_or(ByteView{})) {
        if (code >= kWarningBase && code < kWarningBase + kWarningCodes) mask |= 1u << (code - kWarningBase);
    }
    return mask;
}

uint32_t CStatusReply::GetEmptyInkMask(uint32_t& warnings) const {
    uint32_t mask = 0;
    const auto inks = GetInks();
    for (size_t i = 0; i < inks.size(); ++i) {
        if (inks[i].level != 0) continue;
        mask |= 1u << (10 + i);
        warnings &= ~(1u << i);
    }
    return mask;
}

uint32_t CStatusReply::GetFullInkMask() const {
    uint32_t mask = 0;
    const auto inks = GetInks();
    for (size_t i = 0; i < inks.size(); ++i) {
        if (inks[i].level == kNoInkLevel) mask |= 1u << (20 + i);
    }
    return mask;
}

uint32_t CStatusReply::GetStatusFlags() const {
    if (!GetField(StatusField::kStatus)) return kNoStatusFlags;
    uint32_t warnings = GetWarningMask();
    const uint32_t empty = GetEmptyInkMask(warnings);
    return warnings | empty | GetFullInkMask();
}

InkWarningMasks CStatusReply::GetInkWarningMasks() const {
    InkWarningMasks masks;
    const auto inks = GetInks();
    for (size_t i = 0; i < inks.size(); ++i) {
        if (inks[i].level != 0) continue;
        (IsInkCodeLowZero(i) ? masks.low : masks.high) = 2;
    }
    const auto codes = GetField(StatusField::kWarnings);
    for (const uint8_t code : codes.value_or(ByteView{})) {
        if ((code & 0xF0) != kWarningBase) continue;
        (IsInkCodeLowZero(code & 0x0F) ? masks.low : masks.high) |= 1;
    }
    return masks;
}

void CStatusReply::FillInkRecord(InkRecord& record) const {
    record.inkCount = std::min<uint32_t>(layout_.inkCount, kMaxInks);
    if (const auto calibration = GetField(StatusField::kHeadCalibration)) {
        const size_t count = record.inkCount;
        const auto groupValue = [&](size_t group, size_t ink) {
            return (*calibration)[1 + group * layout_.inkCount + ink];
        };
        for (size_t ink = 0; ink < count; ++ink) {
            if (layout_.groupCount > 0) record.group0[ink] = groupValue(0, ink);
            if (layout_.groupCount > 1) record.group1[ink] = groupValue(1, ink);
        }
    }
    if (const auto adjustment = GetField(StatusField::kHeadAdjustment)) {
        const uint8_t value = (*adjustment)[kAdjustmentValue];
        record.hasAdjustment = value != 0;
        record.adjustment = value;
    }
    if (GetField(StatusField::kPaperPath)) {
        record.hasPaperPath = 1;
        record.paperPathReported = 1;
    }
}

}  // namespace CommuUtil
