/*
 * Opens a hub for a printer and works on its settings model: loads and writes DEVMODEs, reads,
 * checks and sets values, and fetches names, messages and paths. OpenOnDemand comes first, because
 * the other methods reach the model, converter and resources through the m_pDataManager that it
 * sets, and CloseOnDemand gives the hub back. A setter runs the checks that GetSelectableElements
 * and the range methods provide before it touches the model. For a setting, S_FALSE marks one that
 * is absent or of another type, E_INVALIDARG a refused value, and E_FAIL a missing model.
 */
#include "companion/devmode_api.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "commuutil/setup/temp_path.h"
#include "datamgr/conv_dev.h"
#include "datamgr/log_printer.h"
#include "platform/language/language_manager.h"
#include "platform/spooler/csr_connection.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace DevmodeAPI {
namespace {

using UICore::Attr;
using UICore::FunctionType;

// SaveSnapshot and RestoreSnapshot share this one number, so a save must be followed by its
// restore before the next save.
constexpr uint32_t kCompanionSnapshot = 1111;
/// A connection's UNC name that is this long or longer is not used for the device name.
constexpr size_t kUncNameLimit = 1024;
/// The longest message text, after its element's name is put in.
constexpr size_t kMessageCapacity = 780;

}  // namespace

int MapHResultToKxdi2Result(HRESULT result) {
    switch (result) {
        case S_OK: return 0;
        case S_FALSE: return 1;
        case E_INVALIDARG: return -2;
        case E_OUTOFMEMORY: return -3;
        case E_HANDLE: return -4;
        default: return -1;
    }
}

// Takes the hub that StoredDataManager already holds, or opens the printer and makes one.
// m_bOpenedHere records which of the two happened, so that CloseOnDemand(false) closes a hub made
// by this call and leaves one that was found.
HRESULT CDevmodeAPI::OpenOnDemand(const wchar_t* printerName) {
    m_bOpenedHere = false;
    if (!printerName) return E_INVALIDARG;
    DataMgr::CDataManagerInk** stored = StoredDataManager();
    if (stored && *stored) {
        m_pDataManager = *stored;
        return S_OK;
    }
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(printerName), &printer, nullptr) || !printer) return E_FAIL;
    DataMgr::CDataManagerInk* hub = CreateDataManager();
    if (!hub) {
        ClosePrinter(printer);
        return E_OUTOFMEMORY;
    }
    m_bOpenedHere = true;
    hub->Initialize({.printer = printer});
    // The hub cannot fail to initialise, but it is of no use without a model and a converter.
    if (!hub->GetUICore() || !hub->GetUICore()->IsLoaded() || !hub->GetConvDev()) {
        // The hub goes before the printer handle that it was given, as in CloseOnDemand.
        delete hub;
        ClosePrinter(printer);
        m_bOpenedHere = false;
        return E_FAIL;
    }
    m_pDataManager = hub;
    if (stored) *stored = hub;
    return S_OK;
}

void CDevmodeAPI::CloseOnDemand(bool always) {
    if (!always && !m_bOpenedHere) return;
    if (!m_pDataManager) return;
    // The handle is read out first because it cannot be asked for once the hub is gone.
    HANDLE printer = m_pDataManager->GetPrinterHandle();
    delete m_pDataManager;
    m_pDataManager = nullptr;
    if (printer) ClosePrinter(printer);
    // Without this, the next OpenOnDemand would take the deleted hub for an open one.
    if (DataMgr::CDataManagerInk** stored = StoredDataManager()) *stored = nullptr;
    m_bOpenedHere = false;
}

// Opens the hub and loads a first DEVMODE into its model: one built from `source`, or the `given`
// bytes if there is no source. `size` comes back as the driver's DEVMODE size, and `given` must
// have exactly that length. After a failure the hub may still be open, and closing it is up to the
// caller.
HRESULT CDevmodeAPI::OpenStartingFrom(const wchar_t* printerName, std::optional<DevmodeSource> source,
                                      std::span<const BYTE> given, uint32_t& size) {
    size = 0;
    HRESULT result = OpenOnDemand(printerName);
    if (result == S_OK) result = GetDevMode({}, DevmodeSource::kModel, &size);
    if (result == S_OK && size == 0) result = E_FAIL;
    if (result != S_OK) return result;
    std::vector<BYTE> devmode(size);
    if (source) {
        result = GetDevMode(devmode, *source, &size);
    } else if (given.size() == size) {
        std::ranges::copy(given, devmode.begin());
    } else {
        result = E_INVALIDARG;
    }
    if (result != S_OK) return result;
    return SetDevMode(reinterpret_cast<const DEVMODEW*>(devmode.data()), devmode.size());
}

// Loads a DEVMODE into the model. Its own dmSize and dmDriverExtra decide how much is read: 220
// and 1000 make 1220 bytes, which `size` must cover, and what follows them is ignored.
HRESULT CDevmodeAPI::SetDevMode(const DEVMODEW* devmode, size_t size) {
    ConvDev::CConvDevInk* converter = m_pDataManager ? m_pDataManager->GetConvDev() : nullptr;
    if (!converter) return E_FAIL;
    // dmFields comes right after dmDriverExtra, so the 72 bytes before it are what it takes to
    // read both sizes.
    if (!devmode || size < offsetof(DEVMODEW, dmFields)) return E_INVALIDARG;
    const size_t full = size_t{devmode->dmSize} + devmode->dmDriverExtra;
    if (full > size) return E_INVALIDARG;  // the DEVMODE claims more than the caller gave
    const ByteView bytes = ViewOf(devmode, full);
    if (converter->DevmodeToModel(bytes)) return S_OK;
    return converter->ConvertDevmode(bytes) ? S_OK : E_FAIL;
}

// An empty buffer makes this a size query, and `source` then plays no part. A larger buffer than
// needed is fine; the bytes past the DEVMODE are not touched.
HRESULT CDevmodeAPI::GetDevMode(std::span<BYTE> buffer, DevmodeSource source, uint32_t* size) {
    ConvDev::CConvDevInk* converter = m_pDataManager ? m_pDataManager->GetConvDev() : nullptr;
    if (!converter) return E_FAIL;
    const uint32_t needed = ConvDev::CConvDevInk::GetCurrentDevmodeSize();
    if (size) *size = needed;
    if (buffer.empty()) return S_OK;
    if (buffer.size() < needed) return E_INVALIDARG;
    std::optional<ConvDev::DriverDevmode> devmode;
    switch (source) {
        case DevmodeSource::kModel: devmode = converter->ModelToDevmode(); break;
        case DevmodeSource::kDefault: devmode = converter->BuildDevmode(ConvDev::ValueSource::kDefault); break;
        case DevmodeSource::kPrinter: devmode = converter->BuildDevmode(ConvDev::ValueSource::kCurrent); break;
        default: return E_INVALIDARG;
    }
    if (!devmode) return E_FAIL;
    FillDeviceName(devmode->pub);
    std::memcpy(buffer.data(), &*devmode, needed);
    return S_OK;
}

// Prefers the connection's UNC name to the name in the printer info. Without printer info the name
// that the converter left stays in place. The field holds 32 characters, so a longer name does not
// fit whole.
void CDevmodeAPI::FillDeviceName(DEVMODEW& devmode) {
    const PRINTER_INFO_2W* info = m_pDataManager->GetPrinterInfo2();
    if (!info || !info->pPrinterName) return;
    std::wstring name = info->pPrinterName;
    if (auto unc = GetCsrPrinterUncName(m_pDataManager->GetPrinterHandle(), name); unc && unc->size() < kUncNameLimit)
        name = std::move(*unc);
    SafeCopyString(std::span(devmode.dmDeviceName), name);
}

// A setting that the model lacks has no type, so it fails each of these questions; that is why the
// callers answer S_FALSE for an absent setting and for one of another type alike.
bool CDevmodeAPI::IsFunctionType(uint32_t fid, FunctionType type) const {
    const UICore::CUICoreDataValidater* model = Model();
    return model && model->HasFunction(fid) && model->GetFunctionType(fid) == type;
}

HRESULT CDevmodeAPI::GetFunctionValue(uint32_t fid, int32_t* value, bool useDefault) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!value) return E_INVALIDARG;
    // The language is read before the type check, because the language manager and not the model
    // has the first say on it.
    if (fid == fid::kLanguage) return GetLanguage(value, useDefault);
    const UICore::ReadOptions options{.useDefault = useDefault};
    if (IsFunctionType(fid, FunctionType::kList)) {
        const auto eid = model->GetCurrentElement(fid, options);
        if (!eid) return eid.Code();
        *value = static_cast<int32_t>(*eid);
        return S_OK;
    }
    if (IsFunctionType(fid, FunctionType::kInteger)) {
        const auto number = model->GetIntegerValue(fid, options);
        if (!number) return number.Code();
        *value = *number;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CDevmodeAPI::GetRealValue(uint32_t fid, double* value, bool useDefault) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!value) return E_INVALIDARG;
    if (!IsFunctionType(fid, FunctionType::kReal)) return S_FALSE;
    const auto number = model->GetRealValue(fid, {.useDefault = useDefault});
    if (!number) return number.Code();
    *value = *number;
    return S_OK;
}

HRESULT CDevmodeAPI::GetStringValue(uint32_t fid, std::wstring& text, bool useDefault) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kString)) return S_FALSE;
    auto value = model->GetStringValue(fid, {.useDefault = useDefault});
    if (!value) return value.Code();
    text = std::move(*value);
    return S_OK;
}

// Checks the type, swaps in the default if asked, checks the value, skips a value that is already
// set, and then writes. The value is checked before the comparison, so a current value that is no
// longer allowed gives E_INVALIDARG, not S_OK.
HRESULT CDevmodeAPI::SetFunctionValue(uint32_t fid, int32_t value, const SetOptions& options) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    const bool list = IsFunctionType(fid, FunctionType::kList);
    if (!list && !IsFunctionType(fid, FunctionType::kInteger)) return S_FALSE;
    if (options.useDefault) {
        const HRESULT read = GetFunctionValue(fid, &value, true);
        if (read != S_OK) return read;
    }
    if (!IsValueAllowed(fid, value, options.anyOffered)) return E_INVALIDARG;
    // An unforced call for the current value ends here, so it brings no recommendations and does
    // not reach the stored preview value below.
    if (!options.force) {
        int32_t current = 0;
        if (GetFunctionValue(fid, &current, false) == S_OK && current == value) return S_OK;
    }
    HRESULT result;
    if (fid == fid::kLanguage) {
        result = SetLanguage(value, options.useDefault);
    } else if (list) {
        // As the sheets do: the element brings what it recommends. A forced element is taken without the checks,
        // which would move it off again.
        result = model->SetCurrentElement(fid, static_cast<uint32_t>(value),
                                          {.applyRecommendations = true, .checkAndPropagate = !options.anyOffered});
    } else {
        result = model->SetIntegerValue(fid, value);
    }
    // S_FALSE already means an absent setting or another type to the callers, so the refusal gets
    // a code of its own.
    if (result == S_FALSE) return E_INVALIDARG;  // refused by the model's rules
    if (result != S_OK) return result;
    // These two settings also set kPrintPreviewOff to 0 in the queue's stored values; a missing
    // printer info or store does not fail the call, since the model is already changed.
    if (fid == fid::kJobCombining || fid == fid::kPrintPreview) {
        const PRINTER_INFO_2W* info = m_pDataManager->GetPrinterInfo2();
        TRVS::CTRVSController* store = m_pDataManager->GetTRVSController();
        if (info && store) store->SetPrinterDwordValue(QueueKey(*info), stored_value::kPrintPreviewOff, 0);
    }
    return S_OK;
}

HRESULT CDevmodeAPI::SetRealValue(uint32_t fid, double value, const SetOptions& options) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kReal)) return S_FALSE;
    if (options.useDefault) {
        const HRESULT read = GetRealValue(fid, &value, true);
        if (read != S_OK) return read;
    }
    if (!IsRealValueAllowed(fid, value)) return E_INVALIDARG;
    if (!options.force) {
        double current = 0;
        // The doubles are compared exactly, so a value that differs in the last bit is written
        // again.
        if (GetRealValue(fid, &current, false) == S_OK && current == value) return S_OK;
    }
    const HRESULT result = model->SetRealValue(fid, value);
    return result == S_FALSE ? E_INVALIDARG : result;
}

HRESULT CDevmodeAPI::SetStringValue(uint32_t fid, std::wstring_view text, const SetOptions& options) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kString)) return S_FALSE;
    std::wstring value(text);
    if (options.useDefault) {
        const HRESULT read = GetStringValue(fid, value, true);
        if (read != S_OK) return read;
    }
    if (!IsStringAllowed(fid, value)) return E_INVALIDARG;
    if (!options.force) {
        std::wstring current;
        if (GetStringValue(fid, current, false) == S_OK && current == value) return S_OK;
    }
    const HRESULT result = model->SetStringValue(fid, value);
    return result == S_FALSE ? E_INVALIDARG : result;
}

// For the custom paper width and length, the current input bin's limits replace the model's,
// unless the default is asked for. Both limits must be there: a bin with a minimum and no maximum
// falls back to the model's range.
HRESULT CDevmodeAPI::GetIntegerRange(uint32_t fid, UICore::Range<int32_t>& range, bool useDefault) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kInteger)) return S_FALSE;
    if (!useDefault && (fid == fid::kCustomWidthMm || fid == fid::kCustomLengthMm)) {
        // The current input bin limits the custom size.
        const uint32_t bin = static_cast<uint32_t>(m_pDataManager->GetFunctionValue(fid::kInputBin));
        const bool width = fid == fid::kCustomWidthMm;
        const auto min = GetElementIntAttribute(fid::kInputBin, bin, width ? Attr::kMinSizew : Attr::kMinSizeh);
        const auto max = GetElementIntAttribute(fid::kInputBin, bin, width ? Attr::kMaxSizew : Attr::kMaxSizeh);
        if (min && max) {
            range = {*min, *max};
            return S_OK;
        }
    }
    const auto limits = model->GetIntegerRange(fid);
    if (!limits) return limits.Code();
    range = *limits;
    return S_OK;
}

HRESULT CDevmodeAPI::GetRealRange(uint32_t fid, UICore::Range<double>& range) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kReal)) return S_FALSE;
    const auto limits = model->GetRealRange(fid);
    if (!limits) return limits.Code();
    range = *limits;
    return S_OK;
}

HRESULT CDevmodeAPI::GetStringMaxLength(uint32_t fid, int32_t& length) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kString)) return S_FALSE;
    const auto maximum = model->GetStringMaxLength(fid);
    if (!maximum) return maximum.Code();
    length = *maximum;
    return S_OK;
}

// Lists a list setting's elements in the model's order after a chain of filters. The default view
// leaves out the element status, the lock and the layout rules, and so shows what the model offers
// whatever the present settings are. `eids` is emptied only once the elements have been read; an
// early failure leaves it as it was.
HRESULT CDevmodeAPI::GetSelectableElements(uint32_t fid, std::vector<uint32_t>& eids,
                                           const ElementListOptions& options) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!IsFunctionType(fid, FunctionType::kList)) return S_FALSE;
    const auto keys = model->EnumElements(fid);
    if (!keys) return E_FAIL;
    const bool locked = !options.defaultView && model->GetFunctionStatus(fid) == UICore::FunctionStatus::kLocked;
    const auto current = model->GetCurrentElement(fid);

    const auto valueOf = [&](uint32_t other) { return static_cast<uint32_t>(m_pDataManager->GetFunctionValue(other)); };
    // The rules between layout settings that the model leaves to its callers.
    const auto ruledOut = [&](uint32_t eid) {
        const bool matches = model->IsPaperShapeMatchingOrientation();
        const bool twoSided = valueOf(fid::kTwoSided) != two_sided::kOff;
        // kRightThenDown is tested first because it serves both one page and four; the tests after
        // it go by the numeric order of the constants. With two pages and a paper shape that
        // matches the orientation, kLeftToRight and kRightToLeft stay and kTopToBottom goes;
        // without the match it is the other way round.
        if (fid == fid::kPageOrder) {
            const uint32_t pages = valueOf(fid::kPagesPerSheet);
            if (eid == page_order::kRightThenDown)
                return pages != pages_per_sheet::kOne && pages != pages_per_sheet::kFour;
            if (eid <= page_order::kDownThenLeft) return pages != pages_per_sheet::kFour;
            if (eid <= page_order::kRightToLeft) return pages != pages_per_sheet::kTwo || !matches;
            if (eid == page_order::kTopToBottom) return pages != pages_per_sheet::kTwo || matches;
            return true;
        }
        // Binding needs two-sided printing. With a booklet the paper shape decides: if it matches
        // the orientation, the elements up to kRight stay, otherwise those above it up to kTop.
        if (fid == fid::kBinding) {
            if (eid > binding::kTop || !twoSided) return true;
            if (valueOf(fid::kBooklet) != toggle::kOn) return false;
            return matches != (eid <= binding::kRight);
        }
        // Two-sided printing forces collation: kOn alone stays.
        if (fid == fid::kCollate) return eid > toggle::kOn || (twoSided && eid != toggle::kOn);
        if (fid == fid::kReverseOrder) {
            // Reverse order is free to choose with one-sided printing and no folded card;
            // otherwise kOff alone is left.
            const bool free = !twoSided && valueOf(fid::kFoldedCard) != toggle::kOn;
            return eid > toggle::kOn || (!free && eid != toggle::kOff);
        }
        return false;
    };

    eids.clear();
    for (const auto& key : *keys) {
        const uint32_t eid = key.GetEid();
        if (!options.defaultView) {
            const auto status = model->GetElementStatus(key);
            if (status != UICore::ElementStatus::kSelectable &&
                !(options.hidden && status == UICore::ElementStatus::kHidden))
                continue;
        }
        if (fid == fid::kPaperSize && options.legacyPaperRules &&
            (model->IsUserDefinedElement(key) || model->EvaluateElementLogical(key)))
            continue;
        if (fid == fid::kPreset && options.pictureOnly &&
            model->GetNodeIntAttribute(key, Attr::kPicPreset).value_or(0) == 0)
            continue;
        // A locked setting offers nothing but its current element.
        if (locked && current != eid) continue;
        if (!options.defaultView && ruledOut(eid)) continue;
        eids.push_back(eid);
    }
    return S_OK;
}

// An integer is tested against its current limits, both ends included, and `anyOffered` and
// `hidden` do not matter to it. A list value is looked up in a list built anew on each call, since
// the present settings shape it. A negative value is compared as unsigned, so -1 is looked up as
// 0xFFFFFFFF. A setting that is absent or of another type allows nothing.
bool CDevmodeAPI::IsValueAllowed(uint32_t fid, int32_t value, bool anyOffered, bool hidden) {
    if (IsFunctionType(fid, FunctionType::kInteger)) {
        UICore::Range<int32_t> range;
        return GetIntegerRange(fid, range, false) == S_OK && range.min <= value && value <= range.max;
    }
    std::vector<uint32_t> eids;
    if (GetSelectableElements(fid, eids, {.defaultView = anyOffered, .hidden = hidden}) != S_OK) return false;
    return std::ranges::find(eids, static_cast<uint32_t>(value)) != eids.end();
}

bool CDevmodeAPI::IsRealValueAllowed(uint32_t fid, double value) {
    UICore::Range<double> range;
    // NaN fails both comparisons and is therefore refused.
    return GetRealRange(fid, range) == S_OK && range.min <= value && value <= range.max;
}

bool CDevmodeAPI::IsStringAllowed(uint32_t fid, std::wstring_view text) {
    int32_t maximum = 0;
    // The comparison keeps one place free, so a maximum of 32 allows 31 characters. A maximum of 0
    // or below allows nothing, not even an empty text.
    return GetStringMaxLength(fid, maximum) == S_OK && text.size() < static_cast<size_t>(std::max(maximum, 0));
}

std::optional<int32_t> CDevmodeAPI::GetElementIntAttribute(uint32_t fid, uint32_t eid, Attr attribute) const {
    const UICore::CUICoreDataValidater* model = Model();
    if (!model) return std::nullopt;
    return model->GetNodeAttribute(UICore::MakeElementKey(fid, eid), attribute).AsOptional();
}

std::optional<double> CDevmodeAPI::GetElementRealAttribute(uint32_t fid, uint32_t eid, Attr attribute) const {
    const UICore::CUICoreDataValidater* model = Model();
    if (!model) return std::nullopt;
    return model->GetNodeRealAttribute(UICore::MakeElementKey(fid, eid), attribute).AsOptional();
}

std::optional<int32_t> CDevmodeAPI::GetFunctionIntAttribute(uint32_t fid, Attr attribute) const {
    const UICore::CUICoreDataValidater* model = Model();
    if (!model) return std::nullopt;
    return model->GetNodeAttribute(UICore::MakeFunctionKey(fid), attribute).AsOptional();
}

std::optional<double> CDevmodeAPI::GetFunctionRealAttribute(uint32_t fid, Attr attribute) const {
    const UICore::CUICoreDataValidater* model = Model();
    if (!model) return std::nullopt;
    return model->GetNodeRealAttribute(UICore::MakeFunctionKey(fid), attribute).AsOptional();
}

std::optional<UICore::AttrKind> CDevmodeAPI::GetAttributeKind(uint32_t attribute) {
    if (attribute > 0xFFFF) return std::nullopt;
    const UICore::AttributeKeyword* keyword = UICore::AttributeKeywordName(static_cast<Attr>(attribute));
    if (!keyword) return std::nullopt;
    return keyword->kind;
}

bool CDevmodeAPI::IsElementLogicalTrue(uint32_t fid, uint32_t eid) const {
    const UICore::CUICoreDataValidater* model = Model();
    return model && model->EvaluateElementLogical(UICore::MakeElementKey(fid, eid));
}

bool CDevmodeAPI::IsUserDefinedElement(uint32_t fid, uint32_t eid) const {
    const UICore::CUICoreDataValidater* model = Model();
    return model && model->IsUserDefinedElement(UICore::MakeElementKey(fid, eid));
}

HRESULT CDevmodeAPI::LoadResourceString(uint32_t id, std::wstring& text) {
    UIRes::CUIResourceInk* resources = m_pDataManager ? m_pDataManager->GetUIResource() : nullptr;
    if (!resources) return E_FAIL;
    auto loaded = resources->LoadResString(id);
    if (!loaded) return S_FALSE;
    text = std::move(*loaded);
    return S_OK;
}

HRESULT CDevmodeAPI::GetElementName(uint32_t fid, uint32_t eid, std::wstring& text) {
    if (!IsFunctionType(fid, FunctionType::kList)) return S_FALSE;
    UIRes::CUIResourceInk* resources = m_pDataManager->GetUIResource();
    if (!resources) return E_FAIL;
    auto name = resources->GetElementName(fid, eid);
    if (!name) name = resources->GetDisplayElementName(fid, eid);
    if (!name) return S_FALSE;
    text = std::move(*name);
    return S_OK;
}

HRESULT CDevmodeAPI::GetFunctionName(uint32_t fid, std::wstring& text) {
    UIRes::CUIResourceInk* resources = m_pDataManager ? m_pDataManager->GetUIResource() : nullptr;
    if (!resources) return E_FAIL;
    auto name = resources->GetFunctionName(fid);
    if (!name) return S_FALSE;
    text = std::move(*name);
    return S_OK;
}

// Follows the element's kMid to a message, picks the variant for the present settings, and returns
// its text, with the element's name put in if the message asks for it. S_FALSE covers the ways of
// having no message: no kMid or -1, no style templates, a message kept from companions, or a text
// or name that cannot be loaded.
HRESULT CDevmodeAPI::GetElementMessage(uint32_t fid, uint32_t eid, std::wstring& text) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    const auto mid = GetElementIntAttribute(fid, eid, Attr::kMid);
    if (!mid || *mid == -1) return S_FALSE;
    std::optional<uint32_t> itemId;
    // The variant hangs on another setting: kMsgctrlFid names it, and the kMsgctrlIid of its
    // current element is the item to look for. If a link of this chain is missing, itemId stays
    // empty and the plain message is used.
    if (const auto controller = GetElementIntAttribute(fid, eid, Attr::kMsgctrlFid)) {
        const uint32_t controllerFid = static_cast<uint32_t>(*controller);
        if (const auto current = model->GetCurrentElement(controllerFid)) {
            if (const auto iid = GetElementIntAttribute(controllerFid, *current, Attr::kMsgctrlIid))
                itemId = static_cast<uint32_t>(*iid);
        }
    }
    UIRes::CUIStyleTemplateManager* styles = m_pDataManager->GetUSTManager();
    if (!styles) return S_FALSE;
    const UIRes::CUSTMessageInfo* message =
        itemId ? styles->FindMessageItem(static_cast<uint32_t>(*mid), *itemId) : nullptr;
    if (!message) message = styles->FindMessageInfo(static_cast<uint32_t>(*mid));
    if (!message || message->HasFlag(UIRes::message_flag::kNotForCompanions)) return S_FALSE;
    const auto textId = message->GetTextId();
    if (!textId) return S_FALSE;
    std::wstring format;
    if (LoadResourceString(*textId, format) != S_OK) return S_FALSE;
    if (!message->HasFlag(UIRes::message_flag::kNamesValue)) {
        text = std::move(format);
        return S_OK;
    }
    std::wstring name;
    if (GetElementName(fid, eid, name) != S_OK) return S_FALSE;
    // The format's one text argument is the element's name.
    std::wstring filled = UIProc::FillPlaceholder(format, name);
    // One place is kept for a terminator, so 800 characters are cut to 779; a message that does
    // not name the value has been returned above, uncut.
    if (filled.size() >= kMessageCapacity) filled.resize(kMessageCapacity - 1);
    text = std::move(filled);
    return S_OK;
}

HRESULT CDevmodeAPI::GetDriverFilePath(DriverFileId id, std::wstring& path) {
    FileUtil::CFilePathManagerInk* paths = m_pDataManager ? m_pDataManager->GetFilePathManager() : nullptr;
    if (!paths) return E_FAIL;
    auto found = paths->GetFilePath(id);
    // A path of kPathCapacity characters would leave no room for a terminator, so it is refused,
    // not cut.
    if (!found || found->size() >= kPathCapacity) return E_FAIL;
    path = std::move(*found);
    return S_OK;
}

HRESULT CDevmodeAPI::GetTempFolder(std::wstring& folder) {
    TRVS::CTRVSController* store = m_pDataManager ? m_pDataManager->GetTRVSController() : nullptr;
    const DRIVER_INFO_2W* driver = m_pDataManager ? m_pDataManager->GetDriverInfo2() : nullptr;
    if (!store || !driver || !driver->pName) return E_FAIL;
    wchar_t user[257];
    DWORD length = static_cast<DWORD>(std::size(user));
    if (!GetUserNameW(user, &length)) return E_FAIL;
    const PrinterKey key{kPrinterKeyBase, driver->pName, user};
    // Every user may write the store, this user's value included: only the folder that would be noted for this user
    // is handed on, so that nobody else can choose where this user's programs put their files.
    const auto own = CommuUtil::ChooseTempFolder(m_pDataManager->GetPrinterHandle());
    auto noted = store->QueryPrinterStringValue(key, L"TempFilePath", kPathCapacity);
    // A missing or different folder is resolved anew and read back; if the store still does not
    // hold this user's folder, the call fails rather than return either one.
    if (noted != own) {
        CommuUtil::CRegTempPath::ResolveTempFolderByDataManager(m_pDataManager->GetPrinterHandle(), *m_pDataManager);
        noted = store->QueryPrinterStringValue(key, L"TempFilePath", kPathCapacity);
    }
    if (!noted || noted != own) return E_FAIL;
    folder = std::move(*noted);
    return S_OK;
}

HRESULT CDevmodeAPI::GetFunction82Attribute28(int32_t* value) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    constexpr uint32_t kFirstElement = 1;
    const auto status = model->GetElementStatus(fid::kColorManagement, kFirstElement);
    // Without the setting, or with its first element hidden or missing, the answer is S_FALSE; an
    // element that lacks the attribute gives E_FAIL.
    if (!model->HasFunction(fid::kColorManagement) || status == UICore::ElementStatus::kHidden ||
        status == UICore::ElementStatus::kMissing)
        return S_FALSE;
    const auto attribute = GetElementIntAttribute(fid::kColorManagement, kFirstElement, Attr::kVersion);
    if (!attribute) return E_FAIL;
    *value = *attribute;
    return S_OK;
}

HRESULT CDevmodeAPI::GetFunctionIds(std::vector<uint32_t>& ids) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    // The ids come in priority order, so the list can later be handed to SetPriorityOrder to bring
    // the same order back, as BuildPairList does.
    ids = model->GetFunctionIds(UICore::FunctionOrder::kByPriority);
    return S_OK;
}

HRESULT CDevmodeAPI::SetPriorityOrder(std::vector<uint32_t> ids) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    return model->SetPriorityOrder(std::move(ids));
}

// The current language is the language manager's, if it has one, and the model's element is the
// fallback. The default comes from the model alone.
HRESULT CDevmodeAPI::GetLanguage(int32_t* language, bool useDefault) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!useDefault) {
        if (KXVNX::CKXMLManager* languages = m_pDataManager->GetMLManager()) {
            if (const auto current = languages->GetCurrentLanguage()) {
                *language = *current;
                return S_OK;
            }
        }
    }
    const auto eid = model->GetCurrentElement(fid::kLanguage, {.useDefault = useDefault});
    if (!eid) return eid.Code();
    *language = static_cast<int32_t>(*eid);
    return S_OK;
}

// Switches the language manager first, then the model, then the loaded texts. Language 0 and a
// default skip the manager, and a default also leaves the texts as they are.
HRESULT CDevmodeAPI::SetLanguage(int32_t language, bool useDefault) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    if (!useDefault && language != 0) {
        KXVNX::CKXMLManager* languages = m_pDataManager->GetMLManager();
        if (!languages) return E_FAIL;
        if (const HRESULT result = languages->ReinitializeWithLanguage(static_cast<LANGID>(language)); FAILED(result))
            return result;
        // The manager may settle on another language than the one asked for, so the model is given
        // what it reports.
        if (const auto current = languages->GetCurrentLanguage()) language = *current;
    }
    const HRESULT result = model->SetCurrentElement(fid::kLanguage, static_cast<uint32_t>(language));
    if (result != S_OK || useDefault) return result;
    return ReloadUIResources() == S_OK ? S_OK : E_FAIL;
}

HRESULT CDevmodeAPI::SaveSnapshot() {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    return model->SaveSnapshot(kCompanionSnapshot) ? S_OK : E_FAIL;
}

HRESULT CDevmodeAPI::RestoreSnapshot() {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return E_FAIL;
    const bool restored = model->RestoreSnapshot(kCompanionSnapshot);
    // Deleted even if the restore failed, so that the number is free for the next save.
    const bool deleted = model->DeleteSnapshot(kCompanionSnapshot);
    return restored && deleted ? S_OK : E_FAIL;
}

HRESULT CDevmodeAPI::ReloadUIResources() {
    UIRes::CUIResourceInk* resources = m_pDataManager->GetUIResource();
    FileUtil::CFilePathManagerInk* paths = m_pDataManager->GetFilePathManager();
    return resources && paths && resources->LoadLanguageModule(*paths) ? S_OK : E_FAIL;
}

}  // namespace DevmodeAPI
