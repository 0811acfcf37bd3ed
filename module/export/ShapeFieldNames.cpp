/*
 * m_taken holds every field name given out, upper-cased and seeded with the fixed fields, while
 * m_byTag maps each upper-cased tag to its field. Only fieldOf fills them, so lookup finds just
 * the tags fieldOf has already met.
 */
#include "ShapeFieldNames.h"

#include <cctype>

ShapeFieldNames::ShapeFieldNames(std::initializer_list<const char*> fixedFields) {
  for (const char* name : fixedFields) m_taken.insert(key(name));
}

std::string ShapeFieldNames::key(const CStringA& name) {
  std::string text(name.GetString());
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

CStringA ShapeFieldNames::tagKey(LPCTSTR tag) {
  CString upper(tag);
  // The tag is upper-cased before conversion to ANSI.
  upper.MakeUpper();
  return CStringA(upper);
}

bool ShapeFieldNames::lookup(LPCTSTR tag, CStringA& field) const {
  const auto found = m_byTag.find(tagKey(tag).GetString());
  if (found == m_byTag.end()) return false;
  field = found->second;
  return true;
}

CStringA ShapeFieldNames::fieldOf(LPCTSTR tag, bool& isNew) {
  const CStringA upper = tagKey(tag);
  const auto found = m_byTag.find(upper.GetString());
  isNew = found == m_byTag.end();
  if (!isNew) return found->second;

  CStringA field = upper.Left(kMaxLength);
  // Each clash shortens the name to fit the suffix, e.g. "DESCRIZIONE1" first gives "DESCRIZION",
  // and when that is taken "DESCRIZI_1", then "DESCRIZI_2".
  for (int number = 1; m_taken.count(key(field)) != 0; ++number) {
    CStringA suffix;
    suffix.Format("_%d", number);
    field = upper.Left(kMaxLength - suffix.GetLength()) + suffix;
  }
  m_taken.insert(key(field));
  m_byTag.emplace(upper.GetString(), field);
  return field;
}
