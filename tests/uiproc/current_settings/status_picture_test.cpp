#include <gtest/gtest.h>

#include <kxui/resource_ids.h>
#include <map>
#include <set>

#include "commuutil/stm_wrapper.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/current_settings/settings_pictures.h"

namespace control_test {
namespace {

using namespace UIProc;
using CommuUtil::StatusState;

constexpr int kPicture = 10;
constexpr UINT_PTR kStatusPoll = 101, kMonitorRequest = 100;

class StatusPicture : public ControlBench {
protected:
    void Open(uint32_t capabilities) {
        ControlBench::Open({.functions = List(fid::kCollate, {"", ""}) + List(fid::kReverseOrder, {"", ""}),
                            .capabilities = "<PrinterCapsCommon value=\"" + std::to_string(capabilities) + "\"/>",
                            .controls = Control(ControlType::kSimplePreviewWithCollate, kPicture, 0)});
    }
    CCurrentSimplePreviewPictureWithPrinterStatus* Picture() {
        return dynamic_cast<CCurrentSimplePreviewPictureWithPrinterStatus*>(dialog_->FindControlById(kPicture));
    }
    CommuUtil::CSTMWrapper& Monitor() { return *package_->GetDataManager()->GetSTMWrapper(); }

    /// The tooltips that the picture offers anywhere in it.
    std::set<uint32_t> Tips() {
        RECT client{};
        GetClientRect(Item(kPicture), &client);
        POINT cursor{};
        const auto pointing = REDIRECT(GetCursorPos, [&](auto, POINT* point) {
            *point = cursor;
            return TRUE;
        });
        std::set<uint32_t> tips;
        for (int y = 0; y < client.bottom; y += 2) {
            for (int x = 0; x < client.right; x += 2) {
                cursor = {x, y};
                ClientToScreen(Item(kPicture), &cursor);
                tips.insert(Picture()->GetTooltipId());
            }
        }
        return tips;
    }
    /// Lets the poll timer tick once, and the picture draw what it learnt.
    void Tick() {
        Picture()->OnTimer(kStatusPoll);
        SendMessageW(Item(kPicture), WM_PAINT, 0, 0);  // the bench's dialog is not shown
    }
};

TEST_F(StatusPicture, OnlyAPrinterThatReportsItsStatusGetsTheStatusPicture) {
    Open(0);
    EXPECT_EQ(Picture(), nullptr);
    for (const uint32_t flag : {caps_common::kStatusPicture, caps_common::kStatusPictureAlternate}) {
        Open(flag);
        EXPECT_NE(Picture(), nullptr) << flag;
    }
}

TEST_F(StatusPicture, ShowsTheStatusOnceTheMonitorHasAnswered) {
    harness::stand_in::Script(harness::stand_in::kStatusMonitor, L"Stores", 0);
    std::map<WORD, int> loaded;
    const auto icons =
        REDIRECT(LoadImageW, [&](auto original, HINSTANCE module, LPCWSTR name, UINT type, auto... rest) {
            const WORD id = LOWORD(name);
            if (id == IDI_STATUS_2 || id == IDI_STATUS_3) {
                ++loaded[id];
                return static_cast<HANDLE>(CopyIcon(LoadIconW(nullptr, IDI_HAND)));
            }
            return original(module, name, type, rest...);
        });
    Open(caps_common::kStatusPicture);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_TRUE(Picture()->OwnsTimerId(kMonitorRequest)) << "the first picture asks the monitor";
    EXPECT_EQ(Monitor().GetQBFlag(), StatusState::kPending);

    Tick();
    EXPECT_EQ(Tips(), std::set<uint32_t>{0}) << "no answer yet";
    EXPECT_TRUE(loaded.empty());

    ASSERT_TRUE(Monitor().SetQBFlag(StatusState::kReady));
    Tick();
    EXPECT_EQ(Tips(), (std::set<uint32_t>{0, IDS_STATUS_2}));
    EXPECT_TRUE(loaded.contains(IDI_STATUS_2));

    ASSERT_TRUE(Monitor().SetQBFlag(StatusState::kPending));
    const int drawn = loaded[IDI_STATUS_2];
    Tick();
    EXPECT_GT(loaded[IDI_STATUS_2], drawn) << "an unknown status keeps the last icon";
    EXPECT_EQ(Tips(), std::set<uint32_t>{0}) << "but says nothing about it";
    ASSERT_TRUE(Monitor().SetQBFlag(StatusState::kUnavailable));
    Tick();
    EXPECT_EQ(Tips(), (std::set<uint32_t>{0, IDS_STATUS_3}));
    EXPECT_TRUE(loaded.contains(IDI_STATUS_3));
}

}  // namespace
}  // namespace control_test
