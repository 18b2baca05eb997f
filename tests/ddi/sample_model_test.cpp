// The sample's sources are data that no compiler checks for sense.
#include <gtest/gtest.h>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "harness/test_printer.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/resources/light_ui_resource.h"

namespace {

class SampleModel : public testing::TestWithParam<const char*> {
protected:
    harness::TestPrinter printer{{.dataFile = AnsiToWideAlloc(GetParam()) + L".ini"}};
    DataMgr::CDataManagerInk hub{{.printer = printer.handle()}};
};

TEST_P(SampleModel, EveryPresetAppliesInFullAndStillMatchesAfterADevmode) {
    auto& converter = *hub.GetConvDev();
    auto& model = *hub.GetUICore();
    EXPECT_TRUE(model.IsPresetMatching(*model.GetCurrentElement(fid::kPreset)));
    const auto defaults = converter.ModelToDevmode();
    for (const auto preset : model.ElementIds(fid::kPreset)) {
        if (preset == preset::kNone) continue;
        ASSERT_TRUE(converter.DevmodeToModel(BytesOf(defaults)));
        bool complete = false;
        model.SetCurrentElement(
            fid::kPreset, preset,
            {.applyRecommendations = true, .checkAndPropagate = true, .allRecommendationsApplied = &complete});
        EXPECT_TRUE(complete) << preset;
        EXPECT_TRUE(converter.DevmodeToModel(BytesOf(converter.ModelToDevmode()))) << preset;
        EXPECT_TRUE(model.IsPresetMatching(preset)) << preset;
    }
}

TEST_P(SampleModel, WhatIsShownHasAName) {
    const auto& model = *hub.GetUICore();
    auto& names = *hub.GetLightUIResource();
    for (const auto function : model.GetFunctionIds()) {
        if (model.GetFunctionStatus(function) == UICore::FunctionStatus::kHidden) continue;
        EXPECT_TRUE(names.GetFunctionName(function)) << function;
        if (model.GetFunctionType(function) != UICore::FunctionType::kList) continue;
        EXPECT_TRUE(model.DefaultElement(function)) << function;
        for (const auto element : model.ElementIds(function)) {
            EXPECT_TRUE(names.GetElementName(function, element)) << function << ", " << element;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Both, SampleModel, testing::Values("kx100", "kx200"),
                         [](const auto& info) { return info.param; });

}  // namespace
