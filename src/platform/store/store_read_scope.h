// One image of the shared store for the reads of one window message, taken at the first of them.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/store/engine/store_image.h"

class ITRVSCtrl;

/// While it lives, the one-call reads of each store accessor on this thread answer from one image of the store, taken
/// whole at that accessor's first such read; the images go with the scope. A scope opened inside another (a message
/// sent while one is handled, or a modal loop's) starts from the store as it is then, and hands the images that it
/// took to the outer one when it ends. A change made through any accessor drops every image of every open scope, so
/// that the next read takes the store again and sees it. Outside every scope each read goes to the store.
class StoreReadScope {
public:
    StoreReadScope();
    ~StoreReadScope();
    StoreReadScope(const StoreReadScope&) = delete;
    StoreReadScope& operator=(const StoreReadScope&) = delete;

    /// The innermost scope of this thread, or null.
    static StoreReadScope* Current();
    /// Drops every image of every open scope of this thread: the store is about to change.
    static void ForgetAll();
    /// Drops the accessor's images, which it no longer answers from.
    static void Forget(const ITRVSCtrl& store);

    /// The accessor's image in this scope, taken by `take` at the first ask; null when the store could not be taken.
    template <class Take>
    TRVS::StoreImage* ImageOf(const ITRVSCtrl& store, Take take) {
        for (auto& [owner, image] : images_) {
            if (owner == &store) return image ? &*image : nullptr;
        }
        auto& [owner, image] = images_.emplace_back(&store, take());
        return image ? &*image : nullptr;
    }

private:
    StoreReadScope* outer_;
    std::vector<std::pair<const ITRVSCtrl*, std::optional<TRVS::StoreImage>>> images_;
};
