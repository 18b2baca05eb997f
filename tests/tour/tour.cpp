/*
 * Judges the layout of a page or dialog by measuring its visible child windows. LookAt runs
 * CheckLayout on the page and on the popup if there is one, then saves a picture when the
 * environment names a folder. CheckLayout takes one snapshot of the items and compares each with
 * the dialog's rectangle and with the items before it, so a pair is tested once. The fixture sets
 * up the printer and language for each edition.
 */
#include "tests/tour/tour.h"

#include <windowsx.h>

#include <algorithm>

#include "harness/window_picture.h"

using harness::Utf8;
using harness::WindowClass;
using harness::WindowText;

namespace {

struct Item {
    HWND window;
    RECT bounds;
    std::wstring text;
    bool isStatic, isButton;
    LONG style;

    // Button kinds are numbers within the masked bits and not separate flags, so they are compared
    // as a whole.
    bool IsGroup() const { return isButton && (style & BS_TYPEMASK) == BS_GROUPBOX; }
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so this takes plain texts and leaves out
    // icons and drawn frames.
    bool HasLabel() const { return isButton || (isStatic && (style & SS_TYPEMASK) <= SS_RIGHT); }
    std::string Name() const { return std::to_string(GetDlgCtrlID(window)) + " \"" + Utf8(text) + "\""; }
};

std::vector<Item> ShownItems(HWND dialog) {
    std::vector<Item> items;
    for (const HWND window : harness::ChildrenOf(dialog)) {
        if (!IsWindowVisible(window)) continue;
        Item item{window,
                  {},
                  WindowText(window),
                  WindowClass(window) == WC_STATICW,
                  WindowClass(window) == WC_BUTTONW,
                  GetWindowLongW(window, GWL_STYLE)};
        GetWindowRect(window, &item.bounds);
        items.push_back(item);
    }
    return items;
}

bool Contains(const RECT& outer, const RECT& inner) {
    RECT both;
    // The union equals `outer` only if `inner` adds nothing to it. UnionRect ignores an empty
    // rectangle, so an empty `inner` counts as contained.
    return UnionRect(&both, &outer, &inner) && EqualRect(&both, &outer);
}

/// What a button's frame, or its box or circle, takes of its width.
int ReservedWidth(const Item& item) {
    if (!item.isButton) return 0;
    const LONG kind = item.style & BS_TYPEMASK;
    // A check box or radio button drawn as a push button counts as one, with 6 pixels instead of
    // 17.
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || (item.style & BS_PUSHLIKE) ? 6 : 17;
}

bool IsClipped(const Item& item) {
    if (!item.HasLabel() || item.text.empty() || (item.isButton && (item.style & (BS_ICON | BS_BITMAP)))) return false;
    const WindowDC screen;
    const ScopedSelect font(screen.get(), GetWindowFont(item.window));
    const int width = item.bounds.right - item.bounds.left - ReservedWidth(item);
    const bool wraps = item.isStatic || (item.style & BS_MULTILINE);
    RECT needed{0, 0, width, 0};
    // DT_CALCRECT measures without drawing. A single line grows to the right, so a text of 100
    // pixels in 90 is clipped; a wrapped one grows downwards, and wider only for a word that does
    // not fit.
    DrawTextW(screen.get(), item.text.c_str(), -1, &needed,
              DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE) |
                  (item.isStatic && (item.style & SS_NOPREFIX) ? DT_NOPREFIX : 0));
    // One pixel of extra height is allowed: 14 pixels of text pass in an item 13 high.
    return needed.right > width || needed.bottom > item.bounds.bottom - item.bounds.top + 1;
}

bool Overlap(const Item& a, const Item& b) {
    // A group box may hold other items entirely, but one that merely crosses its frame still
    // counts as overlapping.
    if ((a.IsGroup() && Contains(a.bounds, b.bounds)) || (b.IsGroup() && Contains(b.bounds, a.bounds))) return false;
    RECT shared;
    // An up-down control shares its field's border.
    return IntersectRect(&shared, &a.bounds, &b.bounds) && shared.right - shared.left > 2;
}

wchar_t AccessKey(const Item& item) {
    const size_t mark = item.text.find(L'&');
    // Lower case makes "&S" and "&s" the same key. 0 means no key, and CheckLayout never matches
    // two of those.
    return item.HasLabel() && mark != std::wstring::npos ? towlower(item.text[mark + 1]) : 0;
}

/// Whether a frame holds any shown item: one whose items are all hidden is left standing empty.
bool FramesAnything(const Item& group, const std::vector<Item>& items) {
    return std::ranges::any_of(items, [&](const Item& other) {
        // Empty items are excluded first, since Contains would accept them in any frame.
        return other.window != group.window && !IsRectEmpty(&other.bounds) && Contains(group.bounds, other.bounds);
    });
}

void CheckLayout(HWND dialog) {
    RECT whole;
    GetWindowRect(dialog, &whole);
    const auto items = ShownItems(dialog);
    for (auto item = items.begin(); item != items.end(); ++item) {
        EXPECT_TRUE(IsRectEmpty(&item->bounds) || Contains(whole, item->bounds)) << item->Name() << " sticks out";
        EXPECT_TRUE(!item->IsGroup() || FramesAnything(*item, items)) << item->Name() << " frames nothing";
        EXPECT_FALSE(IsClipped(*item)) << item->Name() << " is clipped";
        for (auto other = items.begin(); other != item; ++other) {
            EXPECT_FALSE(Overlap(*item, *other)) << item->Name() << " overlaps " << other->Name();
            EXPECT_FALSE(AccessKey(*item) && AccessKey(*item) == AccessKey(*other))
                << item->Name() << " has the access key of " << other->Name();
        }
    }
}

}  // namespace

Tour::Tour() : printer_({.dataFile = GetParam().model + L".ini"}) {
    printer_.ChooseLanguage(GetParam().language);
}

void LookAt(harness::UiDriver& ui, const std::wstring& name, const Edition& edition) {
    SCOPED_TRACE(Utf8(name));
    CheckLayout(ui.Page());
    if (ui.Popup()) CheckLayout(ui.Popup());
    // Without the variable a stop only checks the layout.
    if (const wchar_t* folder = _wgetenv(L"KXUI_PICTURES")) {
        harness::SavePicture(ui, folder + (L"/" + name) + L"-" + edition.model + L"-" + edition.languageTag + L".bmp");
    }
}

const Edition kEditions[4] = {
    {L"kx100", L"en", 0x0409},
    {L"kx100", L"ar", 0x1801},
    {L"kx200", L"en", 0x0409},
    {L"kx200", L"ar", 0x1801},
};

// PrintToStringParamName makes test names of this text, and those allow only letters, digits and
// underscores: kx100_en.
void PrintTo(const Edition& edition, std::ostream* out) {
    *out << Utf8(edition.model + L"_" + edition.languageTag);
}

INSTANTIATE_TEST_SUITE_P(, Tour, testing::ValuesIn(kEditions), testing::PrintToStringParamName());
