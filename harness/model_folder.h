#pragma once

#include <string>
#include <string_view>

#include "harness/test_printer.h"
#include "platform/locator/file_path.h"

namespace harness {

/// A locator without a queue or an INI file: every driver file lies in one temporary folder.
class ModelFolder final : public IFilePath {
public:
    /// Writes the model file. `sections` is what stands inside its root: `<f>...</f><p>...</p><y>...</y>`.
    explicit ModelFolder(std::string_view sections);

    std::wstring PathOf(DriverFileId id) const { return folder_ / std::to_wstring(static_cast<int>(id)); }

    std::optional<std::wstring> GetFilePath(DriverFileId id, std::wstring_view) const override { return PathOf(id); }
    std::optional<std::wstring> GetIniString(DriverFileId, size_t) const override { return std::nullopt; }
    std::optional<std::wstring> GetCommonDataFolder() const override { return folder_.path(); }

private:
    std::optional<uint32_t> GetPathMode() const override { return 0; }

    TempFolder folder_;
};

}  // namespace harness
