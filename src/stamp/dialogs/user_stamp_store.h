// How a user stamp is kept: an element of the family's stamp function whose Recommend holds its settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stamp/stamp_data.h"
#include "uicore/id_types.h"

namespace UICore {
class CUICore;
}

namespace UIProc {

struct StampStoreOptions {
    /// Leaves the colour out while the output is monochrome, so that a colour stamp keeps its colour.
    bool dropColorInMonochrome = true;
    /// Also writes the administrator's copy of the user elements.
    bool alsoAdministrator = false;
};

/// Whether a stored stamp takes the colour: not while the output is monochrome, which draws a user's stamp black.
bool StoresStampColor(const UICore::CUICore& model);
/// The stamp functions of the family that a stored stamp or a preset recommends.
std::vector<UICore::Fid> StoredStampFunctions(const UICore::CUICore& model, Stamp::Family family, bool withColor);

/// Rebuilds the stamp's Recommend from the current settings, saves the family's user elements and rewrites the user
/// presets that name the stamp. The text the type does not use is stored empty; the model keeps both texts.
bool RewriteUserStamp(UICore::CUICore& model, Stamp::Family family, UICore::Eid stamp,
                      const StampStoreOptions& options);

/// The user presets that name this stamp.
std::vector<UICore::Eid> PresetsNamingStamp(const UICore::CUICore& model, UICore::Fid stampFid, UICore::Eid stamp);
/// Replaces the family's stamp entries of these presets by the current settings, and saves the presets.
/// With `onlyStampFunction` only the stamp function's entry is replaced; without `withColor` the colour entry is
/// left as it is.
bool RewritePresets(UICore::CUICore& model, Stamp::Family family, const std::vector<UICore::Eid>& presets,
                    bool onlyStampFunction, bool withColor = true);

}  // namespace UIProc
