// What can be said about a DEVMODE, and done to it, without a printer or a settings model.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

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

/// Copies the public settings that the `dmFields` of both name. The target's `dmFields` stays.
void MergePublicFields(const DEVMODEW& source, DEVMODEW& target);

/// One setting as the private part carries it. Only the few that decide how a job is spooled can be asked for.
std::optional<int32_t> GetDevmodeField(const DriverDevmode& devmode, uint32_t item);
/// False, with nothing changed, for an item that may not be written behind the settings model's back.
bool SetDevmodeField(DriverDevmode& devmode, uint32_t item, int32_t value);

/// Whether a paper or a stamp is one that a user defined, and so exists on that user's computer only.
bool UsesUserDefinedId(const DriverDevmode& devmode);

inline uint32_t GetFlags1504(const DriverDevmode& devmode) {
    return devmode.common.profileFlags;
}
inline void SetFlags1504(DriverDevmode& devmode, uint32_t flags) {
    devmode.common.profileFlags = flags;
}
inline PageExtra GetPageExtra(const DriverDevmode& devmode) {
    return devmode.model.pageExtra;
}
inline void SetPageExtra(DriverDevmode& devmode, PageExtra extra) {
    devmode.model.pageExtra = extra;
}

/// Zeroes the names and passwords of the confidential job and of the restricted-function login.
void BlankCredentials(DriverDevmode& devmode);

/// Whom a DEVMODE is handed to, which decides the passwords that it may carry.
enum class DevmodeAudience {
    kDefault,        ///< a default of the queue or the driver, which every user of the queue can read: neither
    kJob,            ///< a caller's job: the job password, while the DEVMODE asks for a confidential job
    kDeviceContext,  ///< GDI and the renderer: both
};
/// Zeroes the passwords that `audience` may not see. The login password is filled in again from the user's own
/// stored value for each device context, so no other DEVMODE needs it.
void KeepSecretsFor(DriverDevmode& devmode, DevmodeAudience audience);
/// A copy of any DEVMODE that is fit for a dump: one of this driver's, even damaged or cut short, has no credentials.
Bytes WithoutCredentials(ByteView devmode);

enum class DumpDirection { kIn, kOut };
/// The DEVMODE as lines of hexadecimal bytes, without its credentials, or one line that says why not.
std::string DumpDevmode(ByteView devmode, DumpDirection direction);

}  // namespace ConvDev
