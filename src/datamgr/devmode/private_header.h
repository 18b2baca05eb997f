#pragma once

#include <cstdint>

namespace ConvDev {

constexpr uint32_t kPrivateSignature = 0x01010101;

/// Opens the DEVMODE's private part and the printer-property data. Offsets count from the header's start.
struct PrivateHeader {
    uint32_t size;
    uint32_t signature;
    uint32_t version;
    uint32_t revision;  ///< always 1; never examined
    uint32_t reserved16[2];
    uint32_t commonOffset;
    uint32_t secondOffset;
    uint32_t additionalOffset;
    uint32_t additionalSize;
    uint32_t modelOffset;
    uint32_t modelSize;
    uint32_t reserved48[2];

    /// Whether the signature and the blocks that every printer family shares are those of `expected`.
    constexpr bool HasCommonLayoutOf(const PrivateHeader& expected) const {
        return signature == expected.signature && commonOffset == expected.commonOffset &&
               secondOffset == expected.secondOffset && additionalOffset == expected.additionalOffset &&
               additionalSize == expected.additionalSize;
    }
};
static_assert(sizeof(PrivateHeader) == 56);

/// Where a model file may keep settings of its own, at offsets that it chooses.
constexpr uint32_t kAdditionalDataSize = 64;

/// The header of a record whose blocks follow each other without gaps.
constexpr PrivateHeader MakePrivateHeader(uint32_t version, uint32_t secondOffset, uint32_t modelSize) {
    constexpr uint32_t kSecondBlockSize = 56;
    const uint32_t additionalOffset = secondOffset + kSecondBlockSize;
    const uint32_t modelOffset = additionalOffset + kAdditionalDataSize;
    return {.size = modelOffset + modelSize,
            .signature = kPrivateSignature,
            .version = version,
            .revision = 1,
            .reserved16 = {},
            .commonOffset = sizeof(PrivateHeader),
            .secondOffset = secondOffset,
            .additionalOffset = additionalOffset,
            .additionalSize = kAdditionalDataSize,
            .modelOffset = modelOffset,
            .modelSize = modelSize,
            .reserved48 = {}};
}

}  // namespace ConvDev
