#include "harness/ui_driver.h"

#include <gtest/gtest.h>

namespace harness {
namespace {

TEST(UiDriver, FollowsNestedDialogsAndClosesWhatIsLeftOpen) {
    int outer = 0, inner = 0;
    {
        UiDriver ui([&] { outer = MessageBoxW(nullptr, L"Outer?", L"First", MB_OKCANCEL); });
        EXPECT_EQ(ui.Message(), L"Outer?");
        ui.Do([&, owner = ui.Top()] { inner = MessageBoxW(owner, L"Inner?", L"Second", MB_YESNO); });
        EXPECT_EQ(ui.Title(), L"Second");
        EXPECT_EQ(ui.Depth(), 1);
        EXPECT_THROW(ui.Press(IDRETRY), std::runtime_error);
        ui.Press(IDYES);
        EXPECT_EQ(inner, IDYES);
        EXPECT_EQ(ui.Title(), L"First");
    }
    EXPECT_EQ(outer, IDCANCEL);
}

}  // namespace
}  // namespace harness
