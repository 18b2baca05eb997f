/*
 * Reads the allowed values of each power timer from the INI data file, and turns a raw value into
 * display text or into an allowed value. What differs between the timers sits in one constant
 * table, which a record reaches through its index. ReadAllowedValues has to run first, because
 * NearestIndex and AdjustStoredValue search the entries that it fills.
 */
#include "uiproc/dialogs/printer_info/timer_record.h"

#include <kxui/resource_ids.h>

#include <cwchar>

#include "platform/locator/file_path.h"
#include "platform/numbers.h"
#include "uicore/ids.h"
#include "uiproc/framework/resources/ui_resource.h"
#include "uiproc/framework/services/placeholders.h"

namespace UIProc {
namespace {

constexpr WORD kNoUnit = 0;
/// The printer takes a timer value in 16 bits.
constexpr int32_t kLargestValue = 65535;
constexpr size_t kListCapacity = 259;

// The order must follow TimerIndex, since a record's index selects its row directly.
constexpr TimerRow kTimerRows[kTimerCount] = {
    {IDS_POWER_OFF_READING, IDS_TIMER_SENDING, 0, IDS_POWER_OFF_NEVER, IDS_TIMER_MINUTE, IDS_TIMER_MINUTES,
     IDS_TIMER_HOUR, IDS_TIMER_HOURS, DriverFileId::kPowerOffDefault, DriverFileId::kPowerOffTimes, 30,
     L"AUTO_OFF_TIME", fid::kPowerOffTimer, ControlType::kAutoPowerOffCondition, ControlType::kAutoPowerOffCombo},
    {IDS_SLEEP_READING, IDS_TIMER_SENDING, 0, IDS_SLEEP_NEVER, IDS_TIMER_MINUTE, IDS_TIMER_MINUTES, IDS_TIMER_HOUR,
     IDS_TIMER_HOURS, DriverFileId::kSleepDefault, DriverFileId::kSleepTimes, 1, L"SLEEP_TIME", fid::kSleepTimer,
     ControlType::kSleepTimerCondition, ControlType::kSleepTimerCombo},
    {IDS_POWER_ON_READING, IDS_TIMER_SENDING, IDS_POWER_ON_OFF, IDS_POWER_OFF_NEVER, kNoUnit, kNoUnit, kNoUnit, kNoUnit,
     DriverFileId::kPowerOnDefault, DriverFileId::kPowerOnValues, 1, L"AUTO_ON", fid::kAutoPowerOn,
     ControlType::kAutoPowerOnCondition, ControlType::kAutoPowerOnCombo},
};

std::optional<std::wstring> UsableIniValue(const IFilePath& paths, DriverFileId id, size_t capacity) {
    auto text = paths.GetIniString(id, capacity + 1);
    // A lone dash counts as no value, just like a missing one. If the default is unusable the list
    // is not even read, and the timer has no entries.
    if (!text || *text == L"-") return std::nullopt;
    return text;
}

}  // namespace

const TimerRow& TimerRowOf(int index) {
    return kTimerRows[index >= 0 && index < kTimerCount ? index : 0];
}

bool TimerRecord::ReadAllowedValues(const IFilePath& paths) {
    entries.clear();
    const auto fallback = UsableIniValue(paths, Row().defaultId, 32);
    const auto list = fallback ? UsableIniValue(paths, Row().listId, kListCapacity) : std::nullopt;
    if (!list || list->empty()) return false;
    defaultValue = static_cast<uint32_t>(ParseIntegerText(*fallback).value_or(0));

    // A dash after the first character makes the text a range: "0-2" gives 0, 1 and 2, while the
    // reversed "10-5" gives just 10, because the upper end is raised to the lower.
    if (const size_t dash = list->find(L'-'); dash != std::wstring::npos && dash > 0) {
        const int32_t low = std::max(ParseIntegerText(list->substr(0, dash)).value_or(0), 0);
        const int32_t high = std::max(low, ParseIntegerText(list->substr(dash + 1)).value_or(0));
        if (high > kLargestValue) return false;  // more than the printer can take, and more rows than a list holds
        for (int32_t value = low; value <= high; ++value) entries.push_back({0, static_cast<uint32_t>(value)});
        return true;
    }
    // For "15,30" the commas are found at 2 and at the end, 5; start then becomes 6 and the loop
    // stops. An item that does not parse counts as 0.
    for (size_t start = 0; start <= list->size();) {
        const size_t comma = std::min(list->find(L',', start), list->size());
        const auto value = static_cast<uint32_t>(ParseIntegerText(list->substr(start, comma - start)).value_or(0));
        entries.push_back({static_cast<WORD>(Row().valueNameBase + value / Row().step), value});
        start = comma + 1;
    }
    return !entries.empty();
}

std::wstring TimerRecord::FormatValue(UIRes::IUIResource& resource, uint32_t value) const {
    const auto text = [&resource](WORD id) { return resource.LoadResString(id).value_or(L""); };
    const TimerRow& row = Row();
    if (index == static_cast<int>(TimerIndex::kAutoPowerOn)) {
        return text(static_cast<WORD>(row.valueNameBase + value / row.step));
    }
    if (value == 0) return text(row.offText);
    uint32_t shown = value;
    WORD unit = value == 1 ? row.minute : row.minutes;
    // Only the power-off timer changes to hours: 120 is shown as 2 with the hours text, but the
    // sleep timer keeps 120 with the minutes text.
    if (index == static_cast<int>(TimerIndex::kAutoPowerOff) && value >= 60) {
        shown = value / 60;  // 90 minutes read as 1 hour
        unit = shown == 1 ? row.hour : row.hours;
    }
    return std::to_wstring(shown) + L" " + text(unit);
}

std::optional<size_t> TimerRecord::NearestIndex(uint32_t value) const {
    // Writing i + 1 on the left keeps an empty list from wrapping round below zero.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        const uint32_t a = entries[i].value;
        const uint32_t b = entries[i + 1].value;
        // Taking the smaller and larger of the pair lets the list run upwards or downwards.
        if (value < std::min(a, b) || value > std::max(a, b)) continue;
        const uint32_t toA = value > a ? value - a : a - value;
        const uint32_t toB = value > b ? value - b : b - value;
        // A tie goes to the earlier entry: between 30 and 60, 45 gives 30 and 46 gives 60.
        return toB < toA ? i + 1 : i;
    }
    return std::nullopt;
}

uint32_t TimerRecord::AdjustStoredValue(uint32_t value) const {
    if (const auto nearest = NearestIndex(value)) return entries[*nearest].value;
    // Reached when no pair encloses the value: with 240 as the last entry, 300 becomes 240. It
    // also covers a list of one entry, which has no pairs.
    if (!entries.empty() && value >= entries.back().value) return entries.back().value;
    return value;
}

}  // namespace UIProc
