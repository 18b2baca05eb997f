/*
 * Loads a style template through the shared newest-copy search and answers section queries from
 * whichever form won, binary or XML. Initialize offers one handler of each form and keeps the one
 * that was filled; the getters turn each query into a section tag and an entry tag for that
 * handler, and answer false while none is kept.
 */
#include "uicore/files/ust_info.h"

#include "uicore/files/model_sources.h"
#include "uicore/files/ust_handlers.h"
#include "uicore/files/xml/model_dom.h"

namespace UICore {
namespace {

constexpr Tag kStyleSections[] = {Tag::kDocumentPropertySheetsInfo, Tag::kDevicePropertySheetsInfo, Tag::kDialogInfo,
                                  Tag::kMessageInfo};

}  // namespace

CUSTInfoBinHandler::CUSTInfoBinHandler() : CModelInfoBinHandler(kStyleSections) {}

// Absence and emptiness differ: a section that is present without a matching entry still answers
// true and appends nothing.
bool CUSTInfoBinHandler::GetSection(Tag section, Tag entry, NodeList& nodes) const {
    const auto records = Entries(section);
    if (!records) return false;
    for (const NodeRecord& record : *records) {
        if (record.Is(entry)) nodes.push_back(Build<CCoreBaseInfo>(record));
    }
    return true;
}

bool CUSTInfoXmlHandler::GetSection(Tag section, Tag /*entry*/, NodeList& nodes) const {
    const XmlNode parent = Section(section);
    for (const XmlNode& element : dom::ChildElements(parent)) nodes.push_back(Build<CCoreBaseInfo>(element));
    return static_cast<bool>(parent);
}

CUSTInfo::CUSTInfo() = default;
CUSTInfo::~CUSTInfo() = default;

// A null locator leaves the earlier template in place, whereas a load that fails leaves none,
// because the old handler is dropped first.
bool CUSTInfo::Initialize(HANDLE printer, const IFilePath* locator) {
    if (!locator) return false;
    handler_.reset();
    auto binary = std::make_unique<CUSTInfoBinHandler>();
    auto xml = std::make_unique<CUSTInfoXmlHandler>();
    const auto form = LoadNewestModelFile({kStyleTemplateSources, printer, *locator, 0}, *binary, *xml, com_);
    // A failed load gives an empty form, which equals neither value, so handler_ stays null.
    if (form == ModelFileForm::kBinary) handler_ = std::move(binary);
    if (form == ModelFileForm::kXml) handler_ = std::move(xml);
    return handler_ != nullptr;
}

bool CUSTInfo::GetDocumentPropertySheets(NodeList& nodes) const {
    return handler_ && handler_->GetSection(Tag::kDocumentPropertySheetsInfo, Tag::kPropertySheet, nodes);
}

bool CUSTInfo::GetDevicePropertySheets(NodeList& nodes) const {
    return handler_ && handler_->GetSection(Tag::kDevicePropertySheetsInfo, Tag::kPropertySheet, nodes);
}

bool CUSTInfo::GetDialogs(NodeList& nodes) const {
    return handler_ && handler_->GetSection(Tag::kDialogInfo, Tag::kDialog, nodes);
}

bool CUSTInfo::GetMessages(NodeList& nodes) const {
    return handler_ && handler_->GetSection(Tag::kMessageInfo, Tag::kMessage, nodes);
}

}  // namespace UICore
