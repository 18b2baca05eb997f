// The style template and the resources that the hub lends to the user interface, and the messages made from them.
#include "datamgr/data_manager.h"
#include "uiproc/framework/resources/light_ui_resource.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace DataMgr {
namespace {

constexpr uint32_t kDriverNameCaption = 0xFFFFFFFF;
constexpr uint32_t kElementNameCaption = 0xFFFFFFFE;

UINT MessageBoxStyle(uint32_t buttonType, int32_t iconId) {
    constexpr std::pair<uint32_t, UINT> kButtons[] = {{0, MB_OK}, {1, MB_OKCANCEL}, {5, MB_YESNO}};
    constexpr std::pair<int32_t, UINT> kIcons[] = {{message_icon::kWarning, MB_ICONEXCLAMATION},
                                                   {message_icon::kInformation, MB_ICONASTERISK},
                                                   {message_icon::kQuestion, MB_ICONQUESTION},
                                                   {message_icon::kError, MB_ICONHAND}};
    UINT style = 0;
    for (const auto& [type, buttons] : kButtons) style |= type == buttonType ? buttons : 0;
    for (const auto& [id, icon] : kIcons) style |= id == iconId ? icon : 0;
    return style;
}

/// One line for each listed setting that the model has; nothing at all when a name is missing.
std::wstring ListSettings(const UIRes::ConditionList& entries, const UICore::CUICore& model,
                          UIRes::IUIResource& resources) {
    std::wstring lines;
    for (const UIRes::ConditionEntry& entry : entries) {
        if (!model.HasFunction(entry.fid)) continue;
        const auto name =
            entry.captionId != 0 ? resources.LoadResString(entry.captionId) : resources.GetFunctionName(entry.fid);
        const auto value =
            entry.textId != 0 ? resources.LoadResString(entry.textId) : resources.GetElementName(entry.fid, entry.eid);
        if (!name || !value) return {};
        lines += (lines.empty() ? L" " : L"\r\n ") + *name + L": " + *value;
    }
    return lines;
}

}  // namespace

UIRes::CUIStyleTemplateManager* CDataManagerInk::GetUSTManager() {
    return styleTemplate_.Get([&]() -> std::unique_ptr<UIRes::CUIStyleTemplateManager> {
        if (!GetUIInfo()) return nullptr;
        auto styles = std::make_unique<UIRes::CUIStyleTemplateManager>();
        const bool loaded = styles->Load(options_.printer, *GetFilePathManager(), *GetUICore(), GetRegionCode());
        return loaded ? std::move(styles) : nullptr;
    });
}

UIRes::CUIResourceInk* CDataManagerInk::GetUIResource() {
    return uiResource_.Get([&]() -> std::unique_ptr<UIRes::CUIResourceInk> {
        if (!GetUSTManager()) return nullptr;
        auto resources = std::make_unique<UIRes::CUIResourceInk>();
        return resources->Initialize(*GetUSTManager(), *GetFilePathManager()) ? std::move(resources) : nullptr;
    });
}

UIRes::CLightUIResourceInk* CDataManagerInk::GetLightUIResource() {
    return lightUiResource_.Get([&]() -> std::unique_ptr<UIRes::CLightUIResourceInk> {
        if (!GetUICore()) return nullptr;
        auto resources = std::make_unique<UIRes::CLightUIResourceInk>();
        return resources->Initialize(*GetUICore(), *GetFilePathManager(), GetRegionCode()) ? std::move(resources)
                                                                                           : nullptr;
    });
}

std::optional<MessageInfo> CDataManagerInk::BuildMessageInfo(uint32_t messageId, const MessageSubject& subject) {
    if (!GetPrinterInfo2() || !GetUIResource()) return std::nullopt;
    const UIRes::CUIStyleTemplateManager& styles = *GetUSTManager();
    UIRes::IUIResource& resources = *GetUIResource();

    const UIRes::CUSTMessageInfo* entry = subject.itemId ? styles.FindMessageItem(messageId, *subject.itemId) : nullptr;
    if (!entry) entry = styles.FindMessageInfo(messageId);
    if (!entry) return std::nullopt;
    const auto captionId = entry->GetCaptionId();
    const auto textId = entry->GetTextId();
    const auto buttonType = entry->GetButtonType();
    if (!captionId || !textId || !buttonType) return std::nullopt;

    MessageInfo message;
    message.messageId = messageId;
    if (*captionId == kDriverNameCaption) {
        message.caption = TextOrEmpty(printerInfo_->pDriverName);
    } else if (*captionId == kElementNameCaption) {
        message.caption = resources.GetElementName(subject.fid, subject.eid).value_or(L"");
    } else {
        message.caption = resources.LoadResString(*captionId).value_or(L"");
    }
    message.text = resources.LoadResString(*textId).value_or(L"") +
                   ListSettings(entry->GetAppendFunctionEntries(), *GetUICore(), resources);

    const int32_t iconId = entry->GetIconId().value_or(0);
    message.customDialog = entry->HasFlag(UIRes::message_flag::kCustomDialog);
    if (message.customDialog) {
        message.buttonType = *buttonType;
        message.iconId = iconId;
    } else {
        message.style = MessageBoxStyle(*buttonType, iconId);
    }
    message.offerDontShowAgain = entry->HasFlag(UIRes::message_flag::kOfferDontShowAgain);
    message.show = !CheckUSTItemConditions(entry->GetHideEntries());
    return message;
}

}  // namespace DataMgr
