// The key that names one node of the settings model, and the kinds of node it can name.
#pragma once

#include <cstdint>
#include <vector>

#include "uicore/function.h"

namespace UICore {

enum class KeyKind : uint16_t {
    kNone = 0,
    kFunction = 1,
    kElement = 2,
    kUIInfoData = 4,
    kLogPrinterData = 5,
    kRecommendEntry = 6,
};

/// An id that a key does not use; as an "iid", the first entry with the tag.
inline constexpr uint32_t kAnyId = 0xFFFFFFFF;

/// Names one node of the settings model. It stays valid whatever the model does: it is resolved at each use.
struct CNodeDataAccessor {
    KeyKind kind = KeyKind::kNone;
    FunctionType functionType = FunctionType::kUnknown;  ///< Filled only by `GetFunctionKeys`.
    uint32_t id1 = 0;  ///< The function (of a Recommend entry, its target), or a section entry's tag.
    uint32_t id2 = 0;  ///< The element (of a Recommend entry, its target), or a section entry's "iid".
    uint32_t id3 = 0;  ///< The function that owns a Recommend entry.
    uint32_t id4 = 0;  ///< The element that owns a Recommend entry.

    constexpr Fid GetFid() const { return id1; }
    constexpr Eid GetEid() const { return id2; }
    constexpr Tag GetTag() const { return static_cast<Tag>(id1); }
    constexpr uint32_t GetIid() const { return id2; }
};

using KeyList = std::vector<CNodeDataAccessor>;

constexpr CNodeDataAccessor MakeFunctionKey(Fid fid) {
    return {KeyKind::kFunction, FunctionType::kUnknown, fid, 0, kAnyId, kAnyId};
}

constexpr CNodeDataAccessor MakeElementKey(Fid fid, Eid eid) {
    return {KeyKind::kElement, FunctionType::kUnknown, fid, eid, kAnyId, kAnyId};
}

constexpr CNodeDataAccessor MakeLogPrinterDataKey(Tag tag, uint32_t iid = kAnyId) {
    return {KeyKind::kLogPrinterData, FunctionType::kUnknown, static_cast<uint32_t>(tag), iid, kAnyId, kAnyId};
}

constexpr CNodeDataAccessor MakeUIInfoDataKey(Tag tag, uint32_t iid = kAnyId) {
    return {KeyKind::kUIInfoData, FunctionType::kUnknown, static_cast<uint32_t>(tag), iid, kAnyId, kAnyId};
}

}  // namespace UICore
