/*
 * Sorts a DEVMODE of unknown origin into a DevmodeClass and hands out a typed copy of a current
 * one. DevmodeBytes turns a raw pointer into a bounded view, CheckDevmode trims the view with
 * DeclaredPart and compares versions and sizes, and IsIntact then looks at the block offsets and
 * markers. CopyCurrentDevmode runs the whole check before it copies.
 */
#include "datamgr/devmode/devmode_class.h"

#include <algorithm>

namespace ConvDev {
namespace {

// The caller must first have proved that expected.size bytes follow the public part. The old
// marker lies at 220 + 2228 - 4 = 2444 in both versions and is checked for both; the one at 3728
// exists in the current version only.
bool IsIntact(const ByteReader& reader, const PrivateHeader& header, const PrivateHeader& expected) {
    const auto endsWith = [&](size_t blockEnd, uint32_t marker) {
        return reader.At<uint32_t>(kPublicSize + blockEnd - sizeof marker) == marker;
    };
    return header.HasCommonLayoutOf(expected) && header.modelOffset == expected.modelOffset &&
           header.modelSize == expected.modelSize &&
           endsWith(kOldDevmodeHeader.additionalOffset, kOldSecondBlockMarker) &&
           (expected.version == kOldDriverVersion || endsWith(expected.additionalOffset, kSecondBlockMarker)) &&
           endsWith(expected.size, kModelBlockMarker) &&
           reader.At<uint16_t>(offsetof(DriverDevmode, common.baseResolution)) != 0;
}

}  // namespace

ByteView DeclaredPart(ByteView devmode) {
    const ByteReader reader(devmode);
    // A view too short to hold a size field counts that size as 0, so cut-off input yields a
    // smaller part, down to an empty one.
    const size_t size = reader.At<WORD>(offsetof(DEVMODEW, dmSize)).value_or(0);
    const size_t extra = reader.At<WORD>(offsetof(DEVMODEW, dmDriverExtra)).value_or(0);
    return devmode.first(std::min(devmode.size(), size + extra));
}

ByteView DevmodeBytes(const DEVMODEW* devmode) {
    if (!devmode) return {};
    // A caller's DEVMODE may lie at any address, so even its sizes are read byte by byte.
    const ByteReader sizes(devmode, offsetof(DEVMODEW, dmFields));
    return ViewOf(devmode, size_t{*sizes.At<WORD>(offsetof(DEVMODEW, dmSize))} +
                               *sizes.At<WORD>(offsetof(DEVMODEW, dmDriverExtra)));
}

DevmodeClass CheckDevmode(ByteView devmode) {
    const ByteReader reader(DeclaredPart(devmode));
    const auto pub = reader.At<DEVMODEW>(0);
    if (!pub || pub->dmSpecVersion != kSpecVersion || pub->dmSize != kPublicSize) return DevmodeClass::kInvalid;

    // The length picks the layout before any version is compared: 2640 to 3923 bytes are held
    // against the old header, so version 0x200 in that range is foreign.
    const bool current = reader.size() >= kDevmodeSize;
    const PrivateHeader& expected = current ? kDevmodeHeader : kOldDevmodeHeader;
    if (!reader.Holds(kPublicSize, expected.size) || pub->dmDriverVersion != expected.version) {
        return DevmodeClass::kForeign;
    }
    const PrivateHeader header = *reader.At<PrivateHeader>(kPublicSize);
    if (header.size < expected.size || header.version != expected.version) return DevmodeClass::kForeign;
    if (!IsIntact(reader, header, expected)) return DevmodeClass::kDamaged;
    return current ? DevmodeClass::kCurrent : DevmodeClass::kOld;
}

std::optional<DriverDevmode> CopyCurrentDevmode(ByteView devmode) {
    if (CheckDevmode(devmode) != DevmodeClass::kCurrent) return std::nullopt;
    auto copy = ByteReader(devmode).At<DriverDevmode>(0);
    // Only the first 3924 bytes are copied, so both sizes drop to 3704; a larger dmDriverExtra
    // would make the copy declare bytes that it lacks.
    copy->pub.dmDriverExtra = kPrivateSize;
    copy->header.size = kPrivateSize;
    return copy;
}

}  // namespace ConvDev
