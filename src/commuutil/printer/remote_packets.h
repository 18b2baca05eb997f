// The pieces of the printer's remote mode that more than one job sends. The printer reads them as they stand.
#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace CommuUtil::remote_packet {

namespace detail {
template <size_t N>
constexpr ByteView View(const uint8_t (&bytes)[N]) {
    return ByteView(bytes, N);
}

inline constexpr uint8_t kPreamble[] = {0x00, 0x00, 0x00, 0x1B, 0x01, '@', 'K', 'J', 'L', ' ', '1', '2', '8', '4',
                                        '.',  '4',  0x0A, '@',  'K',  'J', 'L', ' ', ' ', ' ', ' ', ' ', 0x0A};
inline constexpr uint8_t kRemoteMode[] = {0x1B, '(', 'R', 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'};
inline constexpr uint8_t kExitRemote[] = {0x1B, 0x00, 0x00, 0x00};
inline constexpr uint8_t kLoad[] = {'L', 'D', 0x00, 0x00};
inline constexpr uint8_t kSave[] = {'S', 'V', 0x00, 0x00};
inline constexpr uint8_t kReset[] = {0x1B, '@', 0x1B, '@'};
inline constexpr uint8_t kJobEnd[] = {'J', 'E', 0x01, 0x00, 0x00};
inline constexpr uint8_t kFormFeed[] = {0x0C};
}  // namespace detail

/// Switches the printer to the packet channel; some models need it before anything else.
inline constexpr ByteView kPreamble = detail::View(detail::kPreamble);
/// Enters remote mode, and leaves it.
inline constexpr ByteView kRemoteMode = detail::View(detail::kRemoteMode);
inline constexpr ByteView kExitRemote = detail::View(detail::kExitRemote);
/// Loads the printer's settings, and saves them.
inline constexpr ByteView kLoad = detail::View(detail::kLoad);
inline constexpr ByteView kSave = detail::View(detail::kSave);
/// Resets the printer (twice), ends the job, ejects the page.
inline constexpr ByteView kReset = detail::View(detail::kReset);
inline constexpr ByteView kJobEnd = detail::View(detail::kJobEnd);
inline constexpr ByteView kFormFeed = detail::View(detail::kFormFeed);

}  // namespace CommuUtil::remote_packet
