#include "uiproc/framework/resources/ui_resource_ink.h"

#include <algorithm>

#include "uiproc/framework/style/style_template_manager.h"

namespace UIRes {

bool CUIResourceCommon::Initialize(const CUIStyleTemplateManager& styles, IFilePath& paths) {
    return styles.Names() && Open(*styles.Names(), paths) && EnsureCommonModule() && EnsurePTModule();
}

RemapTable::RemapTable(ByteView bytes) {
    ByteReader reader(bytes);
    for (;;) {
        const uint16_t from = reader.Read<uint16_t>().value_or(0);
        const uint16_t to = reader.Read<uint16_t>().value_or(0);
        if (from == 0 || to == 0) break;
        pairs_.emplace_back(from, to);
    }
}

uint32_t RemapTable::Map(uint32_t id) const {
    const auto found = std::ranges::find_if(pairs_, [id](const auto& pair) { return pair.first == id; });
    return found == pairs_.end() ? id : found->second;
}

bool CUIResourceInk::LoadLanguageModule(IFilePath& paths) {
    if (!CUIResourceCommon::LoadLanguageModule(paths)) return false;
    remapTables_.clear();
    const auto first = LoadLockedResource(IDR_FIRST_REMAP_TABLE, resource_type::kFirstRemapTable);
    const auto second = LoadLockedResource(IDR_SECOND_REMAP_TABLE, resource_type::kSecondRemapTable);
    if (first && second) remapTables_ = {RemapTable(*first), RemapTable(*second)};
    return true;
}

std::optional<std::wstring> CUIResourceInk::GetDisplayElementName(uint32_t fid, uint32_t eid) {
    if (!Names()) return std::nullopt;
    if (auto text = Names()->GetElementName(fid, eid)) return text;
    const auto id = Names()->GetElementNameId(fid, eid);
    if (!id) return std::nullopt;
    for (const RemapTable& table : remapTables_) {
        if (auto text = LoadResString(table.Map(*id))) return text;
    }
    return std::nullopt;
}

std::optional<ByteView> CUIResourceInk::LoadLockedResource(WORD name, WORD type) {
    const HRSRC resource = FindRes(MAKEINTRESOURCEW(name), MAKEINTRESOURCEW(type), 0);
    const HGLOBAL memory = LoadRes(resource, MAKEINTRESOURCEW(type));
    const void* data = memory ? LockResource(memory) : nullptr;
    if (!data) return std::nullopt;
    return ByteView(static_cast<const uint8_t*>(data), SizeofRes(resource, MAKEINTRESOURCEW(type)));
}

}  // namespace UIRes
