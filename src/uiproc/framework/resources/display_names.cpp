#include "uiproc/framework/resources/display_names.h"

#include "platform/text.h"
#include "uicore/ui_core.h"

namespace UIRes {

using UICore::Attr;
using UICore::CNodeDataAccessor;
using UICore::CUICore;

namespace {

/// An attribute and its variants by region.
struct RegionalAttribute {
    Attr plain, worldwide, japan, overseas;

    std::optional<Attr> For(wchar_t region) const {
        if (region == L'W') return worldwide;
        if (region == L'J') return japan;
        if (region == L'A') return overseas;
        return std::nullopt;
    }
};

constexpr RegionalAttribute kName{Attr::kRscid, Attr::kRscidWw, Attr::kRscidJp, Attr::kRscidOvt};
constexpr RegionalAttribute kSubName{Attr::kSubRscid, Attr::kSubRscidWw, Attr::kSubRscidJp, Attr::kSubRscidOvt};
constexpr RegionalAttribute kElementBase{Attr::kElementBaserscid, Attr::kElementBaserscidWw, Attr::kElementBaserscidJp,
                                         Attr::kElementBaserscidOvt};

/// Reads the string ids of one function and its elements.
class NameIds {
public:
    NameIds(const CUICore& model, wchar_t region, UICore::Fid fid)
        : model_(model),
          region_(region),
          fid_(fid),
          hasVariants_((model.GetFunctionFlags(fid) & function_flag::kRegionNames) != 0) {}

    /// The region's variant, else the edition's, else the plain id.
    std::optional<uint32_t> Name(const CNodeDataAccessor& key) const {
        if (const auto id = RegionVariant(key, kName)) return id;
        if (const auto id = hasVariants_ ? Read(key, EditionAttribute()) : std::nullopt) return id;
        return Read(key, kName.plain);
    }

    std::optional<uint32_t> SubName(const CNodeDataAccessor& key) const { return Regional(key, kSubName); }

    std::optional<uint32_t> WithElementBase(std::optional<uint32_t> id) const {
        if (!id) return std::nullopt;
        return Regional(UICore::MakeFunctionKey(fid_), kElementBase).value_or(0) + *id;
    }

private:
    std::optional<uint32_t> Read(const CNodeDataAccessor& key, Attr id) const {
        return model_.GetNodeUIntAttribute(key, id).AsOptional();
    }

    std::optional<uint32_t> RegionVariant(const CNodeDataAccessor& key, const RegionalAttribute& attribute) const {
        const auto variant = hasVariants_ ? attribute.For(region_) : std::nullopt;
        return variant ? Read(key, *variant) : std::nullopt;
    }

    std::optional<uint32_t> Regional(const CNodeDataAccessor& key, const RegionalAttribute& attribute) const {
        const auto id = RegionVariant(key, attribute);
        return id ? id : Read(key, attribute.plain);
    }

    Attr EditionAttribute() const {
        const auto vendor = model_.GetCurrentElement(fid::kVendorCode).value_or(0);
        if (vendor == vendor_code::kQz || vendor == vendor_code::kQzAlternate) return Attr::kRscidOemqz;
        return vendor == vendor_code::kJx ? Attr::kRscidOemjx : Attr::kRscid;
    }

    const CUICore& model_;
    wchar_t region_;
    UICore::Fid fid_;
    bool hasVariants_;
};

CNodeDataAccessor FunctionOrUiKey(uint32_t fid) {
    return fid < fid_range::kFirstUiOnly ? UICore::MakeFunctionKey(fid)
                                         : UICore::MakeUIInfoDataKey(UICore::Tag::kDrvSubFunction, fid);
}

std::optional<std::wstring> NodeName(const CUICore& model, const CNodeDataAccessor& key) {
    const auto name = model.GetNodeName(key);
    if (!name) return std::nullopt;
    return name->substr(0, kNameCapacity - 1);
}

/// A key also finds an element by its aliases; this tells whether it was found by the id in `attribute`.
bool IsNamedBy(const CUICore& model, const CNodeDataAccessor& element, Attr attribute) {
    return model.GetNodeUIntAttribute(element, attribute).value_or(element.GetEid()) == element.GetEid();
}

}  // namespace

std::optional<std::wstring> DisplayNames::GetFunctionName(uint32_t fid) const {
    return NodeName(*model_, FunctionOrUiKey(fid));
}

std::optional<std::wstring> DisplayNames::GetElementName(uint32_t fid, uint32_t eid) const {
    return NodeName(*model_, fid < fid_range::kFirstUiOnly ? UICore::MakeElementKey(fid, eid) : FunctionOrUiKey(fid));
}

std::optional<uint32_t> DisplayNames::GetFunctionNameId(uint32_t fid) const {
    return model_->GetNodeUIntAttribute(FunctionOrUiKey(fid), Attr::kRscid).AsOptional();
}

std::optional<uint32_t> DisplayNames::GetElementNameId(uint32_t fid, uint32_t eid) const {
    const auto key = UICore::MakeElementKey(fid, eid);
    return IsNamedBy(*model_, key, Attr::kEid) ? GetNameStringId(key) : std::nullopt;
}

std::optional<uint32_t> DisplayNames::GetElementSubNameId(uint32_t fid, uint32_t subEid) const {
    const auto key = UICore::MakeElementKey(fid, subEid);
    if (!IsNamedBy(*model_, key, Attr::kSubEid)) return std::nullopt;
    const NameIds ids(*model_, regionCode_, fid);
    return ids.WithElementBase(ids.SubName(key));
}

std::optional<uint32_t> DisplayNames::GetNameStringId(const CNodeDataAccessor& key) const {
    const NameIds ids(*model_, regionCode_, key.GetFid());
    return key.kind == UICore::KeyKind::kElement ? ids.WithElementBase(ids.Name(key)) : ids.Name(key);
}

}  // namespace UIRes
