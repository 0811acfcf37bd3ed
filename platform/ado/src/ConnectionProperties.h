// The dynamic properties of a connection ("Data Source", "Persist Security Info",
// "Jet OLEDB:Database Password", ...) and the Properties collection that shows them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AdoObject.h"

namespace duvrak::ado {

struct NamedProperty {
  std::wstring name;
  ADODB::DataTypeEnum type;
  _variant_t value;
};

// The values, shared by the connection and the property objects it hands out.
class PropertyValues {
 public:
  PropertyValues();

  const std::vector<NamedProperty>& all() const { return properties_; }
  // Null when the name is unknown (matched without case).
  NamedProperty* find(std::wstring_view name);
  // Stores the value converted to the property's type; adErrInvalidArgument when it cannot be.
  void set(NamedProperty& property, const VARIANT& value);

  std::wstring text(std::wstring_view name);
  bool flag(std::wstring_view name);
  void setText(std::wstring_view name, std::wstring_view value);

 private:
  std::vector<NamedProperty> properties_;
};

inline constexpr const wchar_t* kDataSource = L"Data Source";
inline constexpr const wchar_t* kPersistSecurityInfo = L"Persist Security Info";
inline constexpr const wchar_t* kDatabasePassword = L"Jet OLEDB:Database Password";
inline constexpr const wchar_t* kUserId = L"User ID";
inline constexpr const wchar_t* kPassword = L"Password";

com::Ref<ADODB::Properties> makeProperties(std::shared_ptr<PropertyValues> values);

}  // namespace duvrak::ado
