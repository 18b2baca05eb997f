/*
 * Zeroes names and passwords in a DEVMODE, either in the typed struct or in raw bytes of any
 * length. BlankCredentials and WithoutCredentials share one field table and one loop, while
 * KeepSecretsFor clears passwords alone and leaves the names. The raw path works on a copy, so the
 * caller's bytes stay as they were.
 */
#include "datamgr/devmode/devmode_credentials.h"

#include <algorithm>
#include <span>

#include "datamgr/items/item_codec.h"
#include "datamgr/items/item_table.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

constexpr Field kCredentials[] = {
    KX_FIELD(DriverDevmode, common.jobPassword),    KX_FIELD(DriverDevmode, common.jobUserName),
    KX_FIELD(DriverDevmode, common.jobName),        KX_FIELD(DriverDevmode, common.accessUserName),
    KX_FIELD(DriverDevmode, common.accessPassword),
};

void BlankCredentialsIn(std::span<uint8_t> devmode) {
    for (const Field& field : kCredentials) {
        if (field.offset >= devmode.size()) continue;
        // The count is cut to what the buffer holds: with 3200 bytes, the 10-byte jobPassword at
        // 3196 loses its first 4. A 2640-byte old DEVMODE ends before all five fields and is left
        // unchanged.
        std::fill_n(devmode.begin() + field.offset, std::min<size_t>(field.size, devmode.size() - field.offset), 0);
    }
}

}  // namespace

void BlankCredentials(DriverDevmode& devmode) {
    BlankCredentialsIn(WritableBytesOf(devmode));
}

void KeepSecretsFor(DriverDevmode& devmode, DevmodeAudience audience) {
    if (audience == DevmodeAudience::kDeviceContext) return;
    std::ranges::fill(devmode.common.accessPassword, L'\0');
    // An item that cannot be decoded compares unequal to 1, so the job password is cleared in that
    // case too.
    const bool confidential = DecodeItem(devmode, fid::kConfidentialJob) == 1;
    if (audience == DevmodeAudience::kDefault || !confidential) std::ranges::fill(devmode.common.jobPassword, L'\0');
}

Bytes WithoutCredentials(ByteView devmode) {
    Bytes copy(devmode.begin(), devmode.end());
    const ByteReader reader(devmode);
    // Either sign of this driver is enough, so a damaged signature or a damaged version alone does
    // not keep the credentials in. A value past the end of the view matches nothing.
    if (reader.At<WORD>(offsetof(DEVMODEW, dmDriverVersion)) == kDriverVersion ||
        reader.At<uint32_t>(offsetof(DriverDevmode, header.signature)) == kPrivateSignature) {
        BlankCredentialsIn(copy);
    }
    return copy;
}

}  // namespace ConvDev
