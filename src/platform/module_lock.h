// How many objects and locks of the module's COM server are alive: while any is, the module must stay loaded.
#pragma once

void LockModule() noexcept;
void UnlockModule() noexcept;
bool IsModuleLocked() noexcept;
