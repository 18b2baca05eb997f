#pragma once

#include <windows.h>

#include <optional>

#include "platform/com.h"
#include "platform/files/io/user_config_file.h"
#include "platform/locator/file_path.h"
#include "uicore/files/load_mode.h"
#include "uicore/files/model_handler.h"

namespace UICore {

class CModelInfoBinHandler;

/// The newest copy of a printer's model configuration, with the user's and the administrator's elements beside it.
/// The queries are those of `IModelInfoHandler`. A model in XML form throws for a function id that is no number.
class CModelInfo {
public:
    CModelInfo();
    ~CModelInfo();

    /// Each user keeps a user configuration of their own. One that is missing starts as the single configuration that
    /// an earlier version kept for everyone in the data folder, so that nobody loses what they saved there. False
    /// when there was nothing to start from.
    static bool StartUserConfiguration(const IFilePath& locator);

    /// Chooses among the printer-data copy, the cache and the XML files by their stamps. `mode` holds `load_mode`
    /// bits. `printer` and `userFile` may be null; the printer and the locator must outlive this object.
    bool Load(HANDLE printer, const IFilePath* locator, const FileUtil::CUCFileManager* userFile, uint32_t mode);

    /// The model's functions, then those that only the user or the administrator configuration has.
    bool BuildFunctions(FunctionMap& functions, const FunctionContext& context) const;
    /// Appends the elements that the model defines.
    bool GetElementNodes(Fid fid, ElementList& elements) const;
    /// Appends the function's elements from the user configuration, then from the administrator's.
    void GetUserElementNodes(Fid fid, ElementList& elements) const;
    std::unique_ptr<CCoreItemInfo> GetElementNode(Fid fid, Eid eid) const;
    bool GetProhibitRules(RuleList& rules) const;
    bool GetPriorityFids(std::vector<Fid>& fids) const;
    std::unique_ptr<CCoreBaseInfo> GetModelInfoNode() const;

    /// Whether the user's (or the administrator's) configuration holds elements of the function.
    bool HasStoredUserElements(Fid fid, bool administrator) const;
    /// Changes the configuration in memory; on failure it is as before.
    bool StoreUserElements(Fid fid, const ElementList& elements, bool administrator);
    /// Refuses to replace a file that could not be read; a corrupt one is first copied aside.
    bool SaveUserConfiguration();
    bool SaveAdminConfiguration();

private:
    enum class UserFileState { kReplaceable, kUnreadable, kCorrupt };

    void LoadUserConfigurations();
    void DeleteVirtualizedUserFile() const;

    std::optional<ComScope> com_;  // outlives the handlers' documents
    std::unique_ptr<IModelInfoHandler> model_;
    std::unique_ptr<CModelInfoBinHandler> user_;
    std::unique_ptr<CModelInfoBinHandler> admin_;
    UserFileState userFileState_ = UserFileState::kReplaceable;
    const IFilePath* locator_ = nullptr;
    HANDLE printer_ = nullptr;
};

}  // namespace UICore
