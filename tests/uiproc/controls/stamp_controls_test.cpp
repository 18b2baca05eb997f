#include <gtest/gtest.h>

#include "tests/uiproc/controls/control_bench.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;

constexpr int kOpener = 20;
constexpr int kLineCheck = 30;

/// A stamp dialog of the first family with the check box on an on/off setting of its own.
Sources StampDialog(const std::string& functions) {
    return {.functions = List(241, {"", ""}) + functions,
            .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
            .dialogs = "<Dialog did=\"2\" type=\"" + std::to_string(static_cast<int>(DialogType::kStamp)) + "\">" +
                       Control(kStampTextOrderCheck, kLineCheck, 241) + Control(kOkButton, IDOK, 0) + "</Dialog>"};
}

using StampControls = ControlBench;

TEST_F(StampControls, TheLineCheckBoxIsEnabledOnlyForATextOfTwoLinesOrMore) {
    const struct {
        const wchar_t* text;
        ControlState state;
    } cases[] = {
        {L"", kDisabled},
        {L"TOP", kDisabled},
        {L"TOP\r\n", kDisabled},
        {L"TOP\r\nSECRET", kNormal},
        {L"TOP\n\r\n\rSECRET", kNormal},
        {L"TOP\rSECRET", kNormal},
        {L"TOP\nSECRET\nFILE", kNormal},
    };
    Open(StampDialog(Text(fid::kStampText, 255, "")));
    for (const auto& c : cases) {
        ASSERT_HRESULT_SUCCEEDED(model().SetStringValue(fid::kStampText, c.text));
        visits = {[&] { EXPECT_EQ(StateOf(kLineCheck), c.state) << testing::PrintToString(std::wstring(c.text)); }};
        Click(kOpener);
    }
    ASSERT_TRUE(visits.empty());

    // Only the first 64 characters of the text count.
    ASSERT_HRESULT_SUCCEEDED(model().SetStringValue(fid::kStampText, std::wstring(64, L'A') + L"\nB"));
    visits = {[&] { EXPECT_EQ(StateOf(kLineCheck), kDisabled); }};
    Click(kOpener);
}

TEST_F(StampControls, TheLineCheckBoxIsDisabledWithoutAReadableText) {
    Open(StampDialog(List(fid::kStampText, {""})));
    visits = {[&] { EXPECT_EQ(StateOf(kLineCheck), kDisabled); }};
    Click(kOpener);
    ASSERT_TRUE(visits.empty());
}

TEST_F(StampControls, OnlyTheWatermarkEditorStandsAboveTheLock) {
    constexpr int kSetting = 30;
    const struct {
        DialogType editor;
        ControlState underTheLock;
    } cases[] = {{DialogType::kUserStamp, kNormal}, {DialogType::kUserCopyGuard, kDisabled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.editor));
        Open({.functions = List(241, {"", ""}) + List(fid::kStampLock, {"", ""}) + List(fid::kCopyGuardLock, {"", ""}),
              .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
              .dialogs = "<Dialog did=\"2\" type=\"" + std::to_string(static_cast<int>(c.editor)) + "\">" +
                         Control(kStampCombo, kSetting, 241) + Control(kOkButton, IDOK, 0) + "</Dialog>"});
        Set(fid::kStampLock, toggle::kOn);
        Set(fid::kCopyGuardLock, toggle::kOn);
        visits = {[&] { EXPECT_EQ(StateOf(kSetting), c.underTheLock); }};
        Click(kOpener);
        ASSERT_TRUE(visits.empty());
        Close();
    }
}

}  // namespace
}  // namespace control_test
