#include "commuutil/modules/core_module.h"

namespace CommuUtil {

bool CMORVACoreModule::Load(const std::wstring& printerName, uint32_t mode, const std::wstring& modulePath) {
    Unload();
    if (!module_.Load(modulePath) || !BindEntries()) {
        Unload();
        return false;
    }
    session_ = entries_.initialize(printerName.c_str(), mode);
    if (!session_) Unload();
    return session_ != nullptr;
}

bool CMORVACoreModule::BindEntries() {
    Entries& e = entries_;
    const bool required = module_.Bind(e.initialize, "Initialize") & module_.Bind(e.release, "Release") &
                          module_.Bind(e.checkModelName, "CheckModelNameHasChanged") &
                          module_.Bind(e.updatePrinterInfo, "UpdatePrinterInfo") &
                          module_.Bind(e.updateCfgxFile, "UpdateCFGXFile") & module_.Bind(e.getDword, "GetDWORDValue") &
                          module_.Bind(e.getString, "GetStringValueW") & module_.Bind(e.getStruct, "GetStructValue") &
                          module_.Bind(e.setDword, "SetDWORDValue") & module_.Bind(e.setString, "SetStringValueW") &
                          module_.Bind(e.setStruct, "SetStructValue");
    module_.Bind(e.printJobsExist, "PrintJobsExists");
    module_.Bind(e.deletePrintJobs, "DeletePrintJobs");
    return required;
}

void CMORVACoreModule::Unload() {
    if (session_ && entries_.release) entries_.release(session_);
    session_ = nullptr;
    entries_ = {};
    module_.Free();
}

int CMORVACoreModule::CheckModelNameHasChanged() const {
    return session_ && entries_.checkModelName ? entries_.checkModelName(session_) : 0;
}

int CMORVACoreModule::UpdatePrinterInfo(int first, int second, int third) const {
    return session_ && entries_.updatePrinterInfo ? entries_.updatePrinterInfo(session_, first, second, third)
                                                  : kUpdateUnavailable;
}

int CMORVACoreModule::UpdateCFGXFile(int first, int second, int third) const {
    return session_ && entries_.updateCfgxFile ? entries_.updateCfgxFile(session_, first, second, third) : 0;
}

int CMORVACoreModule::GetDWORDValue(uint32_t id, uint32_t subId, DWORD& value) const {
    return session_ && entries_.getDword ? entries_.getDword(session_, id, subId, &value) : 0;
}

int CMORVACoreModule::GetStructValue(uint32_t id, uint32_t subId, std::span<uint8_t> buffer) const {
    if (!session_ || !entries_.getStruct) return 0;
    return entries_.getStruct(session_, id, subId, buffer.data(), static_cast<DWORD>(buffer.size()));
}

int CMORVACoreModule::SetDWORDValue(uint32_t id, uint32_t subId, DWORD value) const {
    return session_ && entries_.setDword ? entries_.setDword(session_, id, subId, value) : 0;
}

int CMORVACoreModule::SetStringValueW(uint32_t id, uint32_t subId, const wchar_t* text) const {
    return session_ && entries_.setString ? entries_.setString(session_, id, subId, text) : 0;
}

int CMORVACoreModule::ClearStringValue10() const {
    return SetStringValueW(10, 0, L"");
}

int CMORVACoreModule::PrintJobsExists() const {
    return session_ && entries_.printJobsExist ? entries_.printJobsExist(session_) : 0;
}

int CMORVACoreModule::DeletePrintJobs() const {
    return session_ && entries_.deletePrintJobs ? entries_.deletePrintJobs(session_) : 0;
}

}  // namespace CommuUtil
