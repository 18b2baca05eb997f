// The printer's three power timers: the values that the INI data file allows, and how they are shown.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/locator/driver_file_id.h"
#include "uiproc/framework/factory/type_codes.h"

class IFilePath;

namespace UIRes {
class IUIResource;
}

namespace UIProc {

/// What differs between the three timers.
struct TimerRow {
    WORD readingText;
    WORD sendingText;
    WORD valueNameBase;  ///< 0 when the values are shown as times
    WORD offText;
    WORD minute, minutes, hour, hours;
    DriverFileId defaultId;
    DriverFileId listId;
    uint32_t step;
    const wchar_t* name;  ///< of the registry value
    uint32_t item;        ///< the setting that the value is copied into
    ControlType conditionType;
    ControlType comboType;
};

enum class TimerIndex : int { kAutoPowerOff = 0, kSleep = 1, kAutoPowerOn = 2 };
inline constexpr int kTimerCount = 3;

const TimerRow& TimerRowOf(int index);

enum class TimerBusy : uint32_t { kIdle = 0, kReading = 1, kSending = 2 };

struct TimerEntry {
    WORD nameId = 0;
    uint32_t value = 0;
};

struct TimerRecord {
    int index = 0;
    bool valid = false;
    TimerBusy busy = TimerBusy::kIdle;
    uint32_t value = 0;
    uint32_t defaultValue = 0;
    std::vector<TimerEntry> entries;

    const TimerRow& Row() const { return TimerRowOf(index); }
    /// Reads the default and the allowed values; false, with no entries, when the INI data file offers none.
    bool ReadAllowedValues(const IFilePath& paths);
    /// The text of a value, as the record's kind shows it.
    std::wstring FormatValue(UIRes::IUIResource& resource, uint32_t value) const;
    /// The index of the allowed value nearest to `value`; nothing when no pair of neighbours encloses it.
    std::optional<size_t> NearestIndex(uint32_t value) const;
    /// The value that a stored one becomes: the nearest allowed one, or the last when it lies at or beyond that.
    uint32_t AdjustStoredValue(uint32_t value) const;
};

}  // namespace UIProc
