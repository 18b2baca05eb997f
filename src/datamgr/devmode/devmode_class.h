// Which DEVMODE a caller hands over: none, another driver's, this driver's damaged, current or old.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "datamgr/devmode/layout.h"
#include "platform/bytes.h"

namespace ConvDev {

/// The numbers appear in dumps.
enum class DevmodeClass {
    kInvalid = 0,  ///< none, or no DEVMODEW of the known public version
    kForeign = 1,  ///< another driver's, or too small
    kDamaged = 2,  ///< this driver's, but damaged or without settings
    kCurrent = 3,
    kOld = 5,
};

/// The dmSize + dmDriverExtra bytes of a caller's DEVMODE; empty for null.
ByteView DevmodeBytes(const DEVMODEW* devmode);

/// Reads no further than the view, nor than the DEVMODE's own dmSize + dmDriverExtra.
DevmodeClass CheckDevmode(ByteView devmode);

/// A copy of a DEVMODE of class `kCurrent`, less any bytes that follow ours; nothing for every other class.
std::optional<DriverDevmode> CopyCurrentDevmode(ByteView devmode);

constexpr uint32_t GetDevmodeSize(WORD driverVersion) {
    return driverVersion == kOldDriverVersion ? kOldDevmodeSize : kDevmodeSize;
}

/// The part of the view that the DEVMODE says is its own: no more than its dmSize + dmDriverExtra.
ByteView DeclaredPart(ByteView devmode);

}  // namespace ConvDev
