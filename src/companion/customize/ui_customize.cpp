/*
 * Answers a caller that reads and changes a printer's settings with ids and numbers of its own.
 * DRVUICustomizeFunc makes a wrapper for the one call and hands it the packed arguments; what must
 * last between calls lives in the UicfHandleRecord that the handle points at. Open must come
 * first, since it creates that record and leaves the hub in it, and Close ends both. In between, a
 * setting's id is looked up in kSettings, MapValue turns its values from the caller's numbers into
 * the model's elements or back, and AnswerInto writes the result under one size rule.
 */
#include "companion/customize/ui_customize.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "companion/fault_guard.h"
#include "companion/outside_settings.h"
#include "datamgr/conv_dev.h"
#include "platform/guard.h"
#include "uicore/ids.h"

namespace DevmodeAPI {
namespace {

using UICore::FunctionType;

constexpr ValueRow kTwoSidedRows[] = {{0, two_sided::kOff}, {1, two_sided::kManual}, {2, two_sided::kAutomatic}};
constexpr ValueRow kColorRows[] = {{0, output_color::kMonochrome}, {1, output_color::kColor}};
constexpr ValueRow kIdentityRows3[] = {{0, 0}, {1, 1}, {2, 2}};
constexpr ValueRow kIdentityRows2[] = {{0, 0}, {1, 1}};
constexpr ValueRow kBindingRows[] = {{0, binding::kLeft}, {1, binding::kTop}, {2, binding::kRight}};
/// The page order, by the pages per sheet: two, four, and one page.
constexpr ValueRow kPageOrderTwoRows[] = {
    {0, page_order::kLeftToRight}, {1, page_order::kRightToLeft}, {2, page_order::kTopToBottom}};
constexpr ValueRow kPageOrderFourRows[] = {{0, page_order::kRightThenDown},
                                           {1, page_order::kLeftThenDown},
                                           {2, page_order::kDownThenRight},
                                           {3, page_order::kDownThenLeft}};
constexpr ValueRow kPageOrderOneRows[] = {{0, page_order::kRightThenDown}};

constexpr uint32_t kVersionId = KXUICF_ID_VERSION;
constexpr uint32_t kPairsId = KXUICF_ID_MEDIA_AND_QUALITY;
constexpr uint32_t kPageOrderId = KXUICF_ID_PAGE_ORDER;

// FindSetting searches this table by the caller's id. An empty row list lets a number through
// unchanged, so a setting whose numbers differ from the model's needs rows here.
constexpr SettingRow kSettings[] = {
    {KXUICF_ID_COPIES, fid::kCopies, {}},
    {KXUICF_ID_TWO_SIDED, fid::kTwoSided, kTwoSidedRows},
    {KXUICF_ID_COLOR, fid::kOutputColor, kColorRows},
    {KXUICF_ID_PAGES_PER_SHEET, fid::kPagesPerSheet, kIdentityRows3},
    {KXUICF_ID_PAGE_ORDER, fid::kPageOrder, kPageOrderFourRows},  // the rows depend on the pages per sheet
    {KXUICF_ID_PAGE_BORDERS, fid::kPageBorders, kIdentityRows2},
    {KXUICF_ID_BINDING, fid::kBinding, kBindingRows},
    {KXUICF_ID_COLLATE, fid::kCollate, kIdentityRows2},
    {KXUICF_ID_REVERSE_ORDER, fid::kReverseOrder, kIdentityRows2},
    // The inkjet family's.
    {KXUICF_ID_CALLER_KIND, fid::kCallerKind, {}},
    {KXUICF_ID_JOB_COMBINING, fid::kJobCombining, kIdentityRows2},
};

/// Pages per sheet, as the page order's rows see it.
constexpr uint32_t kTwoPages = pages_per_sheet::kTwo;
constexpr uint32_t kFourPages = pages_per_sheet::kFour;

/// The size rule of the family.
int AnswerInto(void* buffer, DWORD* size, std::span<const BYTE> bytes) {
    const DWORD needed = static_cast<DWORD>(bytes.size());
    if (!buffer) {
        // Without a buffer the call is a size query: the needed size is stored and the result
        // tells whether the size passed in would have been enough. For 8 needed bytes, a passed 0
        // gives KXUICF_TOO_SMALL and a passed 8 gives KXUICF_OK, and both leave 8 in *size.
        const DWORD given = *size;
        *size = needed;
        return given < needed ? KXUICF_TOO_SMALL : KXUICF_OK;
    }
    if (*size < needed) return KXUICF_TOO_SMALL;
    std::memcpy(buffer, bytes.data(), needed);
    *size = needed;
    return KXUICF_OK;
}

template <class T>
int AnswerInto(void* buffer, DWORD* size, const std::vector<T>& values) {
    return AnswerInto(buffer, size, std::span(reinterpret_cast<const BYTE*>(values.data()), values.size() * sizeof(T)));
}

int ResultOf(HRESULT result) {
    return result == S_OK ? KXUICF_OK : KXUICF_FAILED;
}

}  // namespace

const SettingRow* FindSetting(uint32_t callerId) {
    if (callerId == KXUICF_ID_COLOR_TOO) callerId = KXUICF_ID_COLOR;
    const auto row = std::ranges::find(kSettings, callerId, &SettingRow::callerId);
    return row == std::end(kSettings) ? nullptr : &*row;
}

template <class Body>
int CUICFWrapperInk::WithHub(Body&& body) {
    return RunOnDemand(record_->printerName, KXUICF_UNKNOWN, body);
}

void CUICFWrapperInk::RefreshOutsideSettings() {
    if (!m_pDataManager || !Model()) return;
    RefreshMonitorSwitch(*m_pDataManager);
    RefreshDuplexInfo(*m_pDataManager);
}

// Searches one or two row tables in the direction asked for and returns the first match; a number
// without a row gives nullopt. The page order's tables reuse the same caller numbers, so their
// meaning hangs on the pages per sheet: 0 is kLeftToRight with two pages and kRightThenDown with
// four. The hub must be open, because the strict search reads that setting.
std::optional<uint32_t> CUICFWrapperInk::MapValue(const SettingRow& setting, uint32_t value, bool toCaller,
                                                  bool loose) const {
    std::vector<std::span<const ValueRow>> tables;
    if (setting.callerId == kPageOrderId) {
        if (loose) {
            // The two-page table comes first, so toward the model 0 to 2 give its elements and 3
            // reaches kDownThenLeft in the four-page table. The one-page table can be left out
            // because its row is in the four-page table too.
            tables = {kPageOrderTwoRows, kPageOrderFourRows};
        } else {
            const uint32_t pages = static_cast<uint32_t>(m_pDataManager->GetFunctionValue(fid::kPagesPerSheet));
            tables = {pages == kTwoPages    ? std::span<const ValueRow>(kPageOrderTwoRows)
                      : pages == kFourPages ? std::span<const ValueRow>(kPageOrderFourRows)
                                            : std::span<const ValueRow>(kPageOrderOneRows)};
        }
    } else if (setting.rows.empty()) {
        return value;
    } else {
        tables = {setting.rows};
    }
    for (const auto& table : tables) {
        for (const ValueRow& row : table) {
            if ((toCaller ? row.eid : row.caller) == value) return toCaller ? row.caller : row.eid;
        }
    }
    return std::nullopt;
}

// Finds the pairs by trying them on the live model: each allowed media type is set, then each
// resolution allowed beside it, and those that the model takes are noted. A pair's position in the
// list is the number by which the caller names it, so the order of the loops is part of the
// interface. An empty list counts as a failure, like a missing model or snapshot.
std::optional<std::vector<std::pair<uint32_t, uint32_t>>> CUICFWrapperInk::BuildPairList() {
    UICore::CUICoreDataValidater* model = Model();
    if (!model || SaveSnapshot() != S_OK) return std::nullopt;
    std::vector<uint32_t> priority;
    // The present order is kept because it is replaced for the trial and put back by hand
    // afterwards.
    GetFunctionIds(priority);
    SetPriorityOrder({fid::kMediaType, fid::kResolution});

    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    std::vector<uint32_t> media, resolutions;
    GetSelectableElements(fid::kMediaType, media, {.defaultView = true});
    GetSelectableElements(fid::kResolution, resolutions, {.defaultView = true});
    // Forced, so that a value that is already current is still set, with the recommendations that
    // setting it brings.
    const SetOptions force{.force = true};
    for (const uint32_t medium : media) {
        // The media type goes in first because the resolutions below are checked against the model
        // as it then stands.
        if (!IsValueAllowed(fid::kMediaType, static_cast<int32_t>(medium), false) ||
            SetFunctionValue(fid::kMediaType, static_cast<int32_t>(medium), force) != S_OK)
            continue;
        for (const uint32_t resolution : resolutions) {
            if (IsValueAllowed(fid::kResolution, static_cast<int32_t>(resolution), false) &&
                SetFunctionValue(fid::kResolution, static_cast<int32_t>(resolution), force) == S_OK)
                pairs.emplace_back(medium, resolution);
        }
    }
    SetPriorityOrder(std::move(priority));
    RestoreSnapshot();
    if (pairs.empty()) return std::nullopt;
    return pairs;
}

int CUICFWrapperInk::Open(const UicfCall& call) {
    const auto* name = reinterpret_cast<const wchar_t*>(call.p3);
    if (!name || !call.p4 || !call.p5 || !call.p6 || *call.p6 != sizeof(void*)) return KXUICF_FAILED;
    // p4 is the name's size in bytes and a wide character takes 2, so 40 allows up to 20
    // characters; the copy ends sooner at a terminator, and the name need not have one.
    std::wstring copy(name, wcsnlen(name, call.p4 / 2));
    // If no DEVMODE of the right size is passed, this stays empty and OpenStartingFrom turns
    // KXUICF_FROM_CALLER down, since 0 bytes are not the size it needs.
    std::vector<BYTE> callerDevmode;
    // Only a DEVMODE of the driver's size can be taken, so no more is read.
    if (call.p2 == KXUICF_FROM_CALLER && call.p7 && call.p8 &&
        *call.p8 == ConvDev::CConvDevInk::GetCurrentDevmodeSize()) {
        callerDevmode.resize(*call.p8);
        std::memcpy(callerDevmode.data(), call.p7, callerDevmode.size());
    }

    // A handle buffer that cannot be written faults here, before anything is made that the fault would leak.
    auto* target = static_cast<volatile BYTE*>(call.p5);
    for (size_t i = 0; i < sizeof(void*); ++i) target[i] = target[i];

    // The braces zero the record: a null hub makes the first open create one, and Close can delete
    // the null pointers without harm.
    auto* record = new (std::nothrow) UicfHandleRecord{};
    auto* nameCopy = new (std::nothrow) wchar_t[copy.size() + 1];
    if (!record || !nameCopy) {
        delete record;
        delete[] nameCopy;
        return KXUICF_FAILED;
    }
    std::wmemcpy(nameCopy, copy.c_str(), copy.size() + 1);
    record->printerName = nameCopy;
    // Set before OpenRecord, which stores the new hub in this record through StoredDataManager.
    record_ = record;

    const HRESULT result = GuardedHResult([&] { return OpenRecord(call.p2, std::move(callerDevmode)); });
    if (result != S_OK) {
        Close();
        return KXUICF_FAILED;
    }
    std::memcpy(call.p5, &record, sizeof record);  // NOLINT(bugprone-sizeof-expression): the handle is the pointer
    return KXUICF_OK;
}

HRESULT CUICFWrapperInk::OpenRecord(uint32_t source, std::vector<BYTE> callerDevmode) {
    UicfHandleRecord* record = record_;
    uint32_t size = 0;
    HRESULT result = E_INVALIDARG;
    switch (source) {
        case KXUICF_FROM_CALLER:
            result = OpenStartingFrom(record->printerName, std::nullopt, callerDevmode, size);
            break;
        case KXUICF_FROM_DEFAULT:
            result = OpenStartingFrom(record->printerName, DevmodeSource::kDefault, {}, size);
            break;
        case KXUICF_FROM_PRINTER:
            result = OpenStartingFrom(record->printerName, DevmodeSource::kPrinter, {}, size);
            break;
        default: break;
    }
    // GetDevModeForCaller takes its size from here and refuses a size of 0.
    record->devmodeSize = result == S_OK ? size : 0;
    return result;
}

// The order matters: the name is needed to pick up the hub, and CloseOnDemand sets the record's
// hub to null, so the name and the record can go only afterwards. If the record holds no hub, one
// may be opened here just to be closed again.
int CUICFWrapperInk::Close() {
    OpenOnDemand(record_->printerName);
    // A hub found in the record does not count as opened here, so without `true` it would be kept.
    CloseOnDemand(true);
    delete[] record_->devmodeCopy;
    delete[] record_->printerName;
    delete record_;
    record_ = nullptr;
    return KXUICF_OK;
}

int CUICFWrapperInk::SetDevModeFromCaller(const UicfCall& call) {
    const auto* devmode = reinterpret_cast<const DEVMODEW*>(call.p3);
    if (!devmode || !call.p4) return KXUICF_FAILED;
    return WithHub([&] {
        uint32_t needed = 0;
        // SetDevMode would also take a shorter DEVMODE; here the size must match exactly, and the
        // empty buffer asks for nothing but that size.
        if (GetDevMode({}, DevmodeSource::kModel, &needed) != S_OK || call.p4 != needed) return KXUICF_FAILED;
        const HRESULT result = SetDevMode(devmode, call.p4);
        RefreshOutsideSettings();
        return ResultOf(result);
    });
}

int CUICFWrapperInk::GetDevModeForCaller(const UicfCall& call) {
    if (!call.p6) return KXUICF_FAILED;
    return WithHub([&] {
        std::vector<BYTE> devmode(record_->devmodeSize);
        if (devmode.empty()) return KXUICF_FAILED;
        // The DEVMODE is built only if it will fit. Otherwise the zeroed vector just carries its
        // size into AnswerInto, which then copies nothing.
        if (call.p5 && *call.p6 >= devmode.size()) {
            RefreshOutsideSettings();
            uint32_t size = 0;
            if (GetDevMode(devmode, DevmodeSource::kModel, &size) != S_OK) return KXUICF_FAILED;
        }
        return AnswerInto(call.p5, call.p6, std::span<const BYTE>(devmode));
    });
}

int CUICFWrapperInk::GetValueList(const UicfCall& call, bool defaultView) {
    if (!call.p6) return KXUICF_FAILED;
    return WithHub([&] {
        if (!defaultView) RefreshOutsideSettings();
        std::vector<uint32_t> values;
        if (call.p2 == kPairsId) {
            if (defaultView) {
                const auto pairs = BuildPairList();
                if (!pairs) return KXUICF_FAILED;
                values = {0, static_cast<uint32_t>(pairs->size())};
            } else {
                // Each pair that can be chosen from the current settings, which stay as they were.
                const auto pairs = BuildPairList();
                // BuildPairList saves and deletes a snapshot of the same number, so this one can
                // be taken only after it has returned. The trial below changes the model, and
                // RestoreSnapshot undoes that.
                if (!pairs || SaveSnapshot() != S_OK) return KXUICF_FAILED;
                for (uint32_t index = 0; index < pairs->size(); ++index) {
                    const auto [medium, resolution] = (*pairs)[index];
                    if (IsValueAllowed(fid::kMediaType, static_cast<int32_t>(medium), false) &&
                        SetFunctionValue(fid::kMediaType, static_cast<int32_t>(medium), {}) == S_OK &&
                        IsValueAllowed(fid::kResolution, static_cast<int32_t>(resolution), false) &&
                        SetFunctionValue(fid::kResolution, static_cast<int32_t>(resolution), {}) == S_OK)
                        values.push_back(index);
                }
                RestoreSnapshot();
            }
            return AnswerInto(call.p5, call.p6, values);
        }
        const SettingRow* setting = FindSetting(call.p2);
        if (!setting) return KXUICF_UNKNOWN;
        if (IsFunctionType(setting->fid, FunctionType::kInteger)) {
            UICore::Range<int32_t> range;
            if (GetIntegerRange(setting->fid, range, defaultView) != S_OK) return KXUICF_UNKNOWN;
            values = {static_cast<uint32_t>(range.min), static_cast<uint32_t>(range.max)};
        } else {
            std::vector<uint32_t> eids;
            if (GetSelectableElements(setting->fid, eids, {.defaultView = defaultView}) != S_OK) return KXUICF_FAILED;
            for (const uint32_t eid : eids) values.push_back(MapValue(*setting, eid, true, defaultView).value_or(eid));
        }
        // std::unique drops equal neighbours only, so the sort must come first. Equal numbers can
        // occur: in the default view kLeftToRight and kRightThenDown both become the caller's 0.
        std::ranges::sort(values);
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return AnswerInto(call.p5, call.p6, values);
    });
}

int CUICFWrapperInk::GetValue(const UicfCall& call) {
    if (!call.p6) return KXUICF_FAILED;
    return WithHub([&] {
        RefreshOutsideSettings();
        if (call.p2 == kVersionId) return AnswerInto(call.p5, call.p6, std::vector<uint32_t>{KXUICF_VERSION});
        if (call.p2 == kPairsId) return KXUICF_FAILED;
        const SettingRow* setting = FindSetting(call.p2);
        if (!setting) return KXUICF_UNKNOWN;
        int32_t current = 0;
        if (GetFunctionValue(setting->fid, &current, false) != S_OK) return KXUICF_FAILED;
        const auto mapped = MapValue(*setting, static_cast<uint32_t>(current), true, false);
        if (!mapped) return KXUICF_FAILED;
        return AnswerInto(call.p5, call.p6, std::vector<uint32_t>{*mapped});
    });
}

// p3 carries the number itself, not a pointer, and p4 must be the size of a DWORD. The checks tell
// two refusals apart: KXUICF_FAILED for a number that is not offered or has no meaning at the
// present page count, and KXUICF_NOT_NOW for one that the present settings rule out. Binding 0
// with two-sided printing off is such a case, if the model offers it.
int CUICFWrapperInk::SetValue(const UicfCall& call) {
    if (call.p4 != sizeof(DWORD)) return KXUICF_FAILED;
    const auto value = static_cast<uint32_t>(call.p3);
    return WithHub([&] {
        RefreshOutsideSettings();
        if (call.p2 == kPairsId) {
            const auto pairs = BuildPairList();
            if (!pairs || value >= pairs->size()) return KXUICF_FAILED;
            const auto [medium, resolution] = (*pairs)[value];
            const HRESULT first = SetFunctionValue(fid::kMediaType, static_cast<int32_t>(medium), {});
            if (first != S_OK) return KXUICF_FAILED;
            return ResultOf(SetFunctionValue(fid::kResolution, static_cast<int32_t>(resolution), {}));
        }
        const SettingRow* setting = FindSetting(call.p2);
        if (!setting) return KXUICF_UNKNOWN;
        // The loose mapping and the default view answer whether the number exists at all; the
        // strict ones below answer for the present settings. An integer setting has the same
        // limits in both checks, so a number out of range fails here and does not reach
        // KXUICF_NOT_NOW.
        const auto offered = MapValue(*setting, value, false, true);
        if (!offered || !IsValueAllowed(setting->fid, static_cast<int32_t>(*offered), true)) return KXUICF_FAILED;
        const auto eid = MapValue(*setting, value, false, false);
        if (!eid) return KXUICF_FAILED;
        if (!IsValueAllowed(setting->fid, static_cast<int32_t>(*eid), false)) return KXUICF_NOT_NOW;
        int32_t current = 0;
        if (GetFunctionValue(setting->fid, &current, false) == S_OK && current == static_cast<int32_t>(*eid))
            return KXUICF_OK;
        return ResultOf(SetFunctionValue(setting->fid, static_cast<int32_t>(*eid), {.force = true}));
    });
}

int CUICFWrapperInk::GetValueName(const UicfCall& call) {
    if (call.p4 != sizeof(DWORD) || !call.p6) return KXUICF_FAILED;
    const auto value = static_cast<uint32_t>(call.p3);
    return WithHub([&] {
        std::wstring text;
        if (call.p2 == kPairsId) {
            const auto pairs = BuildPairList();
            if (!pairs || value >= pairs->size()) return KXUICF_FAILED;
            std::wstring medium, resolution;
            if (GetElementName(fid::kMediaType, (*pairs)[value].first, medium) != S_OK ||
                GetElementName(fid::kResolution, (*pairs)[value].second, resolution) != S_OK)
                return KXUICF_FAILED;
            text = medium + L"," + resolution;
        } else {
            const SettingRow* setting = FindSetting(call.p2);
            if (!setting) return KXUICF_UNKNOWN;
            if (IsFunctionType(setting->fid, FunctionType::kInteger)) return KXUICF_UNKNOWN;
            const auto eid = MapValue(*setting, value, false, false);
            if (!eid || GetElementName(setting->fid, *eid, text) != S_OK) return KXUICF_FAILED;
        }
        const auto* characters = reinterpret_cast<const BYTE*>(text.c_str());
        // The size is in bytes and counts the terminator: a name of 5 characters takes 12.
        return AnswerInto(call.p5, call.p6, std::span(characters, 2 * text.size() + 2));
    });
}

}  // namespace DevmodeAPI

int WINAPI DRVUICustomizeFunc(KXUICF_HANDLE handle, DWORD number, DWORD p2, ULONG_PTR p3, DWORD p4, void* p5, DWORD* p6,
                              DEVMODEW* p7, DWORD* p8) {
    using DevmodeAPI::CUICFWrapperInk;
    // KXUICF_CLOSE is the highest number let through; the switch below handles it as its default.
    if (number > KXUICF_CLOSE) return KXUICF_UNKNOWN;
    return FaultGuarded(KXUICF_FAILED, [&] {
        auto* record = reinterpret_cast<DevmodeAPI::UicfHandleRecord*>(handle);
        if (number != KXUICF_OPEN && !record) return KXUICF_FAILED;
        // The wrapper lives for this call and is deleted when the lambda returns; the record that
        // it points at outlives it unless Close has run.
        std::unique_ptr<CUICFWrapperInk> wrapper(new (std::nothrow)
                                                     CUICFWrapperInk(number == KXUICF_OPEN ? nullptr : record));
        if (!wrapper) return KXUICF_FAILED;
        const DevmodeAPI::UicfCall call{p2, p3, p4, p5, p6, p7, p8};
        switch (number) {
            case KXUICF_OPEN: return wrapper->Open(call);
            case KXUICF_SET_DEVMODE: return wrapper->SetDevModeFromCaller(call);
            case KXUICF_GET_DEVMODE: return wrapper->GetDevModeForCaller(call);
            case KXUICF_GET_CHOICES: return wrapper->GetValueList(call, false);
            case KXUICF_GET_ALL_CHOICES: return wrapper->GetValueList(call, true);
            case KXUICF_GET_VALUE: return wrapper->GetValue(call);
            case KXUICF_SET_VALUE: return wrapper->SetValue(call);
            case KXUICF_GET_VALUE_NAME: return wrapper->GetValueName(call);
            default: return wrapper->Close();
        }
    });
}
