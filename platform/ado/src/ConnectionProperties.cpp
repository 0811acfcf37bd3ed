/*
 * Implements the connection's dynamic properties. PropertyValues holds a list of named, typed
 * VARIANT values. The COM Properties collection, and each Property it hands out, reach that list
 * through a shared_ptr and an index rather than holding copies. Writes through a Property go
 * through PropertyValues::set, so they are converted to the property's type just as
 * connection-string values are. The list is built in the constructor and no member here adds or
 * removes entries, so the indexes kept by Property objects stay valid.
 */
#include "ConnectionProperties.h"

#include "JetTypes.h"

namespace duvrak::ado {

namespace {

using namespace ADODB;

class PropertyObject final : public AdoObject<ADODB::Property> {
 public:
  // `index` is a position in values_->all(); get_Item checks it before any PropertyObject is made.
  PropertyObject(std::shared_ptr<PropertyValues> values, size_t index)
      : AdoObject(kPropertiesSource), values_(std::move(values)), index_(index) {}

  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* pval) override {
    return guard([&] { copyVariant(property().value, pval); });
  }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT pval) override {
    return guard([&] { values_->set(property(), pval); });
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pbstr) override {
    return guard([&] { copyText(property().name, pbstr); });
  }
  HRESULT STDMETHODCALLTYPE get_Type(DataTypeEnum* ptype) override {
    return guard([&] { outArgument(ptype) = property().type; });
  }
  HRESULT STDMETHODCALLTYPE get_Attributes(long* plAttributes) override {
    return guard([&] { outArgument(plAttributes) = 0x200 | 0x400; });  // optional, readable and writable
  }

 private:
  // all() only hands out a const vector, so the const is cast away to let put_Value change the
  // entry that PropertyValues owns.
  NamedProperty& property() { return const_cast<NamedProperty&>(values_->all()[index_]); }

  std::shared_ptr<PropertyValues> values_;
  size_t index_;
};

class PropertiesObject final : public AdoObject<ADODB::Properties> {
 public:
  explicit PropertiesObject(std::shared_ptr<PropertyValues> values)
      : AdoObject(kPropertiesSource), values_(std::move(values)) {}

  HRESULT STDMETHODCALLTYPE get_Count(long* c) override {
    return guard([&] { outArgument(c) = static_cast<long>(values_->all().size()); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, ADODB::Property** ppvObject) override {
    return guard([&] {
      // readIndex tells a name from a position. Names go through find, so their case does not
      // matter.
      const CollectionIndex index = readIndex(Index);
      size_t position = 0;
      if (index.byName) {
        const NamedProperty* found = values_->find(index.name);
        if (!found) throwAdoError(adErrItemNotFound);
        // Subtracting data() turns find's pointer into the index the PropertyObject keeps.
        position = static_cast<size_t>(found - values_->all().data());
      } else {
        // Positions are zero-based. With the seven built-in entries, 0 to 6 are valid, and 7 or -1
        // give adErrItemNotFound.
        if (index.position < 0 || static_cast<size_t>(index.position) >= values_->all().size())
          throwAdoError(adErrItemNotFound);
        position = static_cast<size_t>(index.position);
      }
      shareOut(com::make<PropertyObject>(values_, position), ppvObject);
    });
  }
  // The list is fixed, so there is nothing to reload.
  HRESULT STDMETHODCALLTYPE raw_Refresh() override { return S_OK; }

 private:
  std::shared_ptr<PropertyValues> values_;
};

}  // namespace

// The types listed here are what set converts to. User ID starts as "Admin", and both passwords
// start empty.
PropertyValues::PropertyValues()
    : properties_{
          {kDataSource, adBSTR, _variant_t(L"")},
          {kPersistSecurityInfo, adBoolean, _variant_t(false)},
          {kDatabasePassword, adBSTR, _variant_t(L"")},
          {kUserId, adBSTR, _variant_t(L"Admin")},
          {kPassword, adBSTR, _variant_t(L"")},
          {L"Mode", adInteger, _variant_t(static_cast<int>(adModeShareDenyNone))},
          {L"Jet OLEDB:Engine Type", adInteger, _variant_t(5)},
      } {}

NamedProperty* PropertyValues::find(std::wstring_view name) {
  for (NamedProperty& property : properties_)
    if (sameName(property.name, name)) return &property;
  return nullptr;
}

// The value is converted into a temporary first, so a failed conversion throws and leaves the old
// value in place.
void PropertyValues::set(NamedProperty& property, const VARIANT& value) {
  _variant_t converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, variantTypeOf(property.type))))
    throwAdoError(adErrInvalidArgument);
  property.value = std::move(converted);
}

std::wstring PropertyValues::text(std::wstring_view name) {
  const NamedProperty* property = find(name);
  // A missing name, a non-string value and a null BSTR all read as an empty string.
  if (!property || property->value.vt != VT_BSTR || !property->value.bstrVal) return {};
  return std::wstring(property->value.bstrVal, SysStringLen(property->value.bstrVal));
}

bool PropertyValues::flag(std::wstring_view name) {
  const NamedProperty* property = find(name);
  // Only a VT_BOOL holding true counts. A missing property or a value of another type reads as
  // false.
  return property && property->value.vt == VT_BOOL && property->value.boolVal != VARIANT_FALSE;
}

void PropertyValues::setText(std::wstring_view name, std::wstring_view value) {
  // An unknown name is ignored without error, but a value that cannot be converted still throws
  // from set.
  if (NamedProperty* property = find(name)) set(*property, _variant_t(std::wstring(value).c_str()));
}

com::Ref<ADODB::Properties> makeProperties(std::shared_ptr<PropertyValues> values) {
  com::Ref<PropertiesObject> properties = com::make<PropertiesObject>(std::move(values));
  return com::Ref<ADODB::Properties>::adopt(properties.detach());
}

}  // namespace duvrak::ado
