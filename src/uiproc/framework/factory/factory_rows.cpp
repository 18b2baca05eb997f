// Turns the style template's type codes into controls, dialogs and pages.
#include <algorithm>
#include <array>
#include <atomic>

#include "uiproc/framework/sheets/property_sheet.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constexpr const FeatureTable* kFrameworkTables[] = {&kStandardControls, &kMessageControls};

constinit std::array<std::atomic<uint32_t>, kLastTypeCode + 1> made{};

template <class Object>
std::unique_ptr<Object> Counted(uint32_t type, std::unique_ptr<Object> object) {
    if (object && type <= kLastTypeCode) made[type].fetch_add(1, std::memory_order_relaxed);
    return object;
}

template <class Row>
const Row* FindRow(std::span<const FeatureTable* const> tables, std::span<const Row> FeatureTable::*column,
                   const UIRes::CUSTInfoBase& node) {
    const auto type = static_cast<decltype(Row::type)>(node.GetType().value_or(0));
    for (const FeatureTable* table : tables) {
        const auto rows = table->*column;
        if (const auto row = std::ranges::find(rows, type, &Row::type); row != rows.end()) return &*row;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<CComCtrl> MakeFromTables(std::span<const FeatureTable* const> tables, CDialogCommon& dialog,
                                         const UIRes::CUSTControlInfo& info, CUIDataPackageCommon* package) {
    const ControlRow* row = FindRow(tables, &FeatureTable::controls, info);
    return row ? Counted(static_cast<uint32_t>(row->type), row->make(&dialog, &info, package)) : nullptr;
}

std::unique_ptr<CDialogCommon> MakeFromTables(std::span<const FeatureTable* const> tables,
                                              const DialogRequest& request) {
    const DialogRow* row = request.info ? FindRow(tables, &FeatureTable::dialogs, *request.info) : nullptr;
    return row ? Counted(static_cast<uint32_t>(row->type), row->make(request)) : nullptr;
}

uint32_t MadeCount(uint32_t type) {
    return type <= kLastTypeCode ? made[type].load(std::memory_order_relaxed) : 0;
}

std::unique_ptr<CComCtrl> CUIProcManagerCommon::CreateControl(CDialogCommon* dialog, CUIDataPackageCommon* package,
                                                              const UIRes::CUSTControlInfo* info) {
    if (!dialog || !info) return nullptr;
    auto control = FirstAnswer([&](auto& component) { return component.CreateControl(*dialog, package, *info); });
    return control ? std::move(control) : MakeFromTables(kFrameworkTables, *dialog, *info, package);
}

std::unique_ptr<CDialogCommon> CUIProcManagerCommon::CreateDialog(uint32_t dialogId, CUIDataPackageCommon* package,
                                                                  const UIRes::CUSTControlInfo* control,
                                                                  CDialogCommon* opener) {
    if (!hub_) return nullptr;
    const auto* style = StyleTemplate();
    const DialogRequest request{
        .dialogId = static_cast<WORD>(dialogId),
        .package = package,
        .info = style ? style->FindDialogInfo(dialogId, control ? control->GetFid().value_or(0) : 0) : nullptr,
        .opener = opener,
        .fromDeviceSheet = opener && hub_->GetSheetFlag() == DataMgr::SheetKind::kDevice,
    };
    if (auto dialog = FirstAnswer([&](auto& component) { return component.CreateDialog(request); })) return dialog;
    // A dialog whose class is not built yet is none, rather than one without the behaviour it needs.
    if (!request.info || IsDialogClassType(request.info->GetType().value_or(0))) return nullptr;
    return std::make_unique<CDialogCommon>(request);
}

std::unique_ptr<CPropertySheetCommon> CUIProcManagerCommon::CreatePropertySheetPage(const SheetSite& site,
                                                                                    WORD dialogId,
                                                                                    CUIDataPackageCommon* package) {
    auto page =
        FirstAnswer([&](auto& component) { return component.CreatePropertySheetPage(site, dialogId, package); });
    return page ? std::move(page) : std::make_unique<CPropertySheetCommon>(site, dialogId, package);
}

}  // namespace UIProc
