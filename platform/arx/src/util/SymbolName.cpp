#include <cwchar>
#include <string_view>

#include "acdbutil.h"

namespace {

constexpr size_t kMaxSymbolNameLength = 255;

// Characters that the host reserves in symbol names (wildcards, separators, file-name syntax).
constexpr std::wstring_view kReservedCharacters = L"<>/\\\":;?*,=`";

bool isAllowedCharacter(wchar_t character, bool pipeAllowed) {
  if (character < L' ' || character == 0x7f) return false;  // control characters break the file formats
  if (character == L'|') return pipeAllowed;
  return kReservedCharacters.find(character) == std::wstring_view::npos;
}

}  // namespace

extern "C" int acdbSNValid(const ACHAR* name, int pipeAllowed) {
  if (!name) return RTERROR;
  const std::wstring_view text(name);
  if (text.empty() || text.size() > kMaxSymbolNameLength) return RTERROR;
  for (const wchar_t character : text) {
    if (!isAllowedCharacter(character, pipeAllowed != 0)) return RTERROR;
  }
  return RTNORM;
}
