#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace UIProc {

/// One preset of the list that all preset controls of a sheet share, in the user's order.
struct PresetEntry {
    uint32_t id = 0;
    uint32_t rscid = 0;  ///< 0 for a user's preset
    bool userDefined = false;
    bool tipsCached = false;
    bool hidden = false;
    std::wstring date{};  ///< of a user's preset, to notice that it was saved again
    std::wstring name{};
    /// What the info tip shows for paper source, media type, quality, paper size and orientation.
    std::array<std::wstring, 5> tipValues{};
    std::wstring displayText{};
};

}  // namespace UIProc
