#include "datamgr/items/conv_stamp.h"

#include <utility>

#include "datamgr/items/item_codec.h"
#include "datamgr/items/item_ranges.h"
#include "stamp/stamp_data.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

bool IsCopyGuardItem(uint32_t item) {
    return InRange(item, fid_range::kFirstCopyGuard, fid_range::kLastCopyGuard);
}

/// A flag bit that is set exactly when a stamp function has one value.
struct StampFlagRow {
    uint32_t item;
    uint32_t value;
    uint32_t CommonBlock::*word;
    uint32_t bit;
};

constexpr auto kLayout = &CommonBlock::layoutFlags;
constexpr auto kSecurity = &CommonBlock::securityFlags;

constexpr StampFlagRow kStampFlags[] = {
    {fid::kStampLayer, stamp_layer::kFront, kLayout, layout_flag::kStampInFront},
    {fid::kStampFirstPageOnly, toggle::kOn, kLayout, layout_flag::kStampFirstPageOnly},
    {fid::kStampUsesUserInfo, toggle::kOn, kLayout, layout_flag::kStampUsesUserInfo},
    {fid::kStampUsesCopyNumber, toggle::kOn, kLayout, layout_flag::kStampUsesCopyNumber},
    {fid::kCopyGuardLayer, stamp_layer::kBehind, kSecurity, security_flag::kCopyGuardBehind},
    {fid::kCopyGuardLayer, stamp_layer::kBlended, kSecurity, security_flag::kCopyGuardBlended},
    {fid::kCopyGuardUsesUserInfo, toggle::kOn, kSecurity, security_flag::kCopyGuardUsesUserInfo},
    {fid::kCopyGuardUsesCopyNumber, toggle::kOn, kSecurity, security_flag::kCopyGuardUsesCopyNumber},
};

bool IsChosenAndActive(const Model& model, uint32_t stamp, uint32_t active, ValueSource source) {
    return ReadNumber(model, stamp, source).value_or(stamp_number::kNone) != stamp_number::kNone &&
           ReadNumber(model, active, source).value_or(toggle::kOn) == toggle::kOn;
}

bool HasCopyGuardText(const Model& model, ValueSource source) {
    const uint32_t type = ReadNumber(model, fid::kCopyGuardType, source).value_or(0);
    if (type == stamp_type::kBuiltInText) return true;
    return type == stamp_type::kText && !ReadText(model, fid::kCopyGuardText, source).value_or(L"").empty();
}

/// A companion tool wants built-in texts in the language that the DEVMODE names, not in the renderer's.
void WriteLanguage(Stamp::SStampSet& record, const Model& model, ValueSource source) {
    record.locale = static_cast<uint16_t>(ReadNumber(model, fid::kLanguage, source).value_or(0));
    if (source == ValueSource::kDefault) return;
    const uint32_t caller = ReadNumber(model, fid::kCallerKind).value_or(caller_kind::kApplication);
    SetBits(record.textFlags, Stamp::text_flag::kInOwnLanguage,
            caller == caller_kind::kCompanion || caller == caller_kind::kCompanionWithLanguage);
}

void WriteStampFlags(CommonBlock& common, const Model& model, uint32_t item, ValueSource source) {
    for (const StampFlagRow& row : kStampFlags) {
        if (row.item != item) continue;
        SetBits(common.*row.word, row.bit, ReadNumber(model, item, source) == static_cast<int32_t>(row.value));
    }
    if (item == fid::kStamp || item == fid::kStampActive) {
        SetBits(common.layoutFlags, layout_flag::kStamp,
                IsChosenAndActive(model, fid::kStamp, fid::kStampActive, source));
        WriteLanguage(common.stamp, model, source);
    } else if (item == fid::kCopyGuard || item == fid::kCopyGuardActive) {
        SetBits(common.securityFlags, security_flag::kCopyGuard,
                IsChosenAndActive(model, fid::kCopyGuard, fid::kCopyGuardActive, source) &&
                    HasCopyGuardText(model, source));
        WriteLanguage(common.copyGuard, model, source);
    }
}

}  // namespace

bool IsStampItem(uint32_t item) {
    return InRange(item, fid_range::kFirstStamp, fid_range::kLastStamp) || IsCopyGuardItem(item);
}

CConvStampInk::CConvStampInk(Model& model) : model_(model), ready_(core_.Initialize(&model, nullptr, nullptr)) {}

bool CConvStampInk::SetStampItem(DriverDevmode& devmode, uint32_t item, ValueSource source) {
    if (!ready_) return false;
    const bool copyGuard = IsCopyGuardItem(item);
    Stamp::SStampSet& record = copyGuard ? devmode.common.copyGuard : devmode.common.stamp;
    if (!std::exchange(copyGuard ? copyGuardStarted_ : stampStarted_, true)) Stamp::InitializeStampSet(record);

    Stamp::CStampWrapper wrapper(&record);
    if (!core_.LoadStampItemFromModel(&wrapper, item, source == ValueSource::kDefault)) return false;
    WriteStampFlags(devmode.common, model_, item, source);
    return true;
}

bool CConvStampInk::GetStampItem(const DriverDevmode& devmode, uint32_t item) {
    Stamp::SStampSet record = IsCopyGuardItem(item) ? devmode.common.copyGuard : devmode.common.stamp;
    const Stamp::CStampWrapper wrapper(&record);
    return ready_ && core_.StoreStampItemToModel(&wrapper, item, false);
}

}  // namespace ConvDev
