// The UI resources for callers that show no dialogs: they need no style template and load only what is asked for.
#pragma once

#include "uiproc/framework/resources/resource_modules.h"

namespace UIRes {

class CLightUIResourceCommon : public CResourceModules {
public:
    /// Loads the language module. Model and locator are borrowed.
    bool Initialize(const UICore::CUICore& model, IFilePath& paths, wchar_t regionCode) {
        return Open(DisplayNames(model, regionCode), paths);
    }

protected:
    using CResourceModules::CResourceModules;
};

class CLightUIResourceInk final : public CLightUIResourceCommon {
public:
    CLightUIResourceInk() : CLightUIResourceCommon(kInkjetLanguageStrings) {}
};

}  // namespace UIRes
