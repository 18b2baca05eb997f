// What the companion families share: a data hub for the caller's printer, whole DEVMODEs, and the reads and changes
// of single settings with the rules that the companion programs rely on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "datamgr/data_manager.h"
#include "uicore/keywords.h"

namespace DevmodeAPI {

/// Which DEVMODE `GetDevMode` writes.
enum class DevmodeSource : uint32_t {
    kModel = 0,    ///< the current settings
    kDefault = 1,  ///< the install-time default when there is one, else the model's defaults
    kPrinter = 2,  ///< the one that the converter holds for the printer
};

/// Which elements of a list function count.
struct ElementListOptions {
    bool defaultView = false;       ///< every element that the model offers, whatever its state or the lock
    bool legacyPaperRules = false;  ///< no user-defined papers, none that "logical" rules out
    bool hidden = false;            ///< hidden elements count too
    bool pictureOnly = false;       ///< only presets that have a picture
};

struct SetOptions {
    bool useDefault = false;  ///< the function's default replaces the value given
    bool force = false;       ///< set even when the value is the current one
    bool anyOffered = false;  ///< any element that the model offers, and no rules run
};

/// The common base of the per-call wrappers around a caller's handle. The hub belongs to the handle when the handle
/// carries one, and to this object otherwise. Results are HRESULTs: S_FALSE for a function of another type.
class CDevmodeAPI {
public:
    CDevmodeAPI() = default;
    CDevmodeAPI(const CDevmodeAPI&) = delete;
    CDevmodeAPI& operator=(const CDevmodeAPI&) = delete;
    virtual ~CDevmodeAPI() = default;

    /// Takes the handle's hub, or opens the printer and makes one that the handle then carries.
    HRESULT OpenOnDemand(const wchar_t* printerName);
    /// Releases the hub and closes its printer when this object opened them, or when `always`.
    void CloseOnDemand(bool always);
    /// Opens on demand and starts the settings from a DEVMODE: the converter's `source`, or else `given`, which must be
    /// of the converter's size. `size` receives that size.
    HRESULT OpenStartingFrom(const wchar_t* printerName, std::optional<DevmodeSource> source,
                             std::span<const BYTE> given, uint32_t& size);
    /// Runs `body` between `OpenOnDemand` and `CloseOnDemand`; `notOpened` when there is no hub.
    template <class Body>
    int RunOnDemand(const wchar_t* printerName, int notOpened, Body&& body) {
        if (OpenOnDemand(printerName) != S_OK) return notOpened;
        struct Closer {
            CDevmodeAPI& self;
            ~Closer() { self.CloseOnDemand(false); }
        } closer{*this};
        return body();
    }
    DataMgr::CDataManagerInk* Hub() const { return m_pDataManager; }
    UICore::CUICoreDataValidater* Model() const { return m_pDataManager ? m_pDataManager->GetUICore() : nullptr; }

    // Whole DEVMODEs.

    /// Reads dmSize + dmDriverExtra bytes, which must lie within `size`.
    virtual HRESULT SetDevMode(const DEVMODEW* devmode, size_t size);
    /// Writes the converter's DEVMODE size to `size`; with a buffer, which must be as large, the DEVMODE too.
    virtual HRESULT GetDevMode(std::span<BYTE> buffer, DevmodeSource source, uint32_t* size);

    // Values.

    bool IsFunctionType(uint32_t fid, UICore::FunctionType type) const;
    /// A list function's element or an integer function's value; the UI language for that setting.
    HRESULT GetFunctionValue(uint32_t fid, int32_t* value, bool useDefault);
    HRESULT GetRealValue(uint32_t fid, double* value, bool useDefault);
    HRESULT GetStringValue(uint32_t fid, std::wstring& text, bool useDefault);
    /// E_INVALIDARG for a value that is not allowed or that the model refuses.
    HRESULT SetFunctionValue(uint32_t fid, int32_t value, const SetOptions& options);
    HRESULT SetRealValue(uint32_t fid, double value, const SetOptions& options);
    HRESULT SetStringValue(uint32_t fid, std::wstring_view text, const SetOptions& options);

    // Ranges and choices.

    HRESULT GetIntegerRange(uint32_t fid, UICore::Range<int32_t>& range, bool useDefault);
    HRESULT GetRealRange(uint32_t fid, UICore::Range<double>& range);
    /// Counts the terminating zero.
    HRESULT GetStringMaxLength(uint32_t fid, int32_t& length);
    /// The eids of the elements that count, in list order.
    HRESULT GetSelectableElements(uint32_t fid, std::vector<uint32_t>& eids, const ElementListOptions& options);
    bool IsValueAllowed(uint32_t fid, int32_t value, bool anyOffered, bool hidden = false);
    bool IsRealValueAllowed(uint32_t fid, double value);
    bool IsStringAllowed(uint32_t fid, std::wstring_view text);

    // Attributes.

    std::optional<int32_t> GetElementIntAttribute(uint32_t fid, uint32_t eid, UICore::Attr attribute) const;
    std::optional<double> GetElementRealAttribute(uint32_t fid, uint32_t eid, UICore::Attr attribute) const;
    std::optional<int32_t> GetFunctionIntAttribute(uint32_t fid, UICore::Attr attribute) const;
    std::optional<double> GetFunctionRealAttribute(uint32_t fid, UICore::Attr attribute) const;
    /// Nothing for an id that no keyword has.
    static std::optional<UICore::AttrKind> GetAttributeKind(uint32_t attribute);
    bool IsElementLogicalTrue(uint32_t fid, uint32_t eid) const;
    bool IsUserDefinedElement(uint32_t fid, uint32_t eid) const;

    // Texts. S_FALSE when there is none.

    HRESULT LoadResourceString(uint32_t id, std::wstring& text);
    HRESULT GetElementName(uint32_t fid, uint32_t eid, std::wstring& text);
    HRESULT GetFunctionName(uint32_t fid, std::wstring& text);
    HRESULT GetElementMessage(uint32_t fid, uint32_t eid, std::wstring& text);
    HRESULT GetDriverFilePath(DriverFileId id, std::wstring& path);
    /// The current user's temporary folder as noted for this driver; noted first when it is not.
    HRESULT GetTempFolder(std::wstring& folder);

    // The printer's fixed capabilities.

    const DataMgr::CLogPrinterInk* LogPrinter() const {
        return m_pDataManager ? m_pDataManager->GetLogPrinter() : nullptr;
    }
    /// The integer attribute 28 of the colour-management function's first element; S_FALSE when it is not shown.
    HRESULT GetFunction82Attribute28(int32_t* value);

    // Order, language and the one snapshot.

    HRESULT GetFunctionIds(std::vector<uint32_t>& ids);
    HRESULT SetPriorityOrder(std::vector<uint32_t> ids);
    HRESULT GetLanguage(int32_t* language, bool useDefault);
    HRESULT SetLanguage(int32_t language, bool useDefault);
    HRESULT SaveSnapshot();
    HRESULT RestoreSnapshot();

    virtual bool UsesLegacyPaperRules() const { return false; }

protected:
    virtual DataMgr::CDataManagerInk* CreateDataManager() { return new (std::nothrow) DataMgr::CDataManagerInk; }
    /// Where the handle's record keeps its hub between calls; null for a family whose records keep none.
    virtual DataMgr::CDataManagerInk** StoredDataManager() = 0;

    /// The printer's name, or its connection's UNC name, in at most 31 characters.
    void FillDeviceName(DEVMODEW& devmode);
    HRESULT ReloadUIResources();

    DataMgr::CDataManagerInk* m_pDataManager = nullptr;
    bool m_bOpenedHere = false;
};

/// The companion families' answer for the outcome of a model operation.
int MapHResultToKxdi2Result(HRESULT result);

}  // namespace DevmodeAPI
