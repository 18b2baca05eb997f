#pragma once

#include <optional>

namespace UICore {

struct UserLocale {
    bool measuresInInches = false;
    bool isNorthAmerican = false;  ///< The United States or Canada.
};

/// The caller's locale, or with `ofConsoleUser` that of the user at the console where the caller (the spooler) can
/// act in that user's name. Nothing when the terminal services cannot be loaded.
std::optional<UserLocale> ReadUserLocale(bool ofConsoleUser);

}  // namespace UICore
