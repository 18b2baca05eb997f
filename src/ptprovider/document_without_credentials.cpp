#include "ptprovider/document_without_credentials.h"

#include "datamgr/devmode/devmode_credentials.h"
#include "platform/guard.h"
#include "ptprovider/base64.h"
#include "ptprovider/xml/schema_names.h"

namespace PTProvider {
namespace {

namespace dom = UICore::dom;
using UICore::XmlNode;

/// Whatever its prefix: a name that the provider would not recognise can still carry credentials.
bool IsNamed(const XmlNode& element, std::wstring_view local) {
    return UICore::SplitQualifiedName(dom::GetAttribute(element, L"name").value_or(L"")).local == local;
}

/// A text that does not decode is dropped, since nobody can tell where its credentials are.
void BlankSnapshot(const XmlNode& holder) {
    for (const XmlNode& value : dom::ChildElements(holder)) {
        const auto devmode = Base64Decode(dom::Text(value).value_or(L""));
        ThrowIfFailed(value->put_text(Bstr(devmode ? Base64Encode(ConvDev::WithoutCredentials(*devmode)) : L"").get()));
    }
}

void BlankSnapshotsBelow(const XmlNode& parent) {
    for (const XmlNode& element : dom::ChildElements(parent)) {
        if (!IsNamed(element, kDevmodeSnapshotName)) {
            BlankSnapshotsBelow(element);
        } else if (dom::BaseName(element) != KindName(Kind::kParameterDef)) {
            BlankSnapshot(element);
        } else {
            for (const XmlNode& property : dom::ChildElements(element)) {
                if (IsNamed(property, L"DefaultValue")) BlankSnapshot(property);
            }
        }
    }
}

}  // namespace

std::optional<Bytes> TextWithoutCredentials(const UICore::XmlDocument& document) {
    const auto text = dom::Serialize(document);
    UICore::XmlDocument copy;
    if (!text || dom::Parse(*text, copy) != S_OK) return std::nullopt;
    BlankSnapshotsBelow(dom::Root(copy));
    return dom::Serialize(copy);
}

}  // namespace PTProvider
