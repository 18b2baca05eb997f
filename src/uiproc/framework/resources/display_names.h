#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace UICore {
class CUICore;
struct CNodeDataAccessor;
}  // namespace UICore

namespace UIRes {

/// Where the settings model says the display names of its functions and elements are: a text of its own,
/// or the id of a resource string, which may depend on the region and on the product edition.
class DisplayNames {
public:
    /// `regionCode` is 'J', 'A', 'W' or 0. The model is borrowed.
    DisplayNames(const UICore::CUICore& model, wchar_t regionCode) : model_(&model), regionCode_(regionCode) {}

    /// The text that the model itself holds, if any.
    std::optional<std::wstring> GetFunctionName(uint32_t fid) const;
    std::optional<std::wstring> GetElementName(uint32_t fid, uint32_t eid) const;

    std::optional<uint32_t> GetFunctionNameId(uint32_t fid) const;
    /// Nothing for an id that is only another element's alias.
    std::optional<uint32_t> GetElementNameId(uint32_t fid, uint32_t eid) const;
    std::optional<uint32_t> GetElementSubNameId(uint32_t fid, uint32_t subEid) const;
    /// The name id of a function or element key, with the region and edition variants of either.
    std::optional<uint32_t> GetNameStringId(const UICore::CNodeDataAccessor& key) const;

private:
    const UICore::CUICore* model_;
    wchar_t regionCode_;
};

}  // namespace UIRes
