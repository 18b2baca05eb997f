#include "datamgr/conv_dev.h"

#include <winspool.h>

#include <algorithm>

#include "datamgr/devmode/default_devmode.h"
#include "datamgr/devmode/derived_fields.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "datamgr/devmode/public_merge.h"
#include "datamgr/items/devmode_reader.h"
#include "datamgr/items/devmode_writer.h"
#include "datamgr/items/model_values.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

constexpr DWORD kGlobalDefaultLevel = 8;
constexpr DWORD kUserDefaultLevel = 9;

bool StoreDefaultDevmode(HANDLE printer, DWORD level, DriverDevmode devmode) {
    static_assert(sizeof(PRINTER_INFO_8W) == sizeof(PRINTER_INFO_9W));
    PRINTER_INFO_8W info{&devmode.pub};
    return SetPrinterW(printer, level, reinterpret_cast<BYTE*>(&info), 0);
}

}  // namespace

bool CConvDevInk::Attach(const std::optional<PropertyData>& stored, const LanguageCallback& language) {
    auto base = CopyCurrentDevmode(DevmodeBytes(context_.printerInfo.pDevMode));
    if (!base) {
        base = BuildDevmode(ValueSource::kDefault);
        if (!base) return false;
        if (const auto id = language()) base->common.language = *id;
    }
    base_ = *base;
    // A default that an earlier version stored may still hold passwords; none of them goes out from here.
    KeepSecretsFor(base_, DevmodeAudience::kDefault);
    properties_.BuildPropertyData();
    // A stored value that the model no longer knows must not put the queue, and the sheet that can mend it, out of use.
    if (stored) properties_.PropertyDataToModel(*stored);
    return true;
}

DriverDevmode CConvDevInk::ModelToDevmode() {
    return WriteModelToDevmode().value_or(base_);
}

std::optional<DriverDevmode> CConvDevInk::WriteModelToDevmode() {
    StartFromBase();
    if (!WriteModel(ListItems(context_.model))) return std::nullopt;
    return ForJob(own_);
}

std::optional<DriverDevmode> CConvDevInk::BuildDevmode(ValueSource source) {
    if (source == ValueSource::kCurrent) return base_;
    if (LoadInstallDefault()) {
        if (const auto installed = CopyCurrentDevmode(BytesOf(installDefault_->devmode))) return installed;
    }
    auto built = BuildDefaultDevmode();
    if (built) KeepSecretsFor(*built, DevmodeAudience::kDefault);
    return built;
}

bool CConvDevInk::DevmodeToModel(ByteView in, const ItemFilter& filter) {
    MergeInput(in);
    const bool accepted = GetItemsFromDevmode(context_, own_, uiDefaults_, filter);
    return context_.model.ValidateAllItems() == S_OK && accepted;
}

std::optional<DriverDevmode> CConvDevInk::ConvertDevmode(ByteView in) {
    const auto input = CopyCurrentDevmode(in);
    if (input && in.size() > kDevmodeSize) return std::nullopt;

    MergeInput(in);
    // Neither a refused value nor a failed check stops the conversion: the caller gets what the model holds.
    GetItemsFromDevmode(context_, own_, uiDefaults_);
    context_.model.ValidateAllItems();

    // Backwards, so that the more important of two settings has the last word in a public field.
    std::vector<uint32_t> items = ListItems(context_.model);
    std::ranges::reverse(items);
    StartFromBase();
    return WriteModel(std::move(items), input) ? ForJob(own_) : base_;
}

bool CConvDevInk::LoadInstallDefault() {
    if (auto blob = InstallDefaults().LoadInstallDefaultDevmode(context_.printer)) {
        installDefault_ = *blob;
        KeepSecretsFor(installDefault_->devmode, DevmodeAudience::kDefault);
    }
    return installDefault_.has_value();
}

bool CConvDevInk::ApplyInstallDefault(const ItemFilter& filter) {
    if (!installDefault_) return false;
    DevmodeToModel(BytesOf(installDefault_->devmode), filter);
    InstallDefaults().SetUIRegDefault(context_.printer, installDefault_->defaults, filter,
                                      CInstallDefaultInk::Target::kModel);
    return true;
}

bool CConvDevInk::ResetFlaggedItems() {
    Model& model = context_.model;
    for (const uint32_t item : ListItems(model)) {
        const bool flagged =
            item == fid::kPrinterLanguage || (model.GetFunctionFlags(item) & function_flag::kDefaultByDevice);
        if (flagged && !IsTextFunction(model, item)) model.SetDefault(item);
    }

    DriverDevmode mine = ModelToDevmode();
    KeepSecretsFor(mine, DevmodeAudience::kDefault);
    DriverDevmode everyones = mine;
    BlankCredentials(everyones);
    // A user who may not change everyone's default still gets their own.
    const bool global = StoreDefaultDevmode(context_.printer, kGlobalDefaultLevel, everyones);
    return StoreDefaultDevmode(context_.printer, kUserDefaultLevel, mine) && global;
}

/// The defaults go through the model once, because the rules may forbid some of them together.
std::optional<DriverDevmode> CConvDevInk::BuildDefaultDevmode() {
    if (!MakeDefaultDevmode(context_, own_)) return std::nullopt;
    if (context_.option == ConverterOption::kInstallation && !WriteInstallationPropertyDefaults()) return std::nullopt;
    if (!SetItemsToDevmode(context_, own_, ListItems(context_.model), ValueSource::kDefault)) return std::nullopt;
    GetItemsFromDevmode(context_, own_, uiDefaults_);
    if (context_.model.ValidateAllItems() != S_OK || !WriteModel(ListItems(context_.model))) return std::nullopt;
    return own_;
}

/// A model that is delivered locked is unlocked for the installation; the lock's default is written last.
bool CConvDevInk::WriteInstallationPropertyDefaults() {
    Model& model = context_.model;
    const bool locked = model.GetCurrentElement(fid::kSettingsLock) == toggle::kOn;
    if (locked) model.CUICore::SetCurrentElement(fid::kSettingsLock, toggle::kOff, {.checkAndPropagate = true});

    const auto write = [&](uint32_t item) { return properties_.SetItemToOwnPropertyData(item, ValueSource::kDefault); };
    const bool written =
        std::ranges::all_of(ListItems(model), [&](uint32_t item) { return item == fid::kSettingsLock || write(item); });
    return (!locked || write(fid::kSettingsLock)) && written;
}

CInstallDefaultInk CConvDevInk::InstallDefaults() const {
    return {context_.printerInfo, context_.store, context_.model, context_.paths};
}

DriverDevmode CConvDevInk::ForJob(DriverDevmode devmode) const {
    KeepSecretsFor(devmode, context_.option == ConverterOption::kDeviceContext ? DevmodeAudience::kDeviceContext
                                                                               : DevmodeAudience::kJob);
    return devmode;
}

void CConvDevInk::StartFromBase() {
    own_ = base_;
    RefreshCapabilities(context_.logPrinter, own_);
}

void CConvDevInk::MergeInput(ByteView in) {
    StartFromBase();
    if (auto current = CopyCurrentDevmode(in)) {
        current->pub = own_.pub;
        own_ = *current;
    }
    if (CheckDevmode(in) != DevmodeClass::kInvalid) MergePublicFields(*ByteReader(in).At<DEVMODEW>(0), own_.pub);
    if (own_.common.extFlags & ext_flag::kPointAndPrint) loadedPointAndPrint_ = true;
    uiDefaults_ = ReadUIRegDefaults(context_);
}

bool CConvDevInk::WriteModel(std::vector<uint32_t> items, const std::optional<DriverDevmode>& input) {
    if (!SetItemsToDevmode(context_, own_, std::move(items), ValueSource::kCurrent)) return false;
    const bool pointAndPrint = loadedPointAndPrint_ || (uiDefaults_ && uiDefaults_->pointAndPrintClient);
    DeriveFields(context_, {properties_.GetOwnPropertyData(), input, pointAndPrint}, own_);
    return true;
}

}  // namespace ConvDev
