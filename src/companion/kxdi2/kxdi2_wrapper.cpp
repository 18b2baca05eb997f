#include "companion/kxdi2/kxdi2_wrapper.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

#include "companion/outside_settings.h"
#include "datamgr/conv_dev.h"
#include "datamgr/log_printer.h"
#include "kxui/resource_ids.h"
#include "platform/guard.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/text.h"
#include "platform/units.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/ink_component.h"

namespace DevmodeAPI {
namespace {

using UICore::Attr;
using UICore::FunctionType;

constexpr DWORD kValueRecordSize = sizeof(KXDI2_VALUE);
constexpr DWORD kRecordHeadSize = offsetof(KXDI2_VALUE, value);
constexpr DWORD kScalarRangeSize = sizeof(KXDI2_RANGE);
constexpr DWORD kAttributeRecordSize = sizeof(KXDI2_ATTRIBUTE);
static_assert(kValueRecordSize == 24 && kRecordHeadSize == 16 && kScalarRangeSize == 32 && kAttributeRecordSize == 24);
static_assert(offsetof(KXDI2_RANGE, range) == 16 && offsetof(KXDI2_ATTRIBUTE, value) == 8);

constexpr uint32_t kLastPseudoAttribute = KXDI2_ATTR_USER_DEFINED;
constexpr uint32_t kFirstPseudoAttribute = KXDI2_ATTR_PAPER_SIZE;
/// The level of borderless expansion when the model has no such setting.
constexpr int32_t kDefaultExpansionLevel = 2;
/// The language-specific quality names, by the second id of a quality-name request.
constexpr uint32_t kQualityNames[] = {IDS_QUALITY_CUSTOM, IDS_QUALITY_1, IDS_QUALITY_2};

/// The settings that KXDI2_Close can put back, with where the record keeps them.
struct SavedSwitch {
    uint32_t fid;
    uint32_t bit;
    int32_t Kxdi2HandleRecord::*value;
    const wchar_t* storedName;
};
constexpr SavedSwitch kSavedSwitches[] = {
    {fid::kQuietMode, saved_switch::kQuietMode, &Kxdi2HandleRecord::savedQuietMode, stored_value::kSilentMode},
    {fid::kFastFeed, saved_switch::kFastFeed, &Kxdi2HandleRecord::savedFastFeed, stored_value::kFastFeedMode},
    {fid::kCheckPaperThickness, saved_switch::kCheckPaperThickness, &Kxdi2HandleRecord::savedCheckPaperThickness,
     stored_value::kCheckPaperThick},
    {fid::kCheckPaperWidth, saved_switch::kCheckPaperWidth, &Kxdi2HandleRecord::savedCheckPaperWidth,
     stored_value::kCheckPaperWidth},
};

/// The size rule of every answer: a question without a buffer, a buffer that is too small, or room.
int CheckRoom(bool haveBuffer, DWORD* size, DWORD needed) {
    const DWORD given = *size;
    if (!haveBuffer || given < needed) {
        *size = needed;
        return haveBuffer ? KXDI2_BUFFER_TOO_SMALL : KXDI2_SIZE_ANSWERED;
    }
    return KXDI2_OK;
}

bool IsKnownMode(uint32_t mode) {
    return mode == 0 || mode == 1 || mode == 1000 || mode == 1001 || mode == 2000 || mode == 2001;
}

}  // namespace

template <class Body>
int CKXDI2WrapperCommon::WithHub(Body&& body) {
    return RunOnDemand(record_->printerName, KXDI2_NOT_AVAILABLE, [&] {
        if (m_bOpenedHere && record_->devmodeCopy)
            SetDevMode(reinterpret_cast<const DEVMODEW*>(record_->devmodeCopy), record_->devmodeSize);
        return body();
    });
}

void CKXDI2WrapperCommon::RefreshOutsideSettings() {
    RefreshMonitorSwitch(nullptr);
    RefreshDuplexInfo();
}

int CKXDI2WrapperCommon::OpenW(const wchar_t* printerName, const wchar_t* secondName, uint32_t mode,
                               KXDI2_HANDLE* handle) {
    if (!printerName || !secondName || !handle) return KXDI2_BAD_ARGUMENT;
    *handle = nullptr;
    bool restore = false;
    if (mode == KXDI2_MODE_PRINTER_RESTORING || mode == KXDI2_MODE_DEFAULT_RESTORING) {
        mode -= 100;
        restore = true;
    }
    if (!IsKnownMode(mode)) return KXDI2_UNSUPPORTED;

    auto* record = new (std::nothrow) Kxdi2HandleRecord{};
    if (!record) return KXDI2_OUT_OF_MEMORY;
    SafeCopyString(std::span(record->printerName), printerName);
    SafeCopyString(std::span(record->secondName), secondName);
    record->mode = mode;
    record->mark = kKxdi2RecordMark;
    record_ = record;
    *handle = reinterpret_cast<KXDI2_HANDLE>(record);

    // Whatever goes wrong from here on, a failed open leaves no handle.
    const HRESULT result = GuardedHResult([&] { return OpenRecord(mode, restore); });
    if (result != S_OK) {
        CloseOnDemand(true);
        delete[] record->devmodeCopy;
        delete record;
        record_ = nullptr;
        *handle = nullptr;
    }
    return MapHResultToKxdi2Result(result);
}

HRESULT CKXDI2WrapperCommon::OpenRecord(uint32_t mode, bool restore) {
    Kxdi2HandleRecord* record = record_;
    uint32_t size = 0;
    const bool fromDefault = mode % 2 == 1;
    const HRESULT result = OpenStartingFrom(record->printerName,
                                            fromDefault ? DevmodeSource::kDefault : DevmodeSource::kPrinter, {}, size);
    record->devmodeSize = result == S_OK ? size : 0;
    record->restore = restore;

    if (result == S_OK && restore) {
        RefreshMonitorSwitch(nullptr);
        int32_t value = 0;
        if (GetFunctionValue(fid::kStatusMonitor, &value, false) == S_OK) {
            record->savedMonitor = value;
        } else {
            record->restore = 0;
        }
        for (const SavedSwitch& saved : kSavedSwitches) {
            if (GetFunctionValue(saved.fid, &value, false) != S_OK) continue;
            record->*saved.value = value;
            record->presence |= saved.bit;
        }
    }

    return result;
}

int CKXDI2WrapperCommon::Close() {
    if (OpenOnDemand(record_->printerName) == S_OK) {
        if (record_->restore) {
            bool on = false;
            RefreshMonitorSwitch(&on);
            if (SetFunctionValue(fid::kStatusMonitor, record_->savedMonitor, {.force = true, .anyOffered = true}) ==
                S_OK)
                ApplyMonitorSwitch(fid::kStatusMonitor, on);
        }
        // The device switches are put back in the settings only; their stored copies keep what was set.
        for (const SavedSwitch& saved : kSavedSwitches) {
            if (record_->presence & saved.bit)
                SetFunctionValue(saved.fid, record_->*saved.value, {.force = true, .anyOffered = true});
        }
    }
    CloseOnDemand(true);
    delete[] record_->devmodeCopy;
    delete record_;
    record_ = nullptr;
    return KXDI2_OK;
}

int CKXDI2WrapperCommon::GetDriverInfo(uint32_t kind, void* buffer, DWORD* size) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    return WithHub([&] {
        if (!m_pDataManager->GetFilePathManager()) return KXDI2_FAILED;
        const DataMgr::CLogPrinterInk* caps = LogPrinter();
        std::optional<uint32_t> number;
        std::optional<DriverFileId> file;
        switch (kind) {
            case KXDI2_INFO_PRINTER_TYPE: number = caps ? caps->printerType : 0; break;
            case KXDI2_INFO_BASE_RESOLUTION: number = caps ? caps->baseResolution : 0; break;
            case KXDI2_INFO_PRINTER_YEARS: number = caps ? caps->printerYears : 0; break;
            case KXDI2_INFO_DISC_PRINTING:
                number = caps && (caps->capsCommon & caps_common::kDiscPrinting) ? 1 : 0;
                break;
            case KXDI2_INFO_REPORTED_2000:
                number = caps && (caps->capsCommon & caps_common::kReported2000) ? 1 : 0;
                break;
            case KXDI2_INFO_COLOR_ATTRIBUTE: {
                int32_t value = 0;
                const HRESULT result = GetFunction82Attribute28(&value);
                if (result == S_FALSE) return KXDI2_NOT_AVAILABLE;
                if (result != S_OK) return KXDI2_FAILED;
                number = static_cast<uint32_t>(value);
                break;
            }
            case KXDI2_INFO_TEMP_FOLDER: break;
            case KXDI2_INFO_HELP_FILE: file = DriverFileId::kHelpFile; break;
            case KXDI2_INFO_JOB_COMBINING_RESOURCES: file = DriverFileId::kDocStackerResModule; break;
            case KXDI2_INFO_JOB_COMBINING_HELP: file = DriverFileId::kDocStackerHelpFile; break;
            default: return KXDI2_UNSUPPORTED;
        }
        if (number) {
            if (const int room = CheckRoom(buffer != nullptr, size, sizeof(DWORD)); room != KXDI2_OK) return room;
            std::memcpy(buffer, &*number, sizeof(DWORD));
            *size = sizeof(DWORD);
            return KXDI2_OK;
        }
        std::wstring text;
        const HRESULT read = file ? GetDriverFilePath(*file, text) : GetTempFolder(text);
        if (read != S_OK || text.empty()) return KXDI2_FAILED;
        const DWORD needed = static_cast<DWORD>(2 * text.size() + 2);
        if (const int room = CheckRoom(buffer != nullptr, size, needed); room != KXDI2_OK) return room;
        if (!SafeCopyString(std::span(static_cast<wchar_t*>(buffer), *size / 2), text)) return KXDI2_FAILED;
        *size = needed;
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::GetSupportFunction(DWORD* ids, DWORD* count) {
    if (!count) return KXDI2_BAD_ARGUMENT;
    return WithHub([&] {
        RefreshOutsideSettings();
        std::vector<uint32_t> order;
        if (const HRESULT result = GetFunctionIds(order); result != S_OK) return MapHResultToKxdi2Result(result);
        const DWORD needed = static_cast<DWORD>(order.size());
        if (!ids || *count < needed) {
            *count = needed;
            return ids ? KXDI2_BUFFER_TOO_SMALL : KXDI2_SIZE_ANSWERED;
        }
        std::ranges::copy(order, ids);
        *count = needed;
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::SetSupportFunction(const DWORD* ids, DWORD count) {
    if (!ids || count == 0) return KXDI2_BAD_ARGUMENT;
    std::vector<uint32_t> order(ids, ids + count);
    return WithHub([&] { return MapHResultToKxdi2Result(SetPriorityOrder(std::move(order))); });
}

int CKXDI2WrapperCommon::GetFunctionInfo(uint32_t kind, uint32_t fid, DWORD* output, DWORD* size) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    if (kind > KXDI2_FUNCTION_STATE) return KXDI2_UNSUPPORTED;
    if (const int room = CheckRoom(output != nullptr, size, sizeof(DWORD)); room != KXDI2_OK) return room;
    return WithHub([&] {
        UICore::CUICoreDataValidater* model = Model();
        if (!model) return KXDI2_FAILED;
        RefreshOutsideSettings();
        const bool present = model->HasFunction(fid);
        DWORD answer = 0;
        switch (kind) {
            case KXDI2_FUNCTION_PRESENT: answer = present ? 1 : 0; break;
            case KXDI2_FUNCTION_TYPE:
                answer = present ? static_cast<DWORD>(model->GetFunctionType(fid)) : KXDI2_TYPE_LIST;
                break;
            default: answer = static_cast<DWORD>(model->GetFunctionStatus(fid)); break;
        }
        *output = answer;
        *size = sizeof(DWORD);
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::GetRange(uint32_t fid, KXDI2_RANGE* range, DWORD* size, uint32_t source) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    return WithHub([&] {
        if (source == KXDI2_RANGE_SELECTABLE || source == KXDI2_RANGE_WITH_HIDDEN) RefreshOutsideSettings();
        if (IsFunctionType(fid, FunctionType::kList)) {
            const ElementListOptions options{
                .defaultView = source == KXDI2_RANGE_ALL,
                .legacyPaperRules = UsesLegacyPaperRules(),
                .hidden = source == KXDI2_RANGE_WITH_HIDDEN || source == KXDI2_RANGE_PICTURE_PRESETS,
                .pictureOnly = source == KXDI2_RANGE_PICTURE_PRESETS,
            };
            std::vector<uint32_t> eids;
            if (GetSelectableElements(fid, eids, options) != S_OK) return KXDI2_FAILED;
            const DWORD needed = static_cast<DWORD>(kRecordHeadSize + 4 * eids.size());
            if (const int room = CheckRoom(range != nullptr, size, needed); room != KXDI2_OK) return room;
            auto* bytes = reinterpret_cast<BYTE*>(range);
            std::memset(bytes, 0, needed);
            range->type = KXDI2_TYPE_LIST;
            range->count = static_cast<DWORD>(eids.size());
            range->size = needed;
            // The ids are 16-bit, however wide the model's are.
            for (size_t i = 0; i < eids.size(); ++i) {
                const WORD id = static_cast<WORD>(eids[i]);
                std::memcpy(bytes + kRecordHeadSize + 2 * i, &id, sizeof id);
            }
            *size = needed;
            return KXDI2_OK;
        }
        KXDI2_RANGE answer{};
        if (IsFunctionType(fid, FunctionType::kInteger)) {
            UICore::Range<int32_t> limits;
            if (const HRESULT result = GetIntegerRange(fid, limits, false); result != S_OK)
                return MapHResultToKxdi2Result(result);
            answer.type = KXDI2_TYPE_INTEGER;
            answer.range.integer = {limits.min, limits.max};
        } else if (IsFunctionType(fid, FunctionType::kReal)) {
            UICore::Range<double> limits;
            if (const HRESULT result = GetRealRange(fid, limits); result != S_OK)
                return MapHResultToKxdi2Result(result);
            answer.type = KXDI2_TYPE_REAL;
            answer.range.real = {limits.min, limits.max};
        } else if (IsFunctionType(fid, FunctionType::kString)) {
            int32_t length = 0;
            if (const HRESULT result = GetStringMaxLength(fid, length); result != S_OK)
                return MapHResultToKxdi2Result(result);
            answer.type = KXDI2_TYPE_STRING;
            answer.range.maxLength = static_cast<DWORD>(length);
        } else {
            return KXDI2_UNSUPPORTED;
        }
        if (const int room = CheckRoom(range != nullptr, size, kScalarRangeSize); room != KXDI2_OK) return room;
        answer.count = 1;
        answer.size = kScalarRangeSize;
        *range = answer;
        *size = kScalarRangeSize;
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::GetData(uint32_t fid, KXDI2_VALUE* value, DWORD* size, uint32_t source) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    return WithHub([&] {
        RefreshOutsideSettings();
        const bool useDefault = source == KXDI2_DATA_DEFAULT;
        KXDI2_VALUE answer{};
        answer.count = 1;
        answer.size = kValueRecordSize;
        HRESULT result = S_OK;
        if (IsFunctionType(fid, FunctionType::kList) || IsFunctionType(fid, FunctionType::kInteger)) {
            if (!value) return CheckRoom(false, size, kValueRecordSize);
            answer.type = IsFunctionType(fid, FunctionType::kList) ? KXDI2_TYPE_LIST : KXDI2_TYPE_INTEGER;
            int32_t number = 0;
            result = GetFunctionValue(fid, &number, useDefault);
            answer.value.integer = number;
        } else if (IsFunctionType(fid, FunctionType::kReal)) {
            if (!value) return CheckRoom(false, size, kValueRecordSize);
            answer.type = KXDI2_TYPE_REAL;
            result = GetRealValue(fid, &answer.value.real, useDefault);
        } else if (IsFunctionType(fid, FunctionType::kString)) {
            std::wstring text;
            result = GetStringValue(fid, text, useDefault);
            if (result != S_OK) return value ? MapHResultToKxdi2Result(result) : KXDI2_FAILED;
            const DWORD needed = static_cast<DWORD>(kRecordHeadSize + 2 * (text.size() + 1));
            if (const int room = CheckRoom(value != nullptr, size, needed); room != KXDI2_OK) return room;
            auto* characters = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(value) + kRecordHeadSize);
            if (!SafeCopyString(std::span(characters, (*size - kRecordHeadSize) / 2), text)) return KXDI2_FAILED;
            value->type = KXDI2_TYPE_STRING;
            value->count = static_cast<DWORD>(text.size() + 1);
            value->size = needed;
            value->reserved = 0;
            *size = needed;
            return KXDI2_OK;
        } else {
            return value ? KXDI2_UNSUPPORTED : KXDI2_NOT_AVAILABLE;
        }
        if (const int room = CheckRoom(true, size, kValueRecordSize); room != KXDI2_OK) return room;
        if (result != S_OK) return MapHResultToKxdi2Result(result);
        *value = answer;
        *size = kValueRecordSize;
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::SetData(uint32_t fid, const KXDI2_VALUE* value, DWORD size, uint32_t flags) {
    const bool useDefault = (flags & KXDI2_SET_DEFAULT) != 0;
    if (!useDefault) {
        if (!value) return KXDI2_BAD_ARGUMENT;
        if (size < kRecordHeadSize) return KXDI2_BUFFER_TOO_SMALL;
    }
    // Copied before anything is acquired, so that a fault on the caller's memory leaves nothing behind.
    int32_t number = 0;
    double real = 0;
    std::wstring text;
    if (!useDefault && size >= kValueRecordSize) {
        std::memcpy(&number, &value->value, sizeof number);
        std::memcpy(&real, &value->value, sizeof real);
    }
    if (!useDefault) {
        const auto* characters =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(value) + kRecordHeadSize);
        text.assign(characters, wcsnlen(characters, (size - kRecordHeadSize) / 2));
    }
    return WithHub([&] {
        bool monitorOn = false;
        RefreshMonitorSwitch(&monitorOn);
        RefreshDuplexInfo();
        const SetOptions options{
            .useDefault = useDefault, .force = true, .anyOffered = (flags & KXDI2_SET_FORCED) != 0};
        HRESULT result;
        if (IsFunctionType(fid, FunctionType::kList) || IsFunctionType(fid, FunctionType::kInteger)) {
            if (!useDefault && size < kValueRecordSize) return KXDI2_BUFFER_TOO_SMALL;
            result = SetFunctionValue(fid, number, options);
        } else if (IsFunctionType(fid, FunctionType::kReal)) {
            if (!useDefault && size < kValueRecordSize) return KXDI2_BUFFER_TOO_SMALL;
            result = SetRealValue(fid, real, options);
        } else if (IsFunctionType(fid, FunctionType::kString)) {
            result = SetStringValue(fid, text, options);
        } else {
            return KXDI2_UNSUPPORTED;
        }
        if (result == E_INVALIDARG) return KXDI2_REFUSED;
        if (result == S_OK) {
            NoteDeviceSwitch(fid);
            ApplyMonitorSwitch(fid, monitorOn);
        }
        return MapHResultToKxdi2Result(result);
    });
}

int CKXDI2WrapperCommon::GetAttributeValue(uint32_t level, uint32_t fid, uint32_t eid, uint32_t attribute,
                                           KXDI2_ATTRIBUTE* value, DWORD* size) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    if (const int room = CheckRoom(value != nullptr, size, kAttributeRecordSize); room != KXDI2_OK) return room;
    return WithHub([&] {
        KXDI2_ATTRIBUTE answer{};
        answer.attribute = attribute;
        value->attribute = attribute;
        int result = KXDI2_OK;
        if (attribute >= kFirstPseudoAttribute) {
            if (attribute > kLastPseudoAttribute) return KXDI2_UNSUPPORTED;
            if (level != KXDI2_LEVEL_ELEMENT) return KXDI2_BAD_ARGUMENT;
            result = GetPseudoAttribute(fid, eid, attribute, answer);
        } else {
            const auto kind = GetAttributeKind(attribute);
            if (!kind || *kind == UICore::AttrKind::kText) return KXDI2_UNSUPPORTED_ATTRIBUTE;
            if (level != KXDI2_LEVEL_FUNCTION && level != KXDI2_LEVEL_ELEMENT) return KXDI2_UNSUPPORTED;
            const bool element = level == KXDI2_LEVEL_ELEMENT;
            const Attr id = static_cast<Attr>(attribute);
            if (*kind == UICore::AttrKind::kReal) {
                const auto read = element ? GetElementRealAttribute(fid, eid, id) : GetFunctionRealAttribute(fid, id);
                if (!read) return KXDI2_FAILED;
                answer.kind = KXDI2_VALUE_REAL;
                answer.value.real = *read;
            } else {
                const auto read = element ? GetElementIntAttribute(fid, eid, id) : GetFunctionIntAttribute(fid, id);
                if (!read) return KXDI2_FAILED;
                answer.kind = *kind == UICore::AttrKind::kBool ? KXDI2_VALUE_BOOLEAN : KXDI2_VALUE_INTEGER;
                answer.value.integer = static_cast<DWORD>(*read);
            }
        }
        if (result != KXDI2_OK) return result;
        *value = answer;
        *size = kAttributeRecordSize;
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::GetPseudoAttribute(uint32_t fid, uint32_t eid, uint32_t attribute, KXDI2_ATTRIBUTE& value) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return KXDI2_FAILED;
    const auto read = [&](std::initializer_list<Attr> ids, DWORD* out) {
        for (const Attr id : ids) {
            const auto one = GetElementIntAttribute(fid, eid, id);
            if (!one) return false;
            *out++ = static_cast<DWORD>(*one);
        }
        return true;
    };
    const auto setFour = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        value.kind = KXDI2_VALUE_FOUR;
        value.value.four[0] = static_cast<DWORD>(left);
        value.value.four[1] = static_cast<DWORD>(top);
        value.value.four[2] = static_cast<DWORD>(right);
        value.value.four[3] = static_cast<DWORD>(bottom);
    };
    switch (attribute) {
        case KXDI2_ATTR_PAPER_SIZE:
            value.kind = KXDI2_VALUE_PAIR;
            return read({Attr::kPaperWidth, Attr::kPaperLength}, value.value.pair) ? KXDI2_OK : KXDI2_FAILED;
        case KXDI2_ATTR_RESOLUTION:
            value.kind = KXDI2_VALUE_PAIR;
            return read({Attr::kResH, Attr::kResV}, value.value.pair) ? KXDI2_OK : KXDI2_FAILED;
        case KXDI2_ATTR_CUSTOM_LIMITS:
            value.kind = KXDI2_VALUE_FOUR;
            return read({Attr::kMinSizew, Attr::kMinSizeh, Attr::kMaxSizew, Attr::kMaxSizeh}, value.value.four)
                       ? KXDI2_OK
                       : KXDI2_FAILED;
        case KXDI2_ATTR_LOGICAL:
            value.kind = KXDI2_VALUE_BOOLEAN;
            value.value.integer = IsElementLogicalTrue(fid, eid) ? 1 : 0;
            return KXDI2_OK;
        case KXDI2_ATTR_USER_DEFINED:
            value.kind = KXDI2_VALUE_BOOLEAN;
            value.value.integer = IsUserDefinedElement(fid, eid) ? 1 : 0;
            return KXDI2_OK;
        case KXDI2_ATTR_PAPER_MARGINS: {
            const auto pcl = GetFunctionIntAttribute(fid, Attr::kDefmarginPcl);
            const auto normal = GetFunctionIntAttribute(fid, Attr::kDefmarginNormal);
            const bool pclLanguage =
                (m_pDataManager->GetFunctionValue(fid::kPrinterLanguage) & printer_language::kPcl) != 0;
            if (pclLanguage && pcl) {
                setFour(*pcl, *pcl, *pcl, *pcl);
            } else if (normal) {
                setFour(*normal, *normal, *normal, *normal);
            } else if (!read({Attr::kMarginLeft, Attr::kMarginTop, Attr::kMarginRight, Attr::kMarginBottom},
                             value.value.four)) {
                return KXDI2_FAILED;
            }
            value.kind = KXDI2_VALUE_FOUR;
            const DataMgr::CLogPrinterInk* caps = LogPrinter();
            const uint32_t flags = static_cast<uint32_t>(GetElementIntAttribute(fid, eid, Attr::kFlag).value_or(0));
            if (caps && (caps->capsCommon & caps_common::kSpecialMargins) && (flags & paper_flag::kSpecialMargins)) {
                if (normal && *normal != 0) setFour(*normal, *normal, *normal, *normal);
                constexpr Attr kSpecial[] = {Attr::kMarginEx2orspLeft, Attr::kMarginEx2orspTop,
                                             Attr::kMarginEx2orspRight, Attr::kMarginEx2orspBottom};
                for (size_t side = 0; side < 4; ++side) {
                    if (const auto special = GetElementIntAttribute(fid, eid, kSpecial[side]))
                        value.value.four[side] = static_cast<DWORD>(*special);
                }
            }
            return KXDI2_OK;
        }
        case KXDI2_ATTR_CURRENT_MARGINS: {
            if (m_pDataManager->GetFunctionValue(fid::kBorderless) == 1) {
                setFour(0, 0, 0, 0);
                return KXDI2_OK;
            }
            const auto margins = model->GetPaperMargins(fid, eid);
            if (!margins) return KXDI2_FAILED;
            setFour(margins->left, margins->top, margins->right, margins->bottom);
            return KXDI2_OK;
        }
        case KXDI2_ATTR_EXPANSION: {
            setFour(0, 0, 0, 0);
            if (m_pDataManager->GetFunctionValue(fid::kBorderless) != 1) return KXDI2_OK;
            const DataMgr::CLogPrinterInk* caps = LogPrinter();
            if (!caps) return KXDI2_FAILED;
            const int32_t level = model->HasFunction(fid::kExpansionLevel)
                                      ? m_pDataManager->GetFunctionValue(fid::kExpansionLevel)
                                      : kDefaultExpansionLevel;
            const bool retainSize = m_pDataManager->GetFunctionValue(fid::kExpansionMethod) == 1;
            const auto outputPaper = model->GetCurrentElement(fid::kOutputPaper);
            if (!outputPaper) return KXDI2_FAILED;
            const auto target = GetElementIntAttribute(
                fid::kOutputPaper, *outputPaper, retainSize ? Attr::kExpansionidRetsize : Attr::kExpansionidAutoexp);
            if (!target) return KXDI2_FAILED;
            for (size_t index = 0;; ++index) {
                const auto entry = caps->GetMarginEntry(index);
                if (!entry) return KXDI2_FAILED;
                if (entry->level != static_cast<uint32_t>(level) || entry->eid != static_cast<uint32_t>(*target))
                    continue;
                const auto convert = [&](uint16_t margin) {
                    return caps->expansionUnit != 0 ? TenthMmToDots(margin, caps->baseResolution) : int32_t{margin};
                };
                setFour(convert(entry->margins.left), convert(entry->margins.top), convert(entry->margins.right),
                        convert(entry->margins.bottom));
                return KXDI2_OK;
            }
        }
        default: return KXDI2_UNSUPPORTED;
    }
}

HRESULT CKXDI2WrapperCommon::ResolutionQualityName(uint32_t kind, uint32_t eid, std::wstring& text, int& failure) {
    std::vector<uint32_t> allowed;
    if (GetSelectableElements(fid::kResolution, allowed, {}) != S_OK) return E_FAIL;
    const auto at = std::ranges::find(allowed, eid);
    if (at == allowed.end()) {
        text.clear();
        return S_OK;  // an empty name
    }
    const bool japan = m_pDataManager->GetRegionCode() == L'J';
    const UIProc::QualityNameIds& names = UIProc::CUIProcManagerInk::GetQualityNameIds();
    const std::span<const WORD> table = japan ? names.firstTable : names.secondTable;
    const size_t position = static_cast<size_t>(at - allowed.begin());
    if (position >= table.size() || table[position] == 0) {
        failure = KXDI2_FAILED;
        return E_FAIL;
    }
    const HRESULT loaded = LoadResourceString(table[position], text);
    if (loaded != S_OK || kind != KXDI2_TEXT_RESOLUTION_NAME_WITH_QUALITY || !japan) return loaded;
    // The print quality that recommends this resolution, in parentheses.
    UICore::CUICoreDataValidater* model = Model();
    for (const uint32_t quality : model->ElementIds(fid::kPrintQuality)) {
        const auto recommended =
            model->GetRecommendedElement(UICore::MakeElementKey(fid::kPrintQuality, quality), fid::kResolution);
        if (!recommended || *recommended != eid) continue;
        std::wstring name;
        if (GetElementName(fid::kPrintQuality, quality, name) == S_OK) text += L"(" + name + L")";
        break;
    }
    return S_OK;
}

HRESULT CKXDI2WrapperCommon::ResourceText(uint32_t kind, uint32_t id, uint32_t secondId, std::wstring& text,
                                          int& failure) {
    switch (kind) {
        case KXDI2_TEXT_FUNCTION_NAME: return GetFunctionName(id, text);
        case KXDI2_TEXT_ELEMENT_NAME: return GetElementName(id, secondId, text);
        case KXDI2_TEXT_ELEMENT_MESSAGE: return GetElementMessage(id, secondId, text);
        case KXDI2_TEXT_QUALITY_NAME:
            if (id == fid::kPrintQuality && secondId < std::size(kQualityNames))
                return LoadResourceString(kQualityNames[secondId], text);
            break;
        case KXDI2_TEXT_ELEMENT_NAME_BY_CODE:
            // A code that names no element leaves a request of a kind that nothing serves.
            if (const auto eid = m_pDataManager->CodeToElementId(id, static_cast<int32_t>(secondId)))
                return GetElementName(id, *eid, text);
            break;
        case KXDI2_TEXT_RESOLUTION_NAME:
        case KXDI2_TEXT_RESOLUTION_NAME_WITH_QUALITY:
            if (id == fid::kResolution) return ResolutionQualityName(kind, secondId, text, failure);
            break;
        default: break;
    }
    failure = KXDI2_UNSUPPORTED;
    return E_FAIL;
}

int CKXDI2WrapperCommon::GetRscStringW(uint32_t kind, uint32_t id, uint32_t secondId, wchar_t* buffer, DWORD* size) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    return WithHub([&] {
        std::wstring text;
        int failure = KXDI2_FAILED;
        const HRESULT result = ResourceText(kind, id, secondId, text, failure);
        if (result == S_FALSE) {
            if (buffer && *size >= 1) buffer[0] = L'\0';
            *size = 0;
            return KXDI2_SIZE_ANSWERED;
        }
        if (result != S_OK) return failure;
        const DWORD needed = static_cast<DWORD>(text.size() + 1);
        if (const int room = CheckRoom(buffer != nullptr, size, needed); room != KXDI2_OK) return room;
        SafeCopyString(std::span(buffer, *size), text);
        *size = needed;
        return KXDI2_OK;
    });
}

int CKXDI2WrapperCommon::GetDevModeW(DEVMODEW* buffer, DWORD* size) {
    if (!size) return KXDI2_BAD_ARGUMENT;
    if (record_->devmodeSize == 0) return KXDI2_FAILED;
    if (const int room = CheckRoom(buffer != nullptr, size, record_->devmodeSize); room != KXDI2_OK) return room;
    const DWORD given = *size;
    return WithHub([&] {
        uint32_t written = 0;
        const HRESULT result =
            GetDevMode(std::span(reinterpret_cast<BYTE*>(buffer), given), DevmodeSource::kModel, &written);
        if (result == S_OK) *size = written;
        return MapHResultToKxdi2Result(result);
    });
}

int CKXDI2WrapperCommon::SetDevModeW(const DEVMODEW* devmode, DWORD size) {
    if (!devmode) return KXDI2_BAD_ARGUMENT;
    return WithHub([&] {
        uint32_t needed = 0;
        if (const HRESULT result = GetDevMode({}, DevmodeSource::kModel, &needed); result != S_OK)
            return MapHResultToKxdi2Result(result);
        if (size < needed) return KXDI2_BUFFER_TOO_SMALL;
        return MapHResultToKxdi2Result(SetDevMode(devmode, size));
    });
}

// The inkjet family.

HRESULT CKXDI2WrapperInk::SetDevMode(const DEVMODEW* devmode, size_t size) {
    const HRESULT result = CDevmodeAPI::SetDevMode(devmode, size);
    if (m_pDataManager) {
        RefreshMonitorSwitch(nullptr);
        RefreshDuplexInfo();
    }
    return result;
}

HRESULT CKXDI2WrapperInk::GetDevMode(std::span<BYTE> buffer, DevmodeSource source, uint32_t* size) {
    if (m_pDataManager && !buffer.empty()) {
        RefreshMonitorSwitch(nullptr);
        RefreshDuplexInfo();
    }
    return CDevmodeAPI::GetDevMode(buffer, source, size);
}

void CKXDI2WrapperInk::RefreshMonitorSwitch(bool* on) {
    if (!m_pDataManager || !Model()) return;
    const bool monitorOn = DevmodeAPI::RefreshMonitorSwitch(*m_pDataManager);
    if (on) *on = monitorOn;
}

void CKXDI2WrapperInk::ApplyMonitorSwitch(uint32_t fid, bool previous) {
    if (m_pDataManager) DevmodeAPI::ApplyMonitorSwitch(*m_pDataManager, fid, previous);
}

void CKXDI2WrapperInk::RefreshDuplexInfo() {
    if (m_pDataManager && Model()) DevmodeAPI::RefreshDuplexInfo(*m_pDataManager);
}

void CKXDI2WrapperInk::NoteDeviceSwitch(uint32_t fid) {
    const auto saved = std::ranges::find(kSavedSwitches, fid, &SavedSwitch::fid);
    if (saved == std::end(kSavedSwitches)) return;
    const PRINTER_INFO_2W* info = m_pDataManager->GetPrinterInfo2();
    TRVS::CTRVSController* store = m_pDataManager->GetTRVSController();
    if (!info || !store) return;
    store->SetPrinterDwordValue(DriverKey(*info), saved->storedName,
                                static_cast<DWORD>(m_pDataManager->GetFunctionValue(fid)));
}

}  // namespace DevmodeAPI
