#include "platform/store/store_read_scope.h"

#include <algorithm>
#include <utility>

namespace {

thread_local StoreReadScope* innermost = nullptr;

}  // namespace

StoreReadScope::StoreReadScope() : outer_(innermost) {
    innermost = this;
}

StoreReadScope::~StoreReadScope() {
    innermost = outer_;
    if (!outer_) return;
    // The outer message goes on with what this one saw, not with what it saw before.
    for (auto& [store, image] : images_) {
        std::erase_if(outer_->images_, [store = store](const auto& entry) { return entry.first == store; });
        outer_->images_.emplace_back(store, std::move(image));
    }
}

StoreReadScope* StoreReadScope::Current() {
    return innermost;
}

void StoreReadScope::ForgetAll() {
    for (StoreReadScope* scope = innermost; scope; scope = scope->outer_) scope->images_.clear();
}

void StoreReadScope::Forget(const ITRVSCtrl& store) {
    for (StoreReadScope* scope = innermost; scope; scope = scope->outer_) {
        std::erase_if(scope->images_, [&](const auto& entry) { return entry.first == &store; });
    }
}
