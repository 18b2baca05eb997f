// Carrying the public settings of one DEVMODE into another.
#pragma once

#include <windows.h>

namespace ConvDev {

/// Copies the public settings that the `dmFields` of both name. The target's `dmFields` stays.
void MergePublicFields(const DEVMODEW& source, DEVMODEW& target);

}  // namespace ConvDev
