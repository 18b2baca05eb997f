#include <gmock/gmock.h>

#include <kxui/resource_ids.h>

#include "harness/redirect.h"
#include "tests/uiproc/controls/control_bench.h"

namespace control_test {
namespace {

using namespace UIProc;
using testing::ElementsAre;

constexpr int kPicture = 10;

class SettingsListPicture : public ControlBench {
protected:
    SettingsListPicture() {
        strings = {
            {IDS_LABEL_MAIN_HEADING, L"Main"}, {IDS_LABEL_INPUT_BIN, L"Source"}, {IDS_LABEL_PAPER_SIZE, L"Paper"},
            {IDS_LABEL_ORIENTATION, L"Turn"},  {IDS_LABEL_MEDIA_TYPE, L"Media"}, {IDS_LABEL_QUALITY, L"Quality"},
            {IDS_LABEL_COPIES, L"Copies"},     {IDS_LABEL_COLLATE, L"Collate"},  {IDS_LABEL_OUTPUT_PAPER, L"Output"}};
    }

    /// The labels of the list's lines as it draws them into its memory bitmap, top to bottom.
    std::vector<std::wstring> DrawnLabels() {
        drawn.clear();
        SendMessageW(Item(kPicture), WM_PAINT, 0, 0);  // the bench's dialog is not shown
        std::ranges::stable_sort(drawn, {}, &std::pair<LONG, std::wstring>::first);
        std::vector<std::wstring> labels;
        for (const auto& [top, text] : drawn) labels.push_back(text);
        return labels;
    }

    std::vector<std::pair<LONG, std::wstring>> drawn;
};

TEST_F(SettingsListPicture, KeepsTheLinesOfTheMainSettingsThatTheSheetHides) {
    const auto writes =
        REDIRECT(DrawTextW, [&](auto original, HDC dc, LPCWSTR text, int length, LPRECT area, UINT format) {
            if (GetObjectType(dc) == OBJ_MEMDC && !(format & DT_CALCRECT)) {
                const std::wstring line = length < 0 ? std::wstring(text) : std::wstring(text, length);
                if (line.ends_with(L":")) drawn.emplace_back(area->top, line);
            }
            return original(dc, text, length, area, format);
        });
    const std::string hidden = R"(show="false")";
    Open({.functions = List(fid::kInputBin, {"", ""}, hidden) + List(fid::kPaperSize, {""}) +
                       List(fid::kOrientation, {"", ""}) + List(fid::kMediaType, {"", ""}, hidden) +
                       Integer(fid::kCopies, 1, 99, 1, hidden) + List(fid::kCollate, {"", ""}),
          .controls = Control(ControlType::kCurrentSettingsPicture, kPicture, 0)});
    EXPECT_THAT(DrawnLabels(), ElementsAre(L"Source:", L"Paper:", L"Turn:", L"Media:", L"Quality:", L"Copies:",
                                           L"Collate:", L"Output:"));
}

}  // namespace
}  // namespace control_test
