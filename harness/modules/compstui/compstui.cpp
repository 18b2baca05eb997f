// The print system's sheet host, as far as a driver with pages of its own uses it. Wine's has no start page and
// hands no result back.

#include <list>
#include <vector>

#include "platform/driver_interface.h"
#include "platform/module_unload.h"

namespace {

struct Sheet;

/// What a handle given to a callback points at: a callback or a page, under the callback that added it.
struct Node {
    Sheet* sheet;
    Node* parent;
    // Stays null for a page; the loops over all nodes tell the two kinds apart by it.
    SheetCallback callback = nullptr;
    PROPSHEETUI_INFO info{};
    UINT pageIndex = 0;

    // Passes the node's own `info` each time, so that what the callback stores there, such as its
    // user data or result, is still there at the next call.
    LONG Call(WORD reason, void* parameter) {
        info.Reason = reason;
        return callback(&info, reinterpret_cast<LPARAM>(parameter));
    }
};

struct Sheet {
    // A list, because its elements never move: their addresses serve as handles and parent links
    // while more nodes are added.
    std::list<Node> nodes;
    std::vector<HPROPSHEETPAGE> pages;
    UINT startPage = 0;
};

LONG_PTR CALLBACK OnRequest(HANDLE handle, UINT function, LPARAM first, LPARAM second);

// The callback adds its pages and further callbacks through OnRequest while it is being called
// here, so this can run nested. A callback that answers INIT with 0 or less yields null, but its
// node stays in the list and still receives DESTROY.
Node* AddCallback(Sheet& sheet, Node* parent, SheetCallback callback, LPARAM parameter) {
    Node& node = sheet.nodes.emplace_back(Node{&sheet, parent, callback});
    node.info = {.cbSize = sizeof node.info,
                 .Version = PROPSHEETUI_INFO_VERSION,
                 .Flags = PSUIINFO_UNICODE,
                 .hComPropSheet = &node,
                 .pfnComPropSheet = OnRequest,
                 .lParamInit = parameter};
    node.Call(PROPSHEETUI_REASON_BEFORE_INIT, reinterpret_cast<void*>(parameter));
    return node.Call(PROPSHEETUI_REASON_INIT, reinterpret_cast<void*>(parameter)) > 0 ? &node : nullptr;
}

/// Tells each callback above `node`, for as long as they accept the result; answers how many did.
LONG_PTR PassResultUp(Node* node, LRESULT result) {
    LONG_PTR told = 0;
    for (; node->parent; node = node->parent, ++told) {
        SETRESULT_INFO info{.cbSize = sizeof info, .hSetResult = node, .Result = result};
        // For a page under callback B under root A, B hears of the page's result first, then A
        // hears of B's, and the answer is 2. If B refuses, A is not told and the answer is 0.
        if (node->parent->Call(PROPSHEETUI_REASON_SET_RESULT, &info) <= 0) break;
    }
    return told;
}

LONG_PTR CALLBACK OnRequest(HANDLE handle, UINT function, LPARAM first, LPARAM second) {
    auto* caller = static_cast<Node*>(handle);
    Sheet& sheet = *caller->sheet;
    switch (function) {
        case CPSFUNC_ADD_HPROPSHEETPAGE: {
            if (!first) return 0;
            Node& page = sheet.nodes.emplace_back(Node{&sheet, caller});
            // Taken before the page is appended, so the first page gets index 0.
            page.pageIndex = sheet.pages.size();
            sheet.pages.push_back(reinterpret_cast<HPROPSHEETPAGE>(first));
            return reinterpret_cast<LONG_PTR>(&page);
        }
        case CPSFUNC_ADD_PFNPROPSHEETUIW:
            return reinterpret_cast<LONG_PTR>(
                AddCallback(sheet, caller, reinterpret_cast<SheetCallback>(first), second));
        case CPSFUNC_SET_HSTARTPAGE:
            if (!first) return FALSE;
            sheet.startPage = reinterpret_cast<Node*>(first)->pageIndex;
            return TRUE;
        case CPSFUNC_SET_RESULT: return first ? PassResultUp(reinterpret_cast<Node*>(first), second) : -1;
        case CPSFUNC_GET_PAGECOUNT: return sheet.pages.size();
        default: return 0;
    }
}

LONG Show(Sheet& sheet, HWND owner) {
    PROPSHEETUI_INFO_HEADER wanted{.cbSize = sizeof wanted, .hWndParent = owner};
    for (Node& node : sheet.nodes) {
        // Asks the callbacks in the order in which they were added, until one has supplied a
        // title.
        if (node.callback && !wanted.pTitle) node.Call(PROPSHEETUI_REASON_GET_INFO_HEADER, &wanted);
    }
    PROPSHEETHEADERW header{.dwSize = sizeof header, .hwndParent = owner, .hInstance = wanted.hInst};
    if (wanted.Flags & PSUIHDRF_PROPTITLE) header.dwFlags |= PSH_PROPTITLE;
    if (wanted.Flags & PSUIHDRF_NOAPPLYNOW) header.dwFlags |= PSH_NOAPPLYNOW;
    header.pszCaption = wanted.pTitle ? wanted.pTitle : L"";
    header.nStartPage = sheet.startPage;
    // Emptying `sheet.pages` keeps the caller's clean-up from destroying the same pages a second
    // time.
    auto pages = std::exchange(sheet.pages, {});  // the sheet destroys them
    header.nPages = pages.size();
    header.phpage = pages.data();
    return PropertySheetW(&header) < 0 ? ERR_CPSUI_GETLASTERROR : CPSUI_OK;
}

}  // namespace

LONG APIENTRY CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI callback, LPARAM parameter, DWORD* result) {
    Sheet sheet;
    // The declared type lacks the calling convention that every caller uses.
    const auto entry = reinterpret_cast<SheetCallback>(callback);
    const Node* root = entry ? AddCallback(sheet, nullptr, entry, parameter) : nullptr;
    const LONG answer = root && !sheet.pages.empty() ? Show(sheet, owner) : ERR_CPSUI_NO_PROPSHEETPAGE;
    // Read while the nodes still exist, and before DESTROY gives the callback another chance to
    // change it.
    if (root && result) *result = root->info.Result;
    // Pages are left here only when no sheet was shown, for instance because the root callback
    // refused after adding some.
    for (const HPROPSHEETPAGE page : sheet.pages) DestroyPropertySheetPage(page);
    // Newest first, so that a callback is destroyed before the one that added it.
    for (auto node = sheet.nodes.rbegin(); node != sheet.nodes.rend(); ++node) {
        if (node->callback) node->Call(PROPSHEETUI_REASON_DESTROY, nullptr);
    }
    return answer;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
