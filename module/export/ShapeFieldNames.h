// The attribute table's field names of one shapefile set. A block attribute's field is named by
// its tag in upper case, cut to the 10 characters a field name holds; when that name is already
// a fixed field's or another tag's (compared without case), the name is cut shorter and given a
// numbered suffix ("ABCDEFGH_1", ...), so that no two tags ever share a field.
#pragma once

#include <afxstr.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>

class ShapeFieldNames {
 public:
  // The characters of a field name.
  static constexpr int kMaxLength = 10;

  // The fixed fields of the set; no tag gets their names.
  explicit ShapeFieldNames(std::initializer_list<const char*> fixedFields);

  // The tag's field, made when the tag is new (`isNew` set).
  CStringA fieldOf(LPCTSTR tag, bool& isNew);
  // The field of a tag met before; false when the tag is new.
  bool lookup(LPCTSTR tag, CStringA& field) const;

 private:
  static std::string key(const CStringA& name);
  static CStringA tagKey(LPCTSTR tag);

  std::unordered_map<std::string, CStringA> m_byTag;  // upper-case tag (ANSI) -> field
  std::unordered_set<std::string> m_taken;            // field names in upper case
};
