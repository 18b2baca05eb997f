// Every value of every setting of the samples, through the DEVMODE or the property data and back.
#include <gmock/gmock.h>

#include <map>

#include "datamgr/items/item_ranges.h"
#include "datamgr/items/model_values.h"
#include "sample_queue.h"

namespace ConvDev {
namespace {

using testing::IsEmpty;
using UICore::FunctionType;
using Settings = std::map<uint32_t, std::wstring>;

// The asset number is tested by its own id beside the property range. IsDocumentSetting() excludes
// whatever this accepts, so no setting is exercised by both tests.
bool IsDeviceSetting(uint32_t item) {
    return InRange(item, fid_range::kFirstProperty, fid_range::kLastProperty) || item == kx100::kAssetNumber;
}

bool IsDocumentSetting(uint32_t item) {
    // These are not stored, are not read back, or follow the shared store; the login password is written only
    // for a device context.
    for (const uint32_t other : {fid::kPublicColor, fid::kAdministrator, fid::kCarried216, fid::kCarried217,
                                 fid::kStatusMonitor, fid::kQuietMode, fid::kFastFeed, fid::kCheckPaperThickness,
                                 fid::kCheckPaperWidth, fid::kFormOverlay, fid::kAccessPassword}) {
        if (item == other) return false;
    }
    // The bounds are moved inward by one, so the last inkjet setting and the first copy guard
    // setting still count as document settings while the ids between them drop out.
    return !IsDeviceSetting(item) && !InRange(item, fid_range::kLastInkjet + 1, fid_range::kFirstCopyGuard - 1);
}

// Flattens the wanted settings of a model to text by id, so that two models can be compared as
// maps. A text that comes from a resource is recorded by its resource number, not its wording. A
// number or text that cannot be read makes value() throw, which fails the test.
Settings Capture(const Model& model, bool (*wanted)(uint32_t)) {
    Settings settings;
    for (const uint32_t item : model.GetFunctionIds()) {
        if (!wanted(item)) continue;
        const auto resource = model.ElementAttribute(item, eid::kValue, UICore::Attr::kDataRscid);
        settings[item] = IsTextFunction(model, item)
                             ? (resource ? std::to_wstring(*resource) : model.StringValue(item).value())
                             : std::to_wstring(ReadNumber(model, item).value());
    }
    // A record keeps a built-in stamp's text only for as long as the stamp is of that type.
    for (const auto& [type, text] :
         {std::pair{fid::kStampType, fid::kStampText}, {fid::kCopyGuardType, fid::kCopyGuardText}}) {
        // Blanks the text in the captured map, not in the model. Capture() runs on the written and
        // on the read model alike, so a built-in text that the record dropped does not count as a
        // change.
        const bool builtInText = model.ElementAttribute(text, eid::kValue, UICore::Attr::kDataRscid).has_value();
        if (wanted(text) && builtInText && model.GetCurrentElement(type) != stamp_type::kBuiltInText)
            settings[text] = L"";
    }
    return settings;
}

// Lists the differing settings in a form a failure can print: item 15 going from 0 to 1 gives "15:
// 0 > 1". A setting that the second model lacks makes at() throw, so a lost function fails the
// test too.
std::vector<std::wstring> Changes(const Settings& before, const Settings& after) {
    std::vector<std::wstring> changes;
    for (const auto& [item, value] : before) {
        if (after.at(item) != value) changes.push_back(std::to_wstring(item) + L": " + value + L" > " + after.at(item));
    }
    return changes;
}

class RoundTrip : public SampleQueue, public testing::WithParamInterface<const wchar_t*> {
protected:
    RoundTrip() : SampleQueue({.dataFile = GetParam(), .port = {}}) {}

    /// Runs `check` after setting each element, both ends of a range or a text.
    template <class Check>
    void ForEachValue(uint32_t item, Check check) {
        // The rules run before the check, because they may alter the value just set or other
        // settings. That is why the checks compare two whole models and do not look for the
        // requested value.
        const auto checked = [&](const std::string& value) {
            SCOPED_TRACE("function " + std::to_string(item) + " = " + value);
            model().ValidateAllItems();
            check();
        };
        if (model().GetFunctionType(item) == FunctionType::kString) {
            // The literal is split because a hexadecimal escape takes in each hex digit that
            // follows: unsplit, the b would become part of the character number. The text mixes a
            // digit, ASCII letters and a character beyond Latin-1.
            model().SetStringValue(item,
                                   L"1a\x20ac"
                                   L"b");
            checked("text");
        } else if (model().GetFunctionType(item) == FunctionType::kInteger) {
            const auto range = model().GetIntegerRange(item).value();
            for (const int32_t value : {range.min, range.max}) {
                model().SetIntegerValue(item, value);
                checked(std::to_string(value));
            }
        } else {
            // Hidden elements are skipped. The model is not reset between elements, so each one is
            // set on top of what the previous one and its recommendations left.
            for (const uint32_t element : model().ElementIds(item)) {
                if (model().GetElementStatus(item, element) == UICore::ElementStatus::kHidden) continue;
                model().SetCurrentElement(
                    item, element, {.applyRecommendations = true, .raiseFirst = true, .checkAndPropagate = true});
                checked(std::to_string(element));
            }
        }
    }

    /// Settings that mean nothing, and are not kept, unless another one is on.
    void Enable(uint32_t item) {
        // These conditions are not exclusive: one item may need several switches. A switch itself
        // is left out of its range by the + 1, as ForEachValue() sets it anyway.
        if (item == fid::kPosterSkippedTiles || item == fid::kPosterGuides) Choose(fid::kPoster, poster::kFourSheets);
        if (InRange(item, fid::kBinding, fid::kBookletMethod)) Choose(fid::kTwoSided, two_sided::kManual);
        if (item == fid::kPageOrder) Choose(fid::kPagesPerSheet, pages_per_sheet::kFour);
        if (InRange(item, fid::kStamp + 1, fid_range::kLastStamp)) Choose(fid::kStamp, 1);
        if (InRange(item, fid::kCopyGuard + 1, fid_range::kLastCopyGuard)) Choose(fid::kCopyGuard, 1);
        // Comes after the stamp has been switched on above, so the type is chosen on an active
        // stamp.
        if (item == fid::kStampPicturePath) Choose(fid::kStampType, stamp_type::kPicture);
        if (item == fid::kJobPassword) Choose(fid::kConfidentialJob, toggle::kOn);
    }

    // A second hub on the same printer, with a model of its own. It is given values by reading
    // what the first hub wrote, so a setting has to pass through the record to show up here. The
    // printer belongs to the base class and therefore exists before this member.
    DataMgr::CDataManagerInk other{{.printer = printer.handle()}};
};

TEST_P(RoundTrip, DocumentSettingsSurviveTheDevmode) {
    SetPrinterDataDword(printer.handle(), L"STMSetting", 0);
    const DriverDevmode start = Default();
    // The converter is asked for before the model of the same hub is used, the order that
    // SampleQueue::model() keeps as well.
    CConvDevInk& reader = Required(other.GetConvDev());
    for (const uint32_t item : model().GetFunctionIds()) {
        if (!IsDocumentSetting(item)) continue;
        // Going back to the start record keeps the values of one item from leaking into the next.
        // Enable() has to follow, since this call would undo its choices.
        ASSERT_TRUE(converter().DevmodeToModel(BytesOf(start)));
        Enable(item);
        ForEachValue(item, [&] {
            const DriverDevmode written = converter().ModelToDevmode();
            EXPECT_TRUE(reader.DevmodeToModel(BytesOf(written)));
            // All document settings are compared, not just the one being set, so a value that
            // disturbs a neighbour in the record is caught as well.
            EXPECT_THAT(Changes(Capture(model(), IsDocumentSetting), Capture(*other.GetUICore(), IsDocumentSetting)),
                        IsEmpty());
            // Converting a record that the driver has just written must give the same bytes, which
            // also covers fields that no captured setting shows.
            EXPECT_THAT(Differences(reader.ConvertDevmode(BytesOf(written)).value(), written), IsEmpty());
        });
    }
}

TEST_P(RoundTrip, DeviceSettingsSurviveThePropertyData) {
    CConvProp& writer = converter().GetConvProp();
    const PropertyData start = writer.BuildPropertyData();
    for (const uint32_t item : model().GetFunctionIds()) {
        if (!IsDeviceSetting(item)) continue;
        // Each item starts from the same property data, as the document test does with its
        // DEVMODE.
        ASSERT_TRUE(writer.PropertyDataToModel(start));
        ForEachValue(item, [&] {
            // The data passes straight from one converter to the other. It must be read before the
            // comparison below, which looks at the model that this fills.
            EXPECT_TRUE(Required(other.GetConvProp()).PropertyDataToModel(writer.ModelToPropertyData()));
            EXPECT_THAT(Changes(Capture(model(), IsDeviceSetting), Capture(*other.GetUICore(), IsDeviceSetting)),
                        IsEmpty());
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, RoundTrip, testing::Values(L"kx100.ini", L"kx200.ini"));

}  // namespace
}  // namespace ConvDev
