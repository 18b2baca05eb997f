#include "platform/store/store_read_scope.h"

#include <algorithm>

namespace {

thread_local StoreReadScope* innermost = nullptr;

}  // namespace

StoreReadScope::StoreReadScope() : outer_(innermost) {
    innermost = this;
}

StoreReadScope::~StoreReadScope() {
    innermost = outer_;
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
