#include "datamgr/devmode/devmode.h"

#include <algorithm>

#include "datamgr/items/item_codec.h"
#include "datamgr/items/item_table.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

/// The part of the view that the DEVMODE says is its own.
ByteView DeclaredPart(ByteView devmode) {
    const ByteReader reader(devmode);
    const size_t size = reader.At<WORD>(offsetof(DEVMODEW, dmSize)).value_or(0);
    const size_t extra = reader.At<WORD>(offsetof(DEVMODEW, dmDriverExtra)).value_or(0);
    return devmode.first(std::min(devmode.size(), size + extra));
}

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

struct MergedField {
    DWORD bits;
    Field field;
};

constexpr DWORD kPaperExtentBits = DM_PAPERLENGTH | DM_PAPERWIDTH;

constexpr MergedField kMergedFields[] = {
    {DM_ORIENTATION, KX_FIELD(DEVMODEW, dmOrientation)},
    {DM_PAPERSIZE, KX_FIELD(DEVMODEW, dmPaperSize)},
    {kPaperExtentBits, KX_FIELD(DEVMODEW, dmPaperWidth)},
    {kPaperExtentBits, KX_FIELD(DEVMODEW, dmPaperLength)},
    {DM_COPIES, KX_FIELD(DEVMODEW, dmCopies)},
    {DM_DEFAULTSOURCE, KX_FIELD(DEVMODEW, dmDefaultSource)},
    {DM_PRINTQUALITY, KX_FIELD(DEVMODEW, dmPrintQuality)},
    {DM_COLOR, KX_FIELD(DEVMODEW, dmColor)},
    {DM_DUPLEX, KX_FIELD(DEVMODEW, dmDuplex)},
    {DM_YRESOLUTION, KX_FIELD(DEVMODEW, dmYResolution)},
    {DM_COLLATE, KX_FIELD(DEVMODEW, dmCollate)},
    {DM_ICMMETHOD, KX_FIELD(DEVMODEW, dmICMMethod)},
    {DM_ICMINTENT, KX_FIELD(DEVMODEW, dmICMIntent)},
    {DM_MEDIATYPE, KX_FIELD(DEVMODEW, dmMediaType)},
};

constexpr uint32_t kReadableItems[] = {
    fid::kCopies,          fid::kReverseOrder,  fid::kPagesPerSheet, fid::kPageBorders,         fid::kTwoSided,
    fid::kStartOnBackSide, fid::kBooklet,       fid::kJobCombining,  fid::kPrintPreview,        fid::kLanguage,
    fid::kDuplex,          fid::kCarried121,    fid::kCarried122,    fid::kHeaderFooter,        fid::kHeaderLeft,
    fid::kHeaderCenter,    fid::kHeaderRight,   fid::kFooterLeft,    fid::kFooterCenter,        fid::kFooterRight,
    fid::kSpoolOnClient,   fid::kProgressMeter, fid::kCarried236,    fid::kCheckPaperThickness, fid::kCheckPaperWidth,
    fid::kCarried237,      fid::kCarried243,
};

constexpr uint32_t kWritableItems[] = {
    fid::kSpoolOnClient, fid::kProgressMeter, fid::kCheckPaperThickness, fid::kCheckPaperWidth,
    fid::kCarried236,    fid::kCarried237,    fid::kCarried243,          fid::kConfidentialJob,
};

constexpr Field kCredentials[] = {
    KX_FIELD(DriverDevmode, common.jobPassword),    KX_FIELD(DriverDevmode, common.jobUserName),
    KX_FIELD(DriverDevmode, common.jobName),        KX_FIELD(DriverDevmode, common.accessUserName),
    KX_FIELD(DriverDevmode, common.accessPassword),
};

bool Lists(std::span<const uint32_t> items, uint32_t item) {
    return std::ranges::find(items, item) != items.end();
}

void BlankCredentialsIn(std::span<uint8_t> devmode) {
    for (const Field& field : kCredentials) {
        if (field.offset >= devmode.size()) continue;
        std::fill_n(devmode.begin() + field.offset, std::min<size_t>(field.size, devmode.size() - field.offset), 0);
    }
}

void AppendSection(std::string& dump, const char* title, ByteView bytes) {
    constexpr size_t kBytesPerLine = 32;
    constexpr char kDigits[] = "0123456789abcdef";
    dump += title;
    for (size_t i = 0; i < bytes.size(); ++i) {
        dump += {kDigits[bytes[i] / 16], kDigits[bytes[i] % 16], ' '};
        if ((i + 1) % kBytesPerLine == 0 || i + 1 == bytes.size()) dump += "\r\n";
    }
}

}  // namespace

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
    copy->pub.dmDriverExtra = kPrivateSize;
    copy->header.size = kPrivateSize;
    return copy;
}

void MergePublicFields(const DEVMODEW& source, DEVMODEW& target) {
    for (const auto& [bits, field] : kMergedFields) {
        if ((source.dmFields & bits) && (target.dmFields & bits)) {
            WriteField(WritableBytesOf(target), field, ReadField(BytesOf(source), field));
        }
    }
}

std::optional<int32_t> GetDevmodeField(const DriverDevmode& devmode, uint32_t item) {
    if (item == fid::kStamp) return static_cast<uint16_t>(devmode.common.stamp.number);
    if (item == fid::kCopyGuard) return static_cast<uint16_t>(devmode.common.copyGuard.number);
    return Lists(kReadableItems, item) ? DecodeItem(devmode, item) : std::nullopt;
}

bool SetDevmodeField(DriverDevmode& devmode, uint32_t item, int32_t value) {
    if (!Lists(kWritableItems, item)) return false;
    EncodeItem(devmode, item, value);
    return true;
}

bool UsesUserDefinedId(const DriverDevmode& devmode) {
    const auto isUsers = [](uint16_t id) { return id >= eid::kFirstUserDefined && id < eid::kFirstAdminDefined; };
    const CommonBlock& common = devmode.common;
    return isUsers(common.paperSize) || isUsers(common.outputPaper) || isUsers(common.stamp.number) ||
           isUsers(common.copyGuard.number);
}

void BlankCredentials(DriverDevmode& devmode) {
    BlankCredentialsIn(WritableBytesOf(devmode));
}

void KeepSecretsFor(DriverDevmode& devmode, DevmodeAudience audience) {
    if (audience == DevmodeAudience::kDeviceContext) return;
    std::ranges::fill(devmode.common.accessPassword, L'\0');
    const bool confidential = DecodeItem(devmode, fid::kConfidentialJob) == 1;
    if (audience == DevmodeAudience::kDefault || !confidential) std::ranges::fill(devmode.common.jobPassword, L'\0');
}

Bytes WithoutCredentials(ByteView devmode) {
    Bytes copy(devmode.begin(), devmode.end());
    const ByteReader reader(devmode);
    if (reader.At<WORD>(offsetof(DEVMODEW, dmDriverVersion)) == kDriverVersion ||
        reader.At<uint32_t>(offsetof(DriverDevmode, header.signature)) == kPrivateSignature) {
        BlankCredentialsIn(copy);
    }
    return copy;
}

std::string DumpDevmode(ByteView devmode, DumpDirection direction) {
    std::string dump = direction == DumpDirection::kIn ? "IN" : "OUT";
    if (devmode.empty()) return dump + " DEVMODE invalid paramter error\r\n";

    const DevmodeClass kind = CheckDevmode(devmode);
    const std::string number = "(" + std::to_string(static_cast<int>(kind)) + ")\r\n";
    if (kind == DevmodeClass::kOld) return dump + " DEVMODE is old version data" + number;
    if (kind != DevmodeClass::kCurrent) return dump + " DEVMODE invalid devmode error" + number;

    const Bytes blanked = WithoutCredentials(DeclaredPart(devmode));
    const ByteView bytes = blanked;
    dump += " DEVMODE dump data \r\n";
    AppendSection(dump, ">- PublicDM data -------------------------------------------< \r\n", bytes.first(kPublicSize));
    AppendSection(dump, ">- PrivateDM common data ------------------------------------< \r\n",
                  bytes.subspan(kPublicSize, kDevmodeHeader.modelOffset));
    AppendSection(dump, ">- PrivateDM depned data ---------------------------------< \r\n",
                  bytes.subspan(offsetof(DriverDevmode, model)));
    return dump;
}

}  // namespace ConvDev
