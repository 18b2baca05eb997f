/*
 * Turns a DEVMODE into text, where only a current one gets its bytes printed. Empty, old and
 * otherwise unusable input each end early with one line, the last two with the class number. The
 * bytes shown come from a blanked copy of the declared part, cut into three sections.
 */
#include "datamgr/devmode/devmode_dump.h"

#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_credentials.h"

namespace ConvDev {
namespace {

void AppendSection(std::string& dump, const char* title, ByteView bytes) {
    constexpr size_t kBytesPerLine = 32;
    constexpr char kDigits[] = "0123456789abcdef";
    dump += title;
    for (size_t i = 0; i < bytes.size(); ++i) {
        dump += {kDigits[bytes[i] / 16], kDigits[bytes[i] % 16], ' '};
        // The break follows every 32nd byte and the last one, without doubling when they coincide:
        // 220 bytes give six full lines and one of 28.
        if ((i + 1) % kBytesPerLine == 0 || i + 1 == bytes.size()) dump += "\r\n";
    }
}

}  // namespace

std::string DumpDevmode(ByteView devmode, DumpDirection direction) {
    std::string dump = direction == DumpDirection::kIn ? "IN" : "OUT";
    if (devmode.empty()) return dump + " DEVMODE invalid paramter error\r\n";

    const DevmodeClass kind = CheckDevmode(devmode);
    const std::string number = "(" + std::to_string(static_cast<int>(kind)) + ")\r\n";
    if (kind == DevmodeClass::kOld) return dump + " DEVMODE is old version data" + number;
    if (kind != DevmodeClass::kCurrent) return dump + " DEVMODE invalid devmode error" + number;

    // This copy owns the bytes that the view below points into, so it must outlive the three
    // sections. Class kCurrent guarantees at least 3924 declared bytes, which the fixed cuts at
    // 220 and 3796 need.
    const Bytes blanked = WithoutCredentials(DeclaredPart(devmode));
    const ByteView bytes = blanked;
    dump += " DEVMODE dump data \r\n";
    AppendSection(dump, ">- PublicDM data -------------------------------------------< \r\n", bytes.first(kPublicSize));
    AppendSection(dump, ">- PrivateDM common data ------------------------------------< \r\n",
                  bytes.subspan(kPublicSize, kDevmodeHeader.modelOffset));
    // No length is given, so declared bytes after the driver's own 3924 are printed here as well.
    AppendSection(dump, ">- PrivateDM depned data ---------------------------------< \r\n",
                  bytes.subspan(offsetof(DriverDevmode, model)));
    return dump;
}

}  // namespace ConvDev
