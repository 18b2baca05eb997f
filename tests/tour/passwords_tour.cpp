#include "kxui/resource_ids.h"
#include "sample/ui/more_options/ids.h"
#include "sample/ui/passwords/ids.h"
#include "tests/support/custom_ui.h"
#include "tests/tour/tour.h"

TEST_P(Tour, PasswordDialogs) {
    {
        harness::Preferences ui(printer_);
        ui.OpenPageWith(IDC_ACCESS_LOGIN);
        ui.Press(IDC_ACCESS_LOGIN);
        Look(ui, L"restricted-login");
    }
    // The confidential job's controls open these two; a UI context of the test's own shows them as well.
    custom_ui::Context context(printer_);
    const struct {
        WORD id;
        const wchar_t* name;
    } stops[] = {{IDD_JOB_PASSWORD, L"job-password"}, {IDD_COMM_PASSWORD, L"communication-password"}};
    for (const auto& stop : stops) {
        custom_ui::OpenDialog ui(context, stop.id);
        ASSERT_TRUE(ui.IsOpen()) << harness::Utf8(stop.name);
        Look(ui, stop.name);
    }
}
