#include "uiproc/framework/windows/activation_context.h"

#include "platform/module_instance.h"

namespace UIProc {

ModuleActivationScope::ModuleActivationScope() {
    // The loader made this context from the module's manifest, and keeps it for as long as the module is loaded.
    ACTIVATION_CONTEXT_BASIC_INFORMATION module{};
    active_ = QueryActCtxW(QUERY_ACTCTX_FLAG_ACTCTX_IS_HMODULE | QUERY_ACTCTX_FLAG_NO_ADDREF, ModuleInstance(), nullptr,
                           ActivationContextBasicInformation, &module, sizeof module, nullptr) &&
              module.hActCtx && ActivateActCtx(module.hActCtx, &cookie_);
}

ModuleActivationScope::~ModuleActivationScope() {
    if (active_) DeactivateActCtx(0, cookie_);
}

}  // namespace UIProc
