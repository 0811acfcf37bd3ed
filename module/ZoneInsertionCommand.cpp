#include "ZoneInsertionCommand.h"

#include <afxwin.h>
#include <comdef.h>
#include <msado15.h>
#include <tchar.h>

#include "DocData.h"
#include "DvDatabase.h"
#include "DvModuleResources.h"
#include "GlobVar.h"
#include "ZoneChooserDialog.h"
#include "ZoneDatabase.h"
#include "acedads.h"
#include "mscrt.h"

namespace {

const TCHAR kHatchLimitName[] = _T("MaxHatch");
const TCHAR kDefaultHatchLimit[] = _T("1000000");
const TCHAR kFallbackHatchLimit[] = _T("10000");
// What the host holds when it has no value of its own: its built-in default.
const TCHAR kHostDefaultHatchLimit[] = _T("100000");
constexpr long kLowestHatchLimit = 1000;
constexpr long kHighestHatchLimit = 2000000;
constexpr size_t kHatchLimitLength = 256;

// The host's "MaxHatch" raised to the module's limit for the life of the object, and put back to
// what it was (or to the host's default when it had none) however the work ends.
class HatchLimitOverride {
 public:
  explicit HatchLimitOverride(LPCTSTR limit) {
    if (acedGetEnv(kHatchLimitName, m_saved, kHatchLimitLength) != RTNORM || m_saved[0] == _T('\0')) {
      _tcscpy_s(m_saved, kHatchLimitLength, kHostDefaultHatchLimit);
    }
    acedSetEnv(kHatchLimitName, limit);
  }
  ~HatchLimitOverride() { acedSetEnv(kHatchLimitName, m_saved); }
  HatchLimitOverride(const HatchLimitOverride&) = delete;
  HatchLimitOverride& operator=(const HatchLimitOverride&) = delete;

 private:
  TCHAR m_saved[kHatchLimitLength] = {};
};

}  // namespace

CString zoneHatchLimit(LPCTSTR setting) {
  const long value = setting != nullptr ? _wtol(setting) : 0;
  if (value < kLowestHatchLimit || value > kHighestHatchLimit) return kFallbackHatchLimit;
  return setting;
}

void InserZona() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  try {
    _ConnectionPtr connection;
    const HRESULT created = connection.CreateInstance(_T("ADODB.Connection"), nullptr, CLSCTX_ALL);
    if (FAILED(created)) _com_issue_error(created);
    if (!OpenZoneDatabase(connection)) return;

    TCHAR setting[kHatchLimitLength];
    _tcsncpy_s(setting, kHatchLimitLength, g_globVar.getString(_T("Zavotrek"), kHatchLimitName, kDefaultHatchLimit),
               _TRUNCATE);
    const HatchLimitOverride hatchLimit(zoneHatchLimit(setting));
    DvResourceOverride resources;
    CSelezZonaDlg chooser(document, connection, false, CWnd::FromHandle(GetActiveWindow()));
    chooser.DoModal();
    connection->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("InserZona"), error);
  }
}
