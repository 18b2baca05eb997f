#pragma once

#include <memory>
#include <new>

namespace DataMgr {

/// Owns an object that is made on first use. Only the code that makes it needs its definition, or links against it:
/// the deleter is remembered at creation.
template <class T>
class Lazy {
public:
    /// The object, made by `create` (which answers an owning pointer) when there is none yet.
    /// Null when that fails; the next call tries again.
    template <class Create>
    T* Get(Create&& create) {
        if (!object_) {
            try {
                object_ = create();
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        }
        return object_.get();
    }

    /// The object, or null when it has not been made.
    T* Peek() const { return object_.get(); }
    void Release() { object_.reset(); }

private:
    std::shared_ptr<T> object_;
};

}  // namespace DataMgr
