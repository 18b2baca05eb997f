// The printer's status reply: a line of text, a length word, then fields of a type, a length and data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace CommuUtil {

/// The types that the driver reads. Where only the printer knows the meaning, the name is the number.
enum class StatusField : uint8_t {
    kStatus = 0x01,
    kError = 0x02,
    kWarnings = 0x04,
    kPaperPath = 0x06,
    kHeadAdjustment = 0x0A,
    kHeadCalibration = 0x0B,
    k0E = 0x0E,
    kInks = 0x0F,
    k10 = 0x10,
    k12 = 0x12,
    k14 = 0x14,
    kIwfInfo = 0x15,
    k18 = 0x18,
    kHtInfo = 0x1B,
    k1C = 0x1C,
    kRtInfo = 0x1D,
    kSerialNumber = 0x1F,
    kHighPrecisionId = 0x20,
    k24 = 0x24,
    k27 = 0x27,
    kOptions = 0x28,
    k29 = 0x29,
    k2A = 0x2A,
    k31 = 0x31,
    kPageCounters = 0x36,
    k39 = 0x39,
};

/// The status code of a printer that is ready for a command.
constexpr uint8_t kStatusIdle = 4;
/// The bit of the options field for an installed duplex unit.
constexpr uint32_t kOptionDuplexUnit = 0x2;
/// The level of an ink whose state is not a percentage.
constexpr uint8_t kNoInkLevel = 255;
/// The masks have room for this many inks.
constexpr size_t kMaxInks = 10;
/// What `GetStatusFlags` answers without a valid reply.
constexpr uint32_t kNoStatusFlags = 0x80000000;

/// The shape of the head-calibration field, which only the model knows.
struct StatusLayout {
    uint32_t inkCount = 0;
    uint32_t groupCount = 0;
};

enum class InkState { kCodeR = 1, kCodeW = 2, kCodeN = 4, kUnknown = 8, kLevel = 16 };

struct Ink {
    uint16_t code = 0;
    uint8_t level = kNoInkLevel;  ///< per cent
    InkState state = InkState::kUnknown;
};

/// Each word is 2 for an empty ink and has bit 0 for a warning: `low` about the inks whose code's low byte is 0,
/// `high` about the others.
struct InkWarningMasks {
    uint16_t high = 0;
    uint16_t low = 0;
};

/// A count, then at most seven bytes.
using CountedBlock = std::array<uint8_t, 8>;

/// "QB_HEADID", with its defaults.
struct InkRecord {
    using Group = std::array<uint32_t, kMaxInks>;
    static constexpr Group kNeutral{50, 50, 50, 50, 50, 50, 50, 50, 50, 50};

    uint32_t version = 1;
    uint32_t inkCount = 0;
    Group group0 = kNeutral;
    uint32_t hasAdjustment = 0;
    uint32_t adjustment = 0;
    uint32_t hasPaperPath = 0;  ///< the caller presets it for a model that has one by default
    uint32_t paperPathReported = 0;
    uint32_t reserved[2] = {};
    Group group1 = kNeutral;
};
static_assert(sizeof(InkRecord) == 112);

/// Without a valid reply every field is absent, and so is one that is too short for its layout. Only the first
/// `kMaxInks` inks count, except for their levels. Views last until the next `Parse`.
class CStatusReply {
public:
    explicit CStatusReply(StatusLayout layout = {}) : layout_(layout) {}

    /// Replaces the reply. False for a garbled one, and for one without a status, or with status 0 and no error.
    bool Parse(ByteView reply);
    void ResetParsed() {
        fields_.clear();
        raw_.clear();
        hasReply_ = false;
    }
    /// Whether any reply was received, valid or not.
    bool HasReply() const { return hasReply_; }

    /// The data of the last field of that type.
    std::optional<ByteView> GetField(StatusField type) const;
    /// Its first byte, and its first four as a number.
    std::optional<uint8_t> GetFieldByte(StatusField type) const;
    std::optional<uint32_t> GetFieldDword(StatusField type) const;
    /// The first field of that type, whole: type, length and data.
    std::optional<Bytes> FindStatusField(StatusField type) const;
    std::optional<Bytes> GetInkFieldData() const { return FindStatusField(StatusField::kInks); }

    std::optional<ByteView> GetStatusField0E() const { return GetField(StatusField::k0E); }
    std::optional<ByteView> GetStatusField29() const { return GetField(StatusField::k29); }
    std::optional<ByteView> GetStatusField2A() const { return GetField(StatusField::k2A); }
    /// The serial number, up to any zero byte.
    std::optional<std::string> GetStatusField1F() const;
    /// Whole: type, length and data.
    std::optional<Bytes> GetHighPrecisionId() const;
    std::optional<CountedBlock> GetIWFInfo() const { return GetCountedBlock(StatusField::kIwfInfo); }
    std::optional<CountedBlock> GetHTInfo() const { return GetCountedBlock(StatusField::kHtInfo); }
    std::optional<bool> GetStatusField18Is2() const { return FieldByteIs(StatusField::k18, 2); }
    std::optional<bool> GetStatusField1CIs1() const { return FieldByteIs(StatusField::k1C, 1); }
    std::optional<uint32_t> GetField36Entry(size_t index) const;

    bool HasZeroWarningCode() const;
    bool HasField04CodeD() const;
    bool HasNonZeroByte(StatusField type) const;
    bool HasField24Codes() const { return HasNonZeroByte(StatusField::k24); }
    bool HasField39Codes() const { return HasNonZeroByte(StatusField::k39); }

    /// None when the field is absent.
    std::vector<Ink> GetInks() const;
    /// One level for each ink, also beyond `kMaxInks`.
    std::optional<Bytes> GetInkLevels() const;
    bool IsInkCodeLowZero(size_t ink) const;
    /// Bit i for each ink that has a warning.
    uint32_t GetWarningMask() const;
    /// Bit 10 + i for each empty ink, whose bit i it clears in `warnings`.
    uint32_t GetEmptyInkMask(uint32_t& warnings) const;
    /// Bit 20 + i for each ink without a level.
    uint32_t GetFullInkMask() const;
    /// Those three together.
    uint32_t GetStatusFlags() const;
    InkWarningMasks GetInkWarningMasks() const;

    /// Sets the ink count, and whatever else the reply reports.
    void FillInkRecord(InkRecord& record) const;

private:
    struct Field {
        StatusField type;
        Bytes data;
    };

    bool FitsLayout(StatusField type, ByteView data) const;
    std::optional<CountedBlock> GetCountedBlock(StatusField type) const;
    std::optional<bool> FieldByteIs(StatusField type, uint8_t value) const;
    /// The number of inks in a sound ink field, of which the masks hold at most `kMaxInks`.
    size_t InkCount() const;
    size_t AllInkCount() const;
    std::vector<Ink> ReadInks(size_t count) const;

    StatusLayout layout_;
    bool hasReply_ = false;
    std::vector<Field> fields_;  ///< the last of each type; empty unless the reply is valid
    Bytes raw_;                  ///< the binary part, up to its length word's end, of a valid reply
};

}  // namespace CommuUtil
