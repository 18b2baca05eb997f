// A customisation tool's editing session: the settings model of a driver or printer, which runs the model's rules on
// every change, and the two documents that receive the changes. Every operation answers a KX_CFGX result code.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "companion/cfgx/document_pair.h"
#include "datamgr/data_manager.h"
#include "datamgr/property/property_data.h"
#include "platform/handles.h"

namespace CFGXAPI {

/// The snapshot that keeps the model as it was before a change of its defaults.
inline constexpr uint32_t kDefaultSnapshot = 9999;

/// What a session or a temporary printer hub is opened for. At most one of a printer name and a handle.
struct OpenRequest {
    const wchar_t* printerName = nullptr;
    HANDLE printer = nullptr;
    std::wstring iniPath;
    std::wstring secondPath;
    uint32_t pathMode = 1;
};

/// A data hub and the printer that was opened for it by name, which outlives the hub.
struct OpenedHub {
    UniquePrinter printer;
    std::unique_ptr<DataMgr::CDataManagerInk> hub;

    OpenedHub() = default;
    OpenedHub(OpenedHub&&) = default;
    OpenedHub& operator=(OpenedHub&&) = default;
    ~OpenedHub() { hub.reset(); }
};

/// 0 and the hub, or the opening's failure.
int OpenHub(const OpenRequest& request, OpenedHub& opened);

/// Whether the path names an existing folder.
bool IsDirectory(const std::wstring& path);

/// A caller's state: 1 available, 2 disabled, 3 hidden.
std::optional<ItemState> FromCallerState(int state);
int ToCallerState(ItemState state);

class CConfigCustomAPICommon {
public:
    explicit CConfigCustomAPICommon(OpenedHub hub);
    CConfigCustomAPICommon(const CConfigCustomAPICommon&) = delete;
    CConfigCustomAPICommon& operator=(const CConfigCustomAPICommon&) = delete;
    /// Deletes the documents and the session folder, then the hub and the printer that it opened.
    virtual ~CConfigCustomAPICommon();

    virtual bool IsInkFamily() const { return false; }
    const std::wstring& GetSecondPath() const { return secondPath_; }
    const std::wstring& GetIniPath() const { return iniPath_; }

    /// False for a handle that is no session, or one without documents or hub.
    bool IsUsable() const;
    int Init(const OpenRequest& request);

    // Defaults.
    int SetDefault(int fid, LONG_PTR value, int type, int length, bool forced, bool applyRecommendations);
    int SetDefaultByDevmode(DataMgr::CDataManagerInk& printerHub, const DEVMODEW* devmode);
    int GetDefaultDevmode(DataMgr::CDataManagerInk& printerHub, DEVMODEW* buffer, DWORD* size);

    // States; the getters answer the caller's state.
    int GetControlState(int dialog, int control);
    int SetControlStateOnly(int dialog, int control, int state);
    int SetFunctionStateOfControls(int dialog, int control, int state);
    int GetFunctionStatus(int fid, int selector);
    int SetFunctionStatus(int fid, int selector, int state);

    // Versions.
    int GetVersionString(LPWSTR buffer, int length);
    int SetVersionString(LPCWSTR text);
    int GetCustomVersion(DWORD* version);
    int SetCustomVersion(DWORD version);
    int SetCustomVersionAuto(HANDLE printer);

    // Attributes, elements, names, the printer's fixed values.
    int GetAttribute(int fid, int selector, int attribute, int* value);
    int SetAttribute(int fid, int selector, int attribute, int value);
    int AddCustomElement(int fid, int eid, int baseEid);
    int SetName(int fid, int selector, LPCWSTR text, DWORD language);
    int GetLogPrinterData(int entry, int* value);
    int SetLogPrinterData(int entry, int value);

    // Rules.
    int AddProhibit(std::span<const SDeltaProhibitTest> tests, DWORD messageId);
    int DeleteProhibit(std::span<const SDeltaProhibitTest> tests);
    int AddRecommend(int fid, int eid, std::span<const Recommendation> entries,
                     std::span<const SDeltaProhibitTest> condition);
    int DeleteRecommend(int fid, int eid);

    // Files.
    int Save(const wchar_t* folder);
    int UpdateREGData(DataMgr::CDataManagerInk& printerHub, int mode, const void* data, int count);
    int MergeDeltaCfgXFile(const wchar_t* path);
    /// The same for a delta document already read, such as one read through the handle that was judged.
    int MergeDelta(ByteView document);

protected:
    UICore::CUICoreDataValidater* Model() { return hub_.hub->GetUICore(); }
    /// 0, or -2000 without a model, or -2 for a setting (up to 500, or any id with `anyId`) that the model lacks.
    int CheckFunction(int fid, bool anyId = false);
    /// Writes every changed setting's current value into the model configuration as its default.
    void WriteBackDefaults();
    /// Answers 0 after running the write-back for a change that was made.
    int Changed(bool done);

private:
    int SetFunctionStateOfDialog(int dialog, int control, ItemState state, std::set<int>& visited);
    /// The model files' names, as the INI data file gives them.
    std::pair<std::wstring, std::wstring> ModelFileNames();
    /// Writes both documents into the session folder; their paths, or nothing.
    std::optional<std::pair<std::wstring, std::wstring>> WriteTemporaries();
    void DeleteTemporaries();
    int ApplyDeviceSettings(DataMgr::CDataManagerInk& printerHub, std::span<const std::pair<Fid, int32_t>> pairs,
                            const std::function<void(ConvDev::PropertyData&)>& amend = {});
    int ApplyDeviceRecord(DataMgr::CDataManagerInk& printerHub, int mode, const void* record);
    /// The session as a delta edits it.
    class DeltaEditor;

    static constexpr uint32_t kSignature = 0x58474643;  // "CFGX"
    uint32_t signature_ = kSignature;
    OpenedHub hub_;
    std::unique_ptr<CCfgXUstXDataHandler> documents_;
    std::wstring folder_;
    std::wstring iniPath_;
    std::wstring secondPath_;
    std::set<Fid> changed_;
    bool allChanged_ = false;
};

class CConfigCustomAPIInk final : public CConfigCustomAPICommon {
public:
    using CConfigCustomAPICommon::CConfigCustomAPICommon;
    bool IsInkFamily() const override { return true; }
};

/// Copies every setting's current value from one model into another, in priority order, passing over a value that
/// `to` refuses; false when it reports an error.
bool CopyModelValues(UICore::CUICore& from, UICore::CUICore& to);

}  // namespace CFGXAPI
