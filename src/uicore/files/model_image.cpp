#include "uicore/files/model_image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "uicore/nodes/spare_blocks.h"

namespace UICore {
namespace {

template <class Records>
bool ReadRecords(ByteReader& reader, size_t count, Records& records) {
    using Record = typename Records::value_type;
    if (count > reader.remaining() / sizeof(Record)) return false;
    if (count == 0) return true;
    const ByteView bytes = *reader.Take(count * sizeof(Record));
    // Where the bytes lie as the records would, they are copied as they are, with no pass that fills the records
    // first (a mapped image always: its arrays follow its 64-byte head at multiples of 4 bytes).
    if (reinterpret_cast<uintptr_t>(bytes.data()) % alignof(Record) == 0) {
        const auto* first = reinterpret_cast<const Record*>(bytes.data());
        records.assign(first, first + count);
        return true;
    }
    records.resize(count);
    std::memcpy(records.data(), bytes.data(), bytes.size());
    return true;
}

template <class Records>
uint32_t SizeOf(const Records& records) {
    return static_cast<uint32_t>(records.size() * sizeof(typename Records::value_type));
}

template <class Records>
void AppendRecords(Bytes& bytes, const Records& records) {
    AppendBytes(bytes, ViewOf(records.data(), SizeOf(records)));
}

bool IsSoundString(const ModelImage& image, const StringRecord& string) {
    const size_t used = string.type == StringType::kText ? string.length * sizeof(wchar_t) : string.length;
    return used <= string.slotSize && uint64_t{string.offset} + string.slotSize <= image.blob.size();
}

/// Whether a value of the type names strings. Most values are numbers and attribute lists, which name none: a value
/// is looked at further only when it does.
bool NamesStrings(ValueType type) {
    constexpr uint32_t kTypesNamingStrings = 1U << static_cast<uint32_t>(ValueType::kText) |
                                             1U << static_cast<uint32_t>(ValueType::kBinary) |
                                             1U << static_cast<uint32_t>(ValueType::kUnlistedAttribute) |
                                             1U << static_cast<uint32_t>(ValueType::kTextAttribute);
    const auto bit = static_cast<uint32_t>(type);
    return bit < 32 && ((kTypesNamingStrings >> bit) & 1) != 0;
}

bool IsSoundValue(const ModelImage& image, const ValueRecord& value) {
    if (!NamesStrings(value.type)) return true;
    const auto isString = [&](uint32_t index, StringType type) {
        return index < image.strings.size() && image.strings[index].type == type;
    };
    switch (value.type) {
        case ValueType::kText:
        case ValueType::kTextAttribute: return isString(value.first, StringType::kText);
        case ValueType::kBinary: return isString(value.first, StringType::kBinary);
        case ValueType::kUnlistedAttribute:
            return isString(value.first, StringType::kText) && isString(value.second, StringType::kText);
        default: return true;
    }
}

/// The records that the node check reads, held apart from the image: its walk writes the depths byte by byte, and a
/// byte may alias anything, so a bound kept in the image would be read again at each step.
struct CheckedRecords {
    std::span<const NodeRecord> nodes;
    std::span<const ValueRecord> values;
    std::span<const StringRecord> strings;
    std::span<const ElementKeyword* const> keywords = kElementKeywordsById;
};

bool IsSoundNode(const CheckedRecords& records, const NodeRecord& node) {
    const auto isValue = [&](size_t index, ValueType type) {
        return index < records.values.size() && records.values[index].type == type;
    };
    if (node.kind == NodeKind::kText) return node.value < records.values.size() && node.childCount == 0;
    // As `ElementKeywordName` finds a tag's row.
    const bool named = node.IsListed() ? node.keyword < records.keywords.size() && records.keywords[node.keyword]
                                       : node.IsUnlisted() && isValue(node.keyword, ValueType::kText);
    if (!named) return false;
    return !node.HasAttributes() || (isValue(node.value, ValueType::kAttributeList) &&
                                     node.value + records.values[node.value].AttributeCount() < records.values.size());
}

uint64_t TextLength(std::span<const StringRecord> strings, const ValueRecord& value) {
    if (!NamesStrings(value.type)) return 0;
    switch (value.type) {
        case ValueType::kText:
        case ValueType::kTextAttribute: return strings[value.first].length;
        case ValueType::kUnlistedAttribute: return strings[value.first].length + strings[value.second].length;
        default: return 0;
    }
}

/// One walk of the nodes, each checked before anything of it is followed: each is named and its lists lie where
/// they should; they form one tree of bounded depth, a child naming the parent whose run it is in, so no record is
/// built twice; and together they ask for no more attributes and characters than the image holds, since nodes that
/// shared attribute lists or texts would let a small file ask for gigabytes.
bool AreSoundNodes(const ModelImage& image) {
    const CheckedRecords records{image.nodes, image.values, image.strings};
    const auto nodes = records.nodes;
    const auto values = records.values;
    std::vector<uint8_t> depths(nodes.size(), 1);
    size_t attributes = 0;
    uint64_t characters = 0;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const NodeRecord& node = nodes[index];
        if (!IsSoundNode(records, node)) return false;

        if (node.kind != NodeKind::kText && depths[index] > kMaxModelDepth) return false;
        if (node.childCount != 0) {
            const size_t end = size_t{node.firstChild} + node.childCount;
            if (node.firstChild <= index || end > nodes.size()) return false;
            const auto depth = static_cast<uint8_t>(depths[index] + 1);
            for (size_t child = node.firstChild; child < end; ++child) {
                if (nodes[child].parent != index) return false;
                depths[child] = depth;
            }
        }

        if (node.HasAttributes()) {
            const ValueRecord& head = values[node.value];
            const size_t count = head.AttributeCount();
            attributes += count;
            if (attributes > values.size()) return false;
            for (const ValueRecord& attribute : values.subspan(node.value + 1, count)) {
                if (NamesStrings(attribute.type)) characters += TextLength(records.strings, attribute);
            }
        }
        if (node.IsUnlisted()) characters += TextLength(records.strings, values[node.keyword]);
        if (node.kind == NodeKind::kText) characters += TextLength(records.strings, values[node.value]);
    }
    return characters * sizeof(wchar_t) <= image.blob.size();
}

}  // namespace

namespace image_memory {
namespace {

/// Larger arrays than a few models hold come from the heap.
constexpr size_t kLargestSpare = 4 * 1024 * 1024;

bool IsSpare(size_t bytes) {
    return bytes >= spare_blocks::kSmallest && bytes <= kLargestSpare;
}

}  // namespace

void* Take(size_t bytes) {
    return IsSpare(bytes) ? spare_blocks::Take(std::bit_ceil(bytes)) : ::operator new(bytes);
}

void Give(void* records, size_t bytes) noexcept {
    if (IsSpare(bytes)) {
        spare_blocks::Give(static_cast<std::byte*>(records), std::bit_ceil(bytes));
    } else {
        ::operator delete(records);
    }
}

}  // namespace image_memory

float ValueRecord::Real() const {
    return std::bit_cast<float>(first);
}

std::optional<ModelImage> ModelImage::Parse(ByteView bytes) {
    ByteReader reader(bytes);
    const auto header = reader.Read<ImageHeader>();
    if (!header || header->magic != kImageMagic || header->formatVersion != kImageFormatVersion) return std::nullopt;

    ModelImage image;
    image.root = {header->root, header->version, header->customVersion, header->printerCategory};
    const bool complete =
        ReadRecords(reader, header->nodeCount, image.nodes) && ReadRecords(reader, header->valueCount, image.values) &&
        ReadRecords(reader, header->stringCount, image.strings) && ReadRecords(reader, header->blobSize, image.blob);
    if (!complete || !image.IsSound()) return std::nullopt;
    return image;
}

Bytes ModelImage::Serialize() const {
    ImageHeader header;
    header.root = root.tag;
    header.version = root.version;
    header.customVersion = root.customVersion;
    header.printerCategory = root.printerCategory;
    header.nodeCount = static_cast<uint16_t>(nodes.size());
    header.valueCount = static_cast<uint16_t>(values.size());
    header.stringCount = static_cast<uint32_t>(strings.size());
    header.blobSize = SizeOf(blob);
    header.nodeOffset = sizeof(ImageHeader);
    header.valueOffset = header.nodeOffset + SizeOf(nodes);
    header.stringOffset = header.valueOffset + SizeOf(values);
    header.blobOffset = header.stringOffset + SizeOf(strings);
    header.totalSize = header.blobOffset + header.blobSize;

    Bytes bytes;
    bytes.reserve(header.totalSize);
    Append(bytes, header);
    AppendRecords(bytes, nodes);
    AppendRecords(bytes, values);
    AppendRecords(bytes, strings);
    AppendRecords(bytes, blob);
    return bytes;
}

bool ModelImage::IsSound() const {
    return !nodes.empty() && nodes.size() <= kNoIndex && values.size() <= kNoIndex &&
           std::ranges::all_of(strings, [this](const auto& string) { return IsSoundString(*this, string); }) &&
           std::ranges::all_of(values, [this](const auto& value) { return IsSoundValue(*this, value); }) &&
           AreSoundNodes(*this);
}

std::wstring ModelImage::Text(uint32_t stringIndex) const {
    const StringRecord& string = strings[stringIndex];
    return *ByteReader(blob).TextAt(string.offset, string.length * sizeof(wchar_t));
}

}  // namespace UICore
