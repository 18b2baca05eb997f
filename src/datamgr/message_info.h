#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace DataMgr {

/// What a message is about, where its entry in the style template depends on that.
struct MessageSubject {
    uint32_t fid = 0;  ///< the element whose name a message may ask for as its caption
    uint32_t eid = 0;
    std::optional<uint32_t> itemId{};  ///< chooses among the message's items; an unknown one gives the message itself
};

/// The "iconid" of a message that names one of the system's icons; any other is an icon of the common resources.
namespace message_icon {
constexpr int32_t kWarning = -1;
constexpr int32_t kInformation = -2;
constexpr int32_t kQuestion = -3;
constexpr int32_t kError = -4;
}  // namespace message_icon

/// A message of the style template, ready to be shown.
struct MessageInfo {
    std::wstring caption;
    std::wstring text;  ///< a format, still to be filled with the caller's arguments
    bool customDialog = false;
    UINT style = 0;           ///< for the system's message box
    uint32_t buttonType = 0;  ///< these two for the driver's own dialog, as the template gives them
    int32_t iconId = 0;
    bool offerDontShowAgain = false;
    uint32_t messageId = 0;
    bool show = true;  ///< false when the message's hide conditions hold
};

}  // namespace DataMgr
