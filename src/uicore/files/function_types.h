#pragma once

#include <optional>
#include <unordered_map>

#include "uicore/function.h"

namespace UICore {

/// The declared types ("ftype") of a model's functions, by which the model files' readers read a Value. The keyword
/// table gives every Value the integer kind, but a Value holds what its function holds: the Values of a real
/// function, and those of the entries that recommend one, are reals.
class FunctionTypes {
public:
    /// The first declaration of a function counts, as the first of its nodes is the one that is built.
    void Note(Fid fid, uint32_t declaredType) { types_.try_emplace(fid, declaredType); }
    /// Adds the functions of `other` that are not yet known.
    void Note(const FunctionTypes& other) { types_.insert(other.types_.begin(), other.types_.end()); }

    /// The kind of a Value below the node that names `owner`: an integer unless the function is known to be real.
    ValueKind ValueKindOf(std::optional<Fid> owner) const {
        const auto known = owner ? types_.find(*owner) : types_.end();
        const bool real = known != types_.end() && known->second == static_cast<uint32_t>(FunctionType::kReal);
        return real ? ValueKind::kReal : ValueKind::kInteger;
    }

private:
    std::unordered_map<Fid, uint32_t> types_;
};

/// Whether a node with its own "fid" names the function that the Values below it belong to: a function names
/// itself, and an entry of a rule or recommendation its target. Any other node's Values belong to the one above.
constexpr bool NamesValueOwner(Tag tag) {
    return tag == Tag::kFunction || tag == Tag::kElement;
}

}  // namespace UICore
