#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "uicore/keywords.h"

namespace UICore {

inline constexpr uint32_t kImageMagic = 0x10101010;
inline constexpr uint16_t kImageFormatVersion = 1;
inline constexpr uint16_t kNoIndex = 0xFFFF;
/// The deepest nesting of elements that a model file may have, in either form. Deeper files, style templates and
/// deltas are refused when they are read: the readers, the conversion and the writers walk the tree recursively, and
/// a file from the user's folder or the queue's data nested without bound would exhaust the printing program's stack.
/// The driver's own files nest some eight levels.
inline constexpr size_t kMaxModelDepth = 32;

#pragma pack(push, 2)
/// Readers use the counts and the blob size only; the offsets and the total size are for other programs.
struct ImageHeader {
    uint32_t magic = kImageMagic;
    Tag root{};
    uint16_t formatVersion = kImageFormatVersion;
    uint32_t version = 0;
    uint32_t totalSize = 0;
    uint32_t nodeOffset = 0;
    uint16_t nodeCount = 0;
    uint32_t valueOffset = 0;
    uint16_t valueCount = 0;
    uint32_t stringOffset = 0;
    uint32_t stringCount = 0;
    uint32_t blobOffset = 0;
    uint32_t blobSize = 0;
    uint32_t customVersion = 0;
    uint16_t printerCategory = 0;
    uint8_t reserved[14] = {};
};
#pragma pack(pop)
static_assert(sizeof(ImageHeader) == 64 && offsetof(ImageHeader, valueOffset) == 22 &&
              offsetof(ImageHeader, customVersion) == 44 && offsetof(ImageHeader, printerCategory) == 48);

enum class NodeKind : uint16_t {
    kElement = 0,
    kElementWithAttributes = 1,
    kUnlisted = 3,
    kUnlistedWithAttributes = 4,
    kText = 5,
};

/// An element or a text. The root is record 0; the children of an element are consecutive records.
struct NodeRecord {
    NodeKind kind = NodeKind::kElement;
    uint16_t keyword = 0;  ///< The tag; for an unlisted element, the value record of its name.
    uint16_t parent = kNoIndex;
    uint16_t firstChild = kNoIndex;
    uint16_t childCount = 0;
    uint16_t value = kNoIndex;  ///< The head of the attribute list, or a text's content.

    bool IsListed() const { return kind == NodeKind::kElement || kind == NodeKind::kElementWithAttributes; }
    bool IsUnlisted() const { return kind == NodeKind::kUnlisted || kind == NodeKind::kUnlistedWithAttributes; }
    bool HasAttributes() const {
        return kind == NodeKind::kElementWithAttributes || kind == NodeKind::kUnlistedWithAttributes;
    }
    bool Is(Tag tag) const { return IsListed() && Tag{keyword} == tag; }
};

enum class ValueType : uint16_t {
    kAttributeList = 0,  ///< `first` attribute records follow.
    kInteger = 1,        ///< Magnitude and sign.
    kReal = 2,
    kText = 3,  ///< A string index.
    kBinary = 4,
    kUnlistedAttribute = 6,  ///< The string indices of name and value.
    kIntegerAttribute = 11,
    kRealAttribute = 12,
    kTextAttribute = 13,
    kBoolAttribute = 15,
};

struct ValueRecord {
    ValueType type = ValueType::kAttributeList;
    uint16_t tag = 0;  ///< An attribute's id.
    uint32_t first = 0;
    uint32_t second = 0;

    int32_t Integer() const { return static_cast<int32_t>(first * second); }
    /// An attribute list's count of records.
    size_t AttributeCount() const { return static_cast<uint16_t>(first); }
    bool IsNegative() const { return static_cast<int32_t>(second) < 0; }
    float Real() const;
};

enum class StringType : uint32_t { kText = 1, kBinary = 2 };

struct StringRecord {
    uint32_t offset = 0;
    uint16_t length = 0;    ///< Characters of a text, bytes of a binary item.
    uint16_t slotSize = 0;  ///< Bytes.
    StringType type = StringType::kText;
};
static_assert(sizeof(NodeRecord) == 12 && sizeof(ValueRecord) == 12 && sizeof(StringRecord) == 12);

/// What the root element says about its file.
struct RootInfo {
    Tag tag{};
    uint32_t version = 0;
    uint32_t customVersion = 0;
    uint16_t printerCategory = 0;
};

/// Memory for an image's arrays of records: a large one is a spare block, which the image gives back for the next
/// call's image (see spare_blocks.h), since every call reads its model's image and drops it at its end.
namespace image_memory {
void* Take(size_t bytes);
void Give(void* records, size_t bytes) noexcept;
}  // namespace image_memory

template <class Record>
struct ImageAllocator {
    using value_type = Record;
    ImageAllocator() = default;
    template <class Other>
    explicit ImageAllocator(const ImageAllocator<Other>& /*other*/) {}
    Record* allocate(size_t count) { return static_cast<Record*>(image_memory::Take(count * sizeof(Record))); }
    void deallocate(Record* records, size_t count) noexcept { image_memory::Give(records, count * sizeof(Record)); }
    bool operator==(const ImageAllocator& /*other*/) const { return true; }
};

template <class Record>
using ImageRecords = std::vector<Record, ImageAllocator<Record>>;

/// A model file in binary form. The accessors trust the indices, so use them only on an image that `IsSound`.
struct ModelImage {
    RootInfo root;
    ImageRecords<NodeRecord> nodes;
    ImageRecords<ValueRecord> values;
    ImageRecords<StringRecord> strings;
    Bytes blob;

    /// Nothing for bytes of another format, too few bytes or an image that is not sound.
    static std::optional<ModelImage> Parse(ByteView bytes);
    Bytes Serialize() const;
    /// Whether the nodes form one tree of bounded depth and every index and text lies where it should.
    bool IsSound() const;

    // Here, so that the walks of the nodes that build a model inline them.
    std::span<const NodeRecord> Children(const NodeRecord& node) const {
        if (node.childCount == 0) return {};
        return {&nodes[node.firstChild], node.childCount};
    }
    std::span<const ValueRecord> Attributes(const NodeRecord& node) const {
        if (!node.HasAttributes()) return {};
        const ValueRecord& head = values[node.value];
        return {&head + 1, head.AttributeCount()};
    }
    /// The magnitude of the node's first integer attribute with that id.
    std::optional<uint32_t> Magnitude(const NodeRecord& node, Attr id) const {
        for (const ValueRecord& attribute : Attributes(node)) {
            if (attribute.type == ValueType::kIntegerAttribute && Attr{attribute.tag} == id) return attribute.first;
        }
        return std::nullopt;
    }
    std::wstring UnlistedName(const NodeRecord& node) const { return Text(values[node.keyword].first); }
    std::wstring Text(uint32_t stringIndex) const;
};

}  // namespace UICore
