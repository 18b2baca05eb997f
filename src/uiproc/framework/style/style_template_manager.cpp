#include "uiproc/framework/style/style_template_manager.h"

#include <algorithm>
#include <optional>

#include "uicore/files/ust_info.h"
#include "uicore/nodes/node.h"

namespace UIRes {

namespace {

/// The section's entries, or nothing when the template has no such section.
template <typename View>
std::optional<std::vector<View>> ReadSection(const UICore::CUSTInfo& loader,
                                             bool (UICore::CUSTInfo::*section)(UICore::NodeList&) const) {
    UICore::NodeList nodes;
    if (!(loader.*section)(nodes)) return std::nullopt;
    std::vector<View> views;
    views.reserve(nodes.size());
    for (auto& node : nodes) views.emplace_back(StyleNode(std::move(node)));
    return views;
}

template <typename View, typename Test>
const View* FindFirst(const std::vector<View>& views, Test test) {
    const auto found = std::ranges::find_if(views, test);
    return found == views.end() ? nullptr : &*found;
}

}  // namespace

bool CUIStyleTemplateManager::Load(HANDLE printer, IFilePath& paths, const UICore::CUICore& model, wchar_t regionCode) {
    names_.emplace(model, regionCode);
    UICore::CUSTInfo loader;
    if (!loader.Initialize(printer, &paths)) return false;
    // A template without one of its four sections is refused whole; a section may be empty.
    auto documentSheets = ReadSection<CUSTPropertySheetInfo>(loader, &UICore::CUSTInfo::GetDocumentPropertySheets);
    auto deviceSheets = ReadSection<CUSTPropertySheetInfo>(loader, &UICore::CUSTInfo::GetDevicePropertySheets);
    auto dialogs = ReadSection<CUSTDialogInfo>(loader, &UICore::CUSTInfo::GetDialogs);
    auto messages = ReadSection<CUSTMessageInfo>(loader, &UICore::CUSTInfo::GetMessages);
    if (!documentSheets || !deviceSheets || !dialogs || !messages) return false;
    documentSheets_ = std::move(*documentSheets);
    deviceSheets_ = std::move(*deviceSheets);
    dialogs_ = std::move(*dialogs);
    messages_ = std::move(*messages);
    return true;
}

const CUSTPropertySheetInfo* CUIStyleTemplateManager::FindPropertySheetInfo(uint16_t did) const {
    const auto matches = [did](const CUSTPropertySheetInfo& page) {
        const auto id = page.GetDid();
        return id && static_cast<uint16_t>(*id) == did;
    };
    const CUSTPropertySheetInfo* page = FindFirst(documentSheets_, matches);
    return page ? page : FindFirst(deviceSheets_, matches);
}

const CUSTDialogInfo* CUIStyleTemplateManager::FindDialogInfo(uint32_t did, uint32_t fid) const {
    return FindFirst(dialogs_, [=](const CUSTDialogInfo& dialog) {
        return dialog.GetDid() == did && (fid == 0 || dialog.GetFid().value_or(fid) == fid);
    });
}

const CUSTMessageInfo* CUIStyleTemplateManager::FindMessageInfo(uint32_t mid) const {
    return FindFirst(messages_, [mid](const CUSTMessageInfo& message) { return message.GetMid() == mid; });
}

const CUSTMessageInfo* CUIStyleTemplateManager::FindMessageItem(uint32_t mid, uint32_t iid) const {
    const CUSTMessageInfo* message = FindMessageInfo(mid);
    if (!message) return nullptr;
    return FindFirst(message->GetItems(), [iid](const CUSTMessageInfo& item) { return item.GetMsgCtrlIid() == iid; });
}

std::optional<std::wstring> CUIStyleTemplateManager::GetFunctionName(uint32_t fid) const {
    return names_ ? names_->GetFunctionName(fid) : std::nullopt;
}

std::optional<std::wstring> CUIStyleTemplateManager::GetElementName(uint32_t fid, uint32_t eid) const {
    return names_ ? names_->GetElementName(fid, eid) : std::nullopt;
}

std::optional<uint32_t> CUIStyleTemplateManager::GetFunctionNameId(uint32_t fid) const {
    return names_ ? names_->GetFunctionNameId(fid) : std::nullopt;
}

std::optional<uint32_t> CUIStyleTemplateManager::GetElementNameId(uint32_t fid, uint32_t eid) const {
    return names_ ? names_->GetElementNameId(fid, eid) : std::nullopt;
}

std::optional<uint32_t> CUIStyleTemplateManager::GetElementSubNameId(uint32_t fid, uint32_t subEid) const {
    return names_ ? names_->GetElementSubNameId(fid, subEid) : std::nullopt;
}

}  // namespace UIRes
