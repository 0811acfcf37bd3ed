// _bstr_t: a shared BSTR with its ANSI form made when first asked for.
#include <cwchar>
#include <string_view>
#include <utility>

#include "comdef.h"
#include "duvrak/CodePage.h"

namespace {

// text must be null or a BSTR, because its length is read from the header; null gives an empty
// view.
std::wstring_view viewOf(const wchar_t* text) { return {text ? text : L"", SysStringLen(const_cast<BSTR>(text))}; }

// SysAllocStringLen returns null only on failure, because a zero length still allocates a header
// and a NUL; that null is raised as E_OUTOFMEMORY.
BSTR allocateOrThrow(const wchar_t* text, size_t length) {
  BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
  if (!copy) _com_issue_error(E_OUTOFMEMORY);
  return copy;
}

}  // namespace

_bstr_t::_bstr_t(const _bstr_t& s) noexcept = default;

_bstr_t::_bstr_t(_bstr_t&& s) noexcept = default;

// A null pointer leaves the object with no data, the same state as a default-constructed one.
_bstr_t::_bstr_t(const char* s) {
  if (!s) return;
  const std::wstring wide = duvrak::fromAnsi(s);
  Attach(allocateOrThrow(wide.data(), wide.size()));
}

_bstr_t::_bstr_t(const wchar_t* s) {
  if (s) Attach(allocateOrThrow(s, std::wcslen(s)));
}

// With fCopy false, the object takes ownership of bstr itself.
_bstr_t::_bstr_t(BSTR bstr, bool fCopy) {
  if (fCopy && bstr) bstr = allocateOrThrow(bstr, SysStringLen(bstr));
  Attach(bstr);
}

_bstr_t::~_bstr_t() = default;

_bstr_t& _bstr_t::operator=(const _bstr_t& s) noexcept = default;

_bstr_t& _bstr_t::operator=(_bstr_t&& s) noexcept = default;

_bstr_t& _bstr_t::operator=(const char* s) { return *this = _bstr_t(s); }

_bstr_t& _bstr_t::operator=(const wchar_t* s) { return *this = _bstr_t(s); }

_bstr_t& _bstr_t::operator=(const _variant_t& var) { return *this = static_cast<_bstr_t>(var); }

_bstr_t& _bstr_t::operator+=(const _bstr_t& s) { return *this = *this + s; }

_bstr_t _bstr_t::operator+(const _bstr_t& s) const {
  // When neither side has data the result has none either; otherwise the texts are joined, with
  // null reading as empty, so "ab" + null gives "ab".
  if (!data_ && !s.data_) return _bstr_t();
  const std::wstring joined = std::wstring(viewOf(text())) + std::wstring(viewOf(s.text()));
  return _bstr_t(allocateOrThrow(joined.data(), joined.size()), false);
}

_bstr_t operator+(const char* s1, const _bstr_t& s2) { return _bstr_t(s1) + s2; }

_bstr_t operator+(const wchar_t* s1, const _bstr_t& s2) { return _bstr_t(s1) + s2; }

_bstr_t::operator const wchar_t*() const noexcept { return text(); }

_bstr_t::operator wchar_t*() const noexcept { return data_ ? data_->wide : nullptr; }

_bstr_t::operator const char*() const {
  if (!data_) return nullptr;
  // The ANSI form is made once and cached in the shared data until makeUnique resets it.
  if (!data_->narrow) data_->narrow = duvrak::toAnsi(viewOf(data_->wide));
  return data_->narrow->c_str();
}

_bstr_t::operator char*() const { return const_cast<char*>(static_cast<const char*>(*this)); }

bool _bstr_t::operator!() const noexcept { return text() == nullptr; }

// Null and empty texts compare as equal, since both views are empty.
int _bstr_t::compare(const _bstr_t& s) const noexcept { return viewOf(text()).compare(viewOf(s.text())); }

bool _bstr_t::operator==(const _bstr_t& s) const noexcept { return compare(s) == 0; }
bool _bstr_t::operator!=(const _bstr_t& s) const noexcept { return compare(s) != 0; }
bool _bstr_t::operator<(const _bstr_t& s) const noexcept { return compare(s) < 0; }
bool _bstr_t::operator>(const _bstr_t& s) const noexcept { return compare(s) > 0; }
bool _bstr_t::operator<=(const _bstr_t& s) const noexcept { return compare(s) <= 0; }
bool _bstr_t::operator>=(const _bstr_t& s) const noexcept { return compare(s) >= 0; }

bool _bstr_t::operator==(const wchar_t* s) const noexcept { return viewOf(text()) == std::wstring_view(s ? s : L""); }
bool _bstr_t::operator!=(const wchar_t* s) const noexcept { return !(*this == s); }
bool _bstr_t::operator==(const char* s) const { return *this == _bstr_t(s); }
bool _bstr_t::operator!=(const char* s) const { return !(*this == s); }

BSTR _bstr_t::copy(bool fCopy) const {
  if (!data_) return nullptr;
  // Without a copy, the BSTR returned is still owned by this object and must not be freed by the
  // caller.
  if (!fCopy) return data_->wide;
  return data_->wide ? allocateOrThrow(data_->wide, SysStringLen(data_->wide)) : nullptr;
}

unsigned int _bstr_t::length() const noexcept { return SysStringLen(const_cast<BSTR>(text())); }

void _bstr_t::Assign(BSTR s) {
  // Assigning the object's own BSTR is a no-op, which avoids needlessly copying its own buffer.
  if (text() == s) return;
  *this = _bstr_t(s, true);
}

// Gives this object data of its own before its BSTR is handed out for writing: absent data becomes
// a new empty record, and shared data is copied.
void _bstr_t::makeUnique() {
  if (!data_) {
    data_ = std::make_shared<Data>(nullptr);
  } else if (data_.use_count() > 1) {
    data_ = std::make_shared<Data>(data_->wide ? allocateOrThrow(data_->wide, SysStringLen(data_->wide)) : nullptr);
  }
  // The cached ANSI form is dropped because the caller may change the wide text.
  data_->narrow.reset();
}

BSTR& _bstr_t::GetBSTR() {
  makeUnique();
  return data_->wide;
}

BSTR* _bstr_t::GetAddress() {
  // Replaces the data instead of changing it, so other copies keep the old text, and the caller
  // receives a null slot in which to store a new BSTR.
  data_ = std::make_shared<Data>(nullptr);
  return &data_->wide;
}

void _bstr_t::Attach(BSTR s) {
  try {
    data_ = std::make_shared<Data>(s);
  } catch (const std::bad_alloc&) {
    // If the record cannot be allocated, s is freed so it does not leak, then the failure is
    // raised.
    SysFreeString(s);
    _com_issue_error(E_OUTOFMEMORY);
  }
}

BSTR _bstr_t::Detach() {
  if (!data_) return nullptr;
  // Detaching is refused while other copies share the text, since they still refer to it.
  if (data_.use_count() != 1) _com_issue_error(E_POINTER);
  // The BSTR is taken out of the record before the record is released, so its ownership passes to
  // the caller.
  BSTR text = std::exchange(data_->wide, nullptr);
  data_.reset();
  return text;
}
