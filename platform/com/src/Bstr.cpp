// BSTR allocation: a header with the length in characters, the text, and a NUL.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

#include "oleauto.h"

namespace {

struct BstrHeader {
  UINT length;
};

// The header sits immediately before the first character, so this is valid only for pointers
// returned by allocate.
BstrHeader* headerOf(BSTR bstr) { return reinterpret_cast<BstrHeader*>(bstr) - 1; }

BSTR allocate(const OLECHAR* text, UINT length) {
  // The total size, one header plus length + 1 characters for the NUL, must fit in UINT; a larger
  // length gives null, the same result as running out of memory.
  if (length > (std::numeric_limits<UINT>::max() - sizeof(BstrHeader)) / sizeof(OLECHAR) - 1) return nullptr;
  auto* header = static_cast<BstrHeader*>(std::malloc(sizeof(BstrHeader) + (length + 1) * sizeof(OLECHAR)));
  if (!header) return nullptr;
  header->length = length;
  BSTR bstr = reinterpret_cast<BSTR>(header + 1);
  if (text) {
    std::wmemcpy(bstr, text, length);
  } else {
    // With no source text, the string is filled with length NUL characters.
    std::wmemset(bstr, L'\0', length);
  }
  bstr[length] = L'\0';
  return bstr;
}

}  // namespace

extern "C" {

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  return allocate(psz, static_cast<UINT>(std::wcslen(psz)));
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) { return allocate(strIn, ui); }

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (!pbstr) return FALSE;
  // The new string is made before the old one is freed, so a failure leaves *pbstr untouched, and
  // psz may safely point into the old string.
  BSTR replacement = allocate(psz, len);
  if (!replacement) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = replacement;
  return TRUE;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  return SysReAllocStringLen(pbstr, psz, psz ? static_cast<UINT>(std::wcslen(psz)) : 0);
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(headerOf(bstrString));
}

UINT SysStringLen(BSTR pbstr) { return pbstr ? headerOf(pbstr)->length : 0; }

// Two bytes per character, so a null BSTR gives 0.
UINT SysStringByteLen(BSTR bstr) { return 2 * SysStringLen(bstr); }

}  // extern "C"
