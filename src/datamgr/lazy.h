#pragma once

#include <memory>

namespace DataMgr {

/// Owns an object that is made on first use. Only the code that makes it needs its definition, or links against it:
/// the deleter is remembered at creation.
template <class T>
class Lazy {
public:
    /// The object, made by `create` (which answers an owning pointer) when there is none yet.
    /// Null when that fails; the next call tries again. Lack of memory passes on: the caller's whole operation fails,
    /// rather than go on without the object and answer something else as its result.
    template <class Create>
    T* Get(Create&& create) {
        if (!object_) object_ = create();
        return object_.get();
    }

    /// The object, or null when it has not been made.
    T* Peek() const { return object_.get(); }
    void Release() { object_.reset(); }

private:
    std::shared_ptr<T> object_;
};

}  // namespace DataMgr
