// The two stamp records of the DEVMODE, and the flag bits that sum them up for the renderer.
#pragma once

#include <cstdint>

#include "datamgr/devmode/layout.h"
#include "datamgr/items/model_values.h"
#include "stamp/core_stamp.h"

namespace ConvDev {

/// The inkjet family's bridge between stamp functions and stamp records.
class CCoreStampInk final : public CCoreStampCommon {
public:
    using CCoreStampCommon::CCoreStampCommon;
};

bool IsStampItem(uint32_t item);

/// Moves single stamp settings during one walk over the items. The first item written of a family starts that
/// family's record afresh, so a walk makes an object of its own.
class CConvStampInk {
public:
    explicit CConvStampInk(Model& model);

    bool SetStampItem(DriverDevmode& devmode, uint32_t item, ValueSource source);
    bool GetStampItem(const DriverDevmode& devmode, uint32_t item);

private:
    Model& model_;
    CCoreStampInk core_{CCoreStampInk::Mode::kConverter};
    bool ready_;
    bool stampStarted_ = false;
    bool copyGuardStarted_ = false;
};

}  // namespace ConvDev
