#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "datamgr/converter_context.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/install_default.h"
#include "datamgr/property/conv_prop.h"

namespace ConvDev {

/// Moves the printing settings between the settings model and the DEVMODE. Input comes as `DevmodeBytes(pointer)`
/// or `BytesOf(devmode)`, of any driver or none; output is always a whole current DEVMODE. What is made from the model
/// carries the restricted-function password only for a device context, and the job password only for a confidential
/// job; the base DEVMODE and every default carry neither.
class CConvDevInk {
public:
    /// Answers the language that the user interface is shown in, when it is known.
    using LanguageCallback = std::function<std::optional<LANGID>()>;

    explicit CConvDevInk(const ConverterContext& context) : context_(context), properties_(context_) {}
    CConvDevInk(const CConvDevInk&) = delete;
    CConvDevInk& operator=(const CConvDevInk&) = delete;

    /// Settles the base DEVMODE (the queue's default, else the install default, else the model's defaults) and takes
    /// the stored device settings into the model. Nothing else may be called unless this succeeded.
    bool Attach(const std::optional<PropertyData>& stored, const LanguageCallback& language);

    static constexpr uint32_t GetCurrentDevmodeSize() { return kDevmodeSize; }

    /// The model's current settings; the base DEVMODE when one of them cannot be written.
    DriverDevmode ModelToDevmode();
    /// The model's current settings; nothing when one of them cannot be written.
    std::optional<DriverDevmode> WriteModelToDevmode();

    /// `kCurrent`: the base DEVMODE. `kDefault`: the install default, else the model's defaults, which the model is
    /// then set to.
    std::optional<DriverDevmode> BuildDevmode(ValueSource source);

    /// Sets the model from the base DEVMODE overlaid with `in`: all of a current DEVMODE, the public fields of any
    /// other; a public value that the model refuses gives way to the private copy. False when a value was refused
    /// all the same; the others are taken.
    bool DevmodeToModel(ByteView in, const ItemFilter& filter = {});

    /// `DevmodeToModel`, then the validated settings as a DEVMODE; the base DEVMODE when that cannot be done.
    /// Nothing only for a current DEVMODE in a view of more than `kDevmodeSize` bytes.
    std::optional<DriverDevmode> ConvertDevmode(ByteView in);

    /// True when the printer was installed with defaults of its own.
    bool LoadInstallDefault();
    /// Sets the model from what `LoadInstallDefault` found; false when it found nothing.
    bool ApplyInstallDefault(const ItemFilter& filter = {});

    /// Resets the settings whose default depends on the device, and stores the model's settings as the default
    /// DEVMODE of all users (without credentials) and of this user (without passwords).
    bool ResetFlaggedItems();

    CConvProp& GetConvProp() { return properties_; }

private:
    std::optional<DriverDevmode> BuildDefaultDevmode();
    bool WriteInstallationPropertyDefaults();
    CInstallDefaultInk InstallDefaults() const;
    /// The passwords that a DEVMODE of this converter's kind may carry, and no others.
    DriverDevmode ForJob(DriverDevmode devmode) const;
    void StartFromBase();
    /// Leaves the base overlaid with `in` in the own DEVMODE.
    void MergeInput(ByteView in);
    /// Completes the own DEVMODE from the model's current settings.
    bool WriteModel(std::vector<uint32_t> items, const std::optional<DriverDevmode>& input = std::nullopt);

    ConverterContext context_;
    CConvProp properties_;
    DriverDevmode base_{};
    DriverDevmode own_{};  ///< the working copy of every operation
    std::optional<InstallDefaultBlob> installDefault_;
    std::optional<UIRegDefaults> uiDefaults_;  ///< as of the last DEVMODE read
    bool loadedPointAndPrint_ = false;         ///< some DEVMODE read came from a Point and Print client
};

}  // namespace ConvDev
