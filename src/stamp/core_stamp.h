// The bridge between the settings model and the stamp records.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "stamp/stamp_functions.h"
#include "uicore/value_observer.h"

namespace ConvDev {

/// Translates between stamp functions and stamp items, and, as the model's value observer, keeps the stamp
/// managers in step with the model. It borrows model and managers, and no operation throws.
class CCoreStampCommon : public ICoreStamp {
public:
    enum class Mode {
        kObserver,   ///< the data hub's: serves the families that have a manager
        kConverter,  ///< moves single items between the model and a DEVMODE's records
    };
    /// The items to transfer; without one, all.
    using Filter = std::optional<std::vector<Stamp::Item>>;

    explicit CCoreStampCommon(Mode mode) : mode_(mode) {}

    bool Initialize(UICore::CUICore* model, Stamp::CStampManager* managerA, Stamp::CStampManager* managerB) override;
    bool OnValueChanged(const ObservedValue& value, UICore::Fid fid, bool fromModel) override;

    /// Nothing for a function that the model lacks or that carries no item of a family served.
    std::optional<Stamp::Item> GetStampItem(UICore::Fid fid) const;
    std::optional<Stamp::Family> GetStampFamily(UICore::Fid fid) const;

    /// Writes a record's value into the model. `stampData` is read for context; null means the family's manager.
    bool SetModelValue(const Stamp::CStampDataValue& value, UICore::Fid fid, const Stamp::IStampData* stampData,
                       bool useDefault);
    /// Writes a model's value into a record, with the items that depend on it.
    bool SetStampValue(const Stamp::CStampDataValue& value, UICore::Fid fid, Stamp::IStampData& stampData,
                       bool useDefault = false);

    /// A failure leaves the rows before it copied.
    bool StoreStampToModel(const Stamp::IStampData& stamp, Stamp::Family family, const Filter& filter = {});
    bool LoadStampFromModel(Stamp::IStampData& stamp, bool useDefault, Stamp::Family family, const Filter& filter = {});

    /// One function's item from a record into the model. This is no edit: a built-in stamp stays built in.
    /// True without a record.
    bool StoreStampItemToModel(const Stamp::IStampData* stampData, UICore::Fid fid, bool useDefault);
    /// One function's value from the model into a record. Call it in the order of `StampFamilyInfo::rows`.
    bool LoadStampItemFromModel(Stamp::IStampData* stampData, UICore::Fid fid, bool useDefault);

private:
    Stamp::CStampManager* Manager(Stamp::Family family) const { return managers_[static_cast<size_t>(family)]; }
    std::vector<StampRow> Rows(Stamp::Family family, const Filter& filter) const;
    bool KeepInStep(Stamp::Family family, const Stamp::CStampDataValue& value, UICore::Fid fid, bool fromModel);
    bool ApplyCustomStampRule(Stamp::Family family);
    bool ApplyColorRule(Stamp::Family family, Stamp::Item changed, bool fromModel);

    Mode mode_;
    UICore::CUICore* model_ = nullptr;
    std::array<Stamp::CStampManager*, 2> managers_{};
    std::array<std::optional<bool>, 2> hasCustomStamp_;
    bool busy_ = false;           ///< writing derived items back, whose notifications are to be ignored
    bool readingRecord_ = false;  ///< a stored record is being read into the model
};

}  // namespace ConvDev
