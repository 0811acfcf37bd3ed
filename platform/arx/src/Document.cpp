/*
 * A document holds just its file name and the title taken from it, and it reports no database.
 */
#include "acdocman.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocument, AcRxObject)

AcApDocument::AcApDocument(const ACHAR* fileName) { setFileName(fileName); }

AcApDocument::~AcApDocument() = default;

const ACHAR* AcApDocument::fileName() const { return fileName_.c_str(); }

const ACHAR* AcApDocument::docTitle() const { return title_.c_str(); }

AcDbDatabase* AcApDocument::database() const { return nullptr; }

void AcApDocument::setFileName(const ACHAR* fileName) {
  // A null name becomes empty. The title is what follows the last slash or backslash, so
  // "C:\d\plan.dwg" gives "plan.dwg".
  fileName_ = fileName != nullptr ? fileName : L"";
  const std::size_t slash = fileName_.find_last_of(L"\\/");
  title_ = slash == std::wstring::npos ? fileName_ : fileName_.substr(slash + 1);
}
