#include "uiproc/framework/controls/printer/printer_info_list.h"

#include <algorithm>

#include "datamgr/conv_dev.h"
#include "platform/spooler/printer_data.h"
#include "uiproc/framework/controls/control_drawing.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

namespace {

using UICore::Eid;
using UICore::Fid;

constexpr size_t kModelNameCapacity = 257;
constexpr int kExtentSlack = 5;
constexpr wchar_t kNone[] = L"-";
constexpr wchar_t kIndent[] = L"    ";

}  // namespace

bool CListBoxPrinterInfo::OnInitDialog() {
    const UICore::CUICore* model = Model();
    if (!Package() || !Manager() || !model) return false;
    functions_.clear();
    for (const Fid fid : model->GetFunctionIds()) {
        if (model->GetFunctionFlags(fid) & function_flag::kPrinterInformation) functions_.push_back(fid);
    }
    return true;
}

bool CListBoxPrinterInfo::GetPrinterModelName(std::wstring& name) {
    name.clear();
    const HANDLE printer = Hub() ? Hub()->GetPrinterHandle() : nullptr;
    if (!printer || !Model()) return false;
    name = GetPrinterDataString(printer, ConvDev::kModelNameValue, kModelNameCapacity).value_or(L"");
    return !name.empty();
}

bool CListBoxPrinterInfo::GetInstalledOptionRecord(int index, ConvDev::OptionEntry& record) const {
    if (index < 0 || !property_) return false;
    // The count is as the printer stored it; the record has room for no more than these.
    const size_t count = std::min<size_t>(property_->optionCount, ConvDev::kMaxOptionEntries);
    if (static_cast<size_t>(index) >= count) return false;
    record = property_->options[index];
    return true;
}

std::vector<std::wstring> CListBoxPrinterInfo::OptionalSourceLines() {
    std::vector<std::wstring> lines;
    const uint32_t installed = static_cast<uint32_t>(Model()->IntegerValue(fid::kInstalledBins).value_or(-1));
    UIRes::IUIResource& resource = *Resource();
    int position = 0, option = 0;
    for (const Eid bin : Model()->ElementIds(fid::kInputBin)) {
        const int i = position++;
        const uint32_t flags = Model()->ElementAttribute(fid::kInputBin, bin, UICore::Attr::kFlag).value_or(0);
        if (flags & bin_flag::kAlwaysInstalled) continue;
        const int k = option++;
        const bool present = i < 32 && (installed >> i & 1) != 0;
        if (!present || Model()->ElementAttribute(fid::kInputBin, bin, UICore::Attr::kOptional) != 1) continue;

        const std::wstring name = resource.GetElementName(fid::kInputBin, bin).value_or(kNone);
        ConvDev::OptionEntry record{};
        const bool known = GetInstalledOptionRecord(k, record) && (record.flags & ConvDev::OptionEntry::kValid) &&
                           (record.flags & ConvDev::OptionEntry::kHasPaperSize);
        const auto paper = known ? resource.GetElementName(fid::kPaperSize, record.paperSize) : std::nullopt;
        const auto media = paper && (record.flags & ConvDev::OptionEntry::kHasMediaType)
                               ? resource.GetElementName(fid::kMediaType, record.mediaType)
                               : std::nullopt;
        if (!paper) {
            lines.push_back(kIndent + name);
        } else {
            // Without a media type, the size stands alone in the brackets.
            lines.push_back(kIndent + name + L"[" + *paper + (media ? L" - " + *media : L"") + L"]");
        }
    }
    if (lines.empty()) {
        const WORD none = Manager()->GetPrinterInfoListIds().noOptionalSource;
        lines.push_back(kIndent + resource.LoadResString(none).value_or(L""));
    }
    return lines;
}

std::vector<std::wstring> CListBoxPrinterInfo::ValueLines(Fid fid) {
    if (fid == fid::kInstalledBins) return OptionalSourceLines();
    if (fid == fid::kPrinterModel) {
        std::wstring name;
        if (!GetPrinterModelName(name) ||
            Model()->GetCurrentElement(fid::kPrinterModel).value_or(printer_model::kUnknown) ==
                printer_model::kUnknown) {
            name = Resource()->GetElementName(fid::kPrinterModel, printer_model::kUnknown).value_or(kNone);
        }
        return {kIndent + name};
    }
    const std::wstring value = Manager()->GetValueText(fid).value_or(kNone);
    return {kIndent + value + (fid == fid::kPrinterMemory ? L" MB" : L"")};
}

void CListBoxPrinterInfo::Refresh() {
    const HANDLE printer = Hub() ? Hub()->GetPrinterHandle() : nullptr;
    ConvDev::CConvDevInk* converter = printer && Manager() && Model() && Resource() ? Hub()->GetConvDev() : nullptr;
    if (!converter) return;

    property_ = ConvDev::ReadValidPropertyData(printer);
    if (!property_) property_ = converter->GetConvProp().ModelToPropertyData();

    ResetContent();
    const WindowDC dc(GetHwnd());
    const ScopedSelect font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(GetParent(GetHwnd()), WM_GETFONT, 0, 0)));
    int widest = 0;
    const auto add = [&](const std::wstring& line) {
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), line.c_str(), static_cast<int>(line.size()), &extent);
        widest = std::max<int>(widest, extent.cx);
        AddString(line);
    };
    for (const Fid fid : functions_) {
        if (!Manager()->IsFunctionVisible(fid)) continue;
        add(Resource()->GetFunctionName(fid).value_or(kNone));
        for (const std::wstring& line : ValueLines(fid)) add(line);
    }

    RECT client{};
    GetClientRect(GetHwnd(), &client);
    if (client.right - client.left < widest) SetHorizontalExtent(widest + kExtentSlack);
}

}  // namespace UIProc
