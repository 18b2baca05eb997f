// The record of the status monitor that the askers of one call share.
#include "commuutil/stm_control.h"

namespace CommuUtil {
namespace {

thread_local MonitorCallScope* innermost = nullptr;

}  // namespace

MonitorCallScope::MonitorCallScope(const void* window) : window_(window) {
    joined_ = window_ && innermost && innermost->window_ == window_;
    if (joined_) return;
    outer_ = innermost;
    innermost = this;
}

MonitorCallScope::~MonitorCallScope() {
    if (!joined_) innermost = outer_;
}

MonitorCallScope* MonitorCallScope::Current() {
    return innermost;
}

void MonitorCallScope::Forget() {
    for (MonitorCallScope* scope = innermost; scope; scope = scope->outer_) scope->stale_ = true;
}

}  // namespace CommuUtil
