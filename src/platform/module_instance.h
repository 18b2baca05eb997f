#pragma once

#include <windows.h>

/// The driver's own module, as its entry point was given it.
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);
