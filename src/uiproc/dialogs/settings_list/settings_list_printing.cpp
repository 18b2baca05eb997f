// The list printed: a title and lines, going on to further pages.
#include "uiproc/dialogs/settings_list/settings_list_dialog.h"

#include "platform/handles.h"

namespace UIProc {

namespace {

constexpr wchar_t kDocumentName[] = L"SETTING_INFO";
constexpr int kTitlePoints = 16;
constexpr int kLinePoints = 12;

UniqueFont ListFont(HDC dc, int points, LONG weight) {
    LOGFONTW font{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWidth = 0;
    font.lfWeight = weight;
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

bool PrintSettingsList(HDC dc, const std::wstring& title, const std::vector<std::wstring>& lines, bool rightToLeft) {
    const DOCINFOW document{.cbSize = sizeof(DOCINFOW), .lpszDocName = kDocumentName};
    if (StartDocW(dc, &document) <= 0) return false;
    if (StartPage(dc) <= 0) {
        EndDoc(dc);
        return false;
    }
    const UINT alignment = GetTextAlign(dc);
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (rightToLeft) {
        SetTextAlign(dc, TA_RTLREADING | TA_RIGHT);
        format |= DT_RTLREADING | DT_RIGHT;
    }
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    const RECT printable{offsetX, offsetY, GetDeviceCaps(dc, HORZRES) - offsetX, GetDeviceCaps(dc, VERTRES) - offsetY};

    // Measures a text at the top of `at`, and draws it there.
    const auto draw = [&](const std::wstring& text, RECT& at) {
        RECT measured = at;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
        measured.left = at.left;
        measured.right = at.right;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format);
        return measured;
    };

    bool pagesDone = true;
    RECT at = printable;
    {
        const UniqueFont font = ListFont(dc, kTitlePoints, FW_BOLD);
        const HGDIOBJ before = SelectObject(dc, font.get());
        at.top = draw(title, at).bottom;
        SelectObject(dc, before);
    }
    const UniqueFont font = ListFont(dc, kLinePoints, FW_NORMAL);
    const HGDIOBJ before = SelectObject(dc, font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    at.top += metrics.tmHeight;
    for (const std::wstring& line : lines) {
        RECT measured = at;
        const std::wstring text = line.empty() ? L" " : line;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
        if (measured.bottom > printable.bottom && at.top > printable.top) {
            pagesDone = EndPage(dc) > 0 && StartPage(dc) > 0 && pagesDone;
            SelectObject(dc, font.get());  // a new page starts with the device context's defaults
            at.top = printable.top;
        }
        at.top = draw(text, at).bottom;
    }
    SelectObject(dc, before);
    pagesDone = EndPage(dc) > 0 && pagesDone;
    const bool ended = EndDoc(dc) > 0;
    SetTextAlign(dc, alignment);
    return pagesDone && ended;
}

}  // namespace UIProc
