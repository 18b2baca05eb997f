// The names and passwords that a DEVMODE carries, and whom they are kept from.
#pragma once

#include "datamgr/devmode/layout.h"
#include "platform/bytes.h"

namespace ConvDev {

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

}  // namespace ConvDev
