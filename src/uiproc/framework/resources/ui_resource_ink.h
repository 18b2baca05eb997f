// The UI resources of the sheets and dialogs.
#pragma once

#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "uiproc/framework/resources/resource_modules.h"

namespace UIRes {

class CUIStyleTemplateManager;

class CUIResourceCommon : public CResourceModules {
public:
    /// Loads all three modules. The locator, and the model behind the loaded style template, are borrowed.
    bool Initialize(const CUIStyleTemplateManager& styles, IFilePath& paths);

protected:
    using CResourceModules::CResourceModules;
};

/// Replaces string ids by others.
class RemapTable {
public:
    /// Reads 16-bit (from, to) pairs up to the first one with a zero member, or to the end of the bytes.
    explicit RemapTable(ByteView bytes);
    /// The id itself when no pair names it.
    uint32_t Map(uint32_t id) const;

private:
    std::vector<std::pair<uint16_t, uint16_t>> pairs_;
};

class CUIResourceInk final : public CUIResourceCommon {
public:
    CUIResourceInk() : CUIResourceCommon(kInkjetLanguageStrings) {}

    /// Also takes over the new module's remap tables.
    bool LoadLanguageModule(IFilePath& paths) override;
    /// The name's string id goes through the first remap table, failing that through the second.
    std::optional<std::wstring> GetDisplayElementName(uint32_t fid, uint32_t eid) override;

private:
    /// The resource's bytes, valid while its module is loaded.
    std::optional<ByteView> LoadLockedResource(WORD name, WORD type);

    std::vector<RemapTable> remapTables_;  // both, or none
};

}  // namespace UIRes
