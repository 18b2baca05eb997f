// Help, theme, usage log, web portal and language.
#include <kxui/web_portal.h>

#include "platform/language/language_manager.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/resources/ui_resource_ink.h"

namespace UIProc {

// The other help methods all end here, so each request is logged once. The click counts whether or
// not a topic appeared.
void CUIProcManagerCommon::ShowHelpTopic(HWND owner, HelpMode mode, uint32_t topic) {
    help_.ShowHelpTopic(owner, mode, topic);
    LogAppletEvent(L"HelpClick");
}

void CUIProcManagerCommon::ShowHelp(HWND owner, uint32_t topic) {
    ShowHelpTopic(owner, HelpMode::kControl, topic);
}

void CUIProcManagerCommon::ShowHelpPopup(HWND owner, uint32_t topic) {
    ShowHelpTopic(owner, HelpMode::kPage, topic);
}

// The text must be set before the topic is shown. A string that cannot be loaded gives an empty
// text; without a resource object the earlier text stays.
void CUIProcManagerCommon::ShowContextHelp(HWND owner, uint32_t topic) {
    if (auto* resource = hub_ ? hub_->GetUIResource() : nullptr) {
        help_.SetContextHelpText(resource->LoadResString(GetContextHelpTextId()).value_or(L""));
    }
    ShowHelpTopic(owner, HelpMode::kContext, topic);
}

// Created on first use. The reference belongs to the manager and must not outlive it.
CThemeAPIWrapper& CUIProcManagerCommon::GetThemeAPI() {
    if (!theme_) theme_ = std::make_unique<CThemeAPIWrapper>();
    return *theme_;
}

bool CUIProcManagerCommon::LogAppletEvent(const std::wstring& name, CounterOperation operation, DWORD* value) {
    return hub_ && CAppletLog(*hub_).UpdateCounter(name, operation, value);
}

std::optional<std::wstring> CUIProcManagerCommon::GetWebPortUrlByModule(uint32_t linkKind) const {
    constexpr wchar_t kOptions[] = L"CLK=0";

    const auto* paths = hub_ ? hub_->GetFilePathManager() : nullptr;
    const auto path = paths ? paths->GetFilePath(DriverFileId::kWebPortModule) : std::nullopt;
    // Declared before the function pointers and `freeUrl`, so it is destroyed after them and the
    // module is still loaded when the URL is released.
    FileUtil::CDllModule portal;
    if (!path || !portal.Load(*path)) return std::nullopt;

    const auto byModel = portal.Find<decltype(WP_GetURLW)>("WP_GetURLW");
    const auto byPrinter = portal.Find<decltype(WP_GetURL2W)>("WP_GetURL2W");
    const auto release = portal.Find<decltype(WP_freeW)>("WP_freeW");
    // The lookup by printer is optional, but without the release function no URL is requested,
    // since it could not be freed.
    if (!byModel || !release) return std::nullopt;

    wchar_t* url = nullptr;
    int count = 0;
    // A module with the lookup by printer is not asked by model name as well: if the printer
    // information is missing, `count` stays 0 and there is no address.
    if (byPrinter) {
        if (const auto* printer = hub_->GetPrinterInfo2()) {
            count = byPrinter(linkKind, printer->pPrinterName, kOptions, &url);
        }
    } else if (const auto modelName = paths->GetIniString(DriverFileId::kModelName)) {
        count = byModel(linkKind, modelName->c_str(), kOptions, &url);
    }
    // A count without a URL is no address: answered as one, it would send the browser to an empty page.
    if (count <= 0 || !url) return std::nullopt;

    const ScopeExit freeUrl([&] { release(url); });
    // The text is copied into the result before `freeUrl` releases the module's buffer.
    return url;
}

bool CUIProcManagerCommon::IsLanguageFromSettings() const {
    return GetValue(fid::kCallerKind) == caller_kind::kCompanionWithLanguage;
}

// Fills the list of languages, then either adopts the caller's language or records the current one
// in the model.
void CUIProcManagerCommon::InitLanguage() {
    auto* model = Model();
    auto* module = model ? hub_->GetMLManager() : nullptr;
    if (!module) return;

    const bool automaticOffered = module->IsAutoLanguageAvailable();
    languages_.clear();
    if (const auto available = module->GetLanguageList()) {
        // The automatic entry leads the list, but only when there is a list: with 0x0409 and
        // 0x0411 available, the result is automatic, 0x0409, 0x0411.
        if (automaticOffered) languages_.push_back(KXVNX::kAutomaticLanguage);
        languages_.insert(languages_.end(), available->begin(), available->end());
    }

    const auto callersLanguage = static_cast<LANGID>(model->IntegerValue(fid::kLanguage).value_or(0));
    // A language id of 0 means that the caller named none, and the normal path below applies.
    if (IsLanguageFromSettings() && callersLanguage != 0) {
        if (hub_->GetDriverInfo2()) {
            module->ReinitializeWithLanguage(callersLanguage);
            auto* resource = hub_->GetUIResource();
            auto* paths = hub_->GetFilePathManager();
            // Must follow the reinitialization, so that the strings are loaded for the new
            // language.
            if (resource && paths) resource->LoadLanguageModule(*paths);
        }
        automaticLanguage_ = false;
        // Leaving here keeps the caller's value in fid::kLanguage, which the last line would
        // otherwise overwrite.
        return;
    }

    if (automaticOffered) {
        // No stored selection counts as automatic.
        automaticLanguage_ =
            module->GetSelectedLanguage().value_or(KXVNX::kAutomaticLanguage) == KXVNX::kAutomaticLanguage;
    }
    if (const auto current = module->GetCurrentLanguage()) model->SetIntegerValue(fid::kLanguage, *current);
}

}  // namespace UIProc
