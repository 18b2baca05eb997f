// What the tests of the model files share: a printer's files by id, and trees as text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "harness/test_printer.h"
#include "platform/files/folder.h"
#include "platform/locator/file_path_manager.h"
#include "platform/numbers.h"
#include "uicore/files/model_bin_handler.h"
#include "uicore/files/model_info.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {

inline ByteView BytesIn(std::string_view text) {
    return ViewOf(text.data(), text.size());
}

/// The vtable slot of a virtual method, from the member pointer, which holds its offset plus one.
template <class Method>
size_t SlotOf(Method method) {
    ptrdiff_t raw = 0;
    std::memcpy(&raw, &method, sizeof raw);
    return static_cast<size_t>(raw - 1) / sizeof(void*);
}

/// Until it goes out of scope, every object of the class of `object` calls `replacement` in that slot.
class SlotPatch {
public:
    SlotPatch(IUnknown* object, size_t slot, void* replacement) : place_(*reinterpret_cast<void***>(object) + slot) {
        VirtualProtect(place_, sizeof *place_, PAGE_READWRITE, &protection_);
        original_ = *place_;
        *place_ = replacement;
    }
    SlotPatch(const SlotPatch&) = delete;
    SlotPatch& operator=(const SlotPatch&) = delete;
    ~SlotPatch() {
        *place_ = original_;
        VirtualProtect(place_, sizeof *place_, protection_, &protection_);
    }
    void* original() const { return original_; }

private:
    void** place_;
    void* original_ = nullptr;
    DWORD protection_ = 0;
};

/// A document in the model files' namespace, long enough for its stamp to be read.
inline std::string Document(const std::string& root, const std::string& attributes, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root +
           " xmlns=\"http://schemas.kavon.example/vortex/business/v150\" " + attributes + ">\n" + body + "\n</" + root +
           ">" + std::string(256, '\n');
}

/// `E(e=1 D=t){N"Plain"}`: name, attributes, value or text, children.
inline std::wstring Describe(const CCoreBaseInfo& node) {
    std::wstring text(node.HasTag(Tag::kUnlisted) ? node.GetKeywordName() : ShortName(node.GetTag()));
    const wchar_t* separator = L"(";
    for (const AttributeRecord& record : node.Attributes()) {
        text += std::exchange(separator, L" ") + std::wstring(record.Name()) + std::wstring(ShortName(record.id)) +
                L"=" + std::wstring(record.Text());
        if (record.kind == AttrKind::kInteger) text += std::to_wstring(record.Integer());
        if (record.kind == AttrKind::kBool) text += ShortName(static_cast<BoolValue>(record.Integer()));
    }
    if (!node.Attributes().empty()) text += L")";
    if (const auto value = node.GetChildIntValue(Tag::kSelf)) {
        text += L"#" + std::to_wstring(*value);
    } else if (const auto real = node.GetChildRealValue(Tag::kSelf)) {
        text += L"~" + FormatRealNumber(static_cast<float>(*real));
    } else if (const auto content = node.GetChildText(Tag::kSelf).value_or(L""); !content.empty()) {
        text += L"\"" + content + L"\"";
    }
    separator = L"{";
    for (const auto& child : node.Children()) text += std::exchange(separator, L" ") + Describe(*child);
    return node.Children().empty() ? text : text + L"}";
}

/// A rule, with its entries in the place of its Elements: `P(m=5){E(f=9 e=11) E(f=26 e=1 I=t)}`.
inline std::wstring Describe(const CCoreProhibitInfo& rule) {
    std::wstring text = Describe(static_cast<const CCoreBaseInfo&>(rule));
    if (rule.Entries().empty()) return text;
    const bool hasChildren = !rule.Children().empty();
    if (hasChildren) text.pop_back();
    const wchar_t* separator = hasChildren ? L" " : L"{";
    for (const RuleEntry& entry : rule.Entries()) {
        text += std::exchange(separator, L" ") + std::wstring(L"E(f=") + std::to_wstring(entry.fid) + L" e=" +
                std::to_wstring(entry.eid) + (entry.inverted ? L" I=t)" : L")");
    }
    return text + L"}";
}

template <class Node, class Allocator>
std::wstring Describe(const std::vector<std::unique_ptr<Node>, Allocator>& nodes) {
    std::wstring text;
    for (const auto& node : nodes) text += (text.empty() ? L"" : L" ") + Describe(*node);
    return text;
}

/// Everything that a handler, or the model information, answers: one line for each section and function.
inline std::wstring DescribeModel(const auto& model) {
    std::wstring text;
    if (const auto info = model.GetModelInfoNode()) text += Describe(*info) + L"\n";
    FunctionMap functions;
    model.BuildFunctions(functions, {});
    for (const auto& [fid, function] : functions) {
        ElementList elements;
        model.GetElementNodes(fid, elements);
        text += Describe(*function) + L": " + Describe(elements) + L"\n";
    }
    if (RuleList rules; model.GetProhibitRules(rules)) text += Describe(rules) + L"\n";
    if (std::vector<Fid> order; model.GetPriorityFids(order)) {
        for (const Fid fid : order) text += std::to_wstring(fid) + L">";
    }
    return text;
}

/// A queue without any model file.
class PrinterFiles : public testing::Test {
protected:
    void SetUp() override {
        printer_.SetIni(L"CommonDrvInfo", L"CFGXFile", L"model.xml");
        printer_.SetIni(L"CommonDrvInfo", L"USTXFile", L"style.xml");
        printer_.SetIni(L"CommonDrvInfo", L"DeltaCfgXFile", L"delta.xml");
        ASSERT_TRUE(locator_.Initialize(printer_.driverName(), printer_.iniPath(), {.useLanguageManager = false}));
    }

    std::wstring Path(DriverFileId id) const { return locator_.GetFilePath(id).value(); }
    void Put(DriverFileId id, std::string_view content) const {
        CKXDirCtrl::CreateTree(Path(id));
        harness::PutFile(Path(id), content);
    }

    harness::TestPrinter printer_;
    FileUtil::CFilePathManagerInk locator_;
};

}  // namespace UICore
