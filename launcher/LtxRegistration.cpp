/*
 * Converts regKey to the ANSI text the LTX Library takes, calls its Install and turns the result
 * into one of three outcomes for the pass. It also builds the key of the family's entry from
 * regKey and the release code.
 */
#include "LtxRegistration.h"

#include <string>

#include "LauncherBoxes.h"

namespace {

// regKey in the system's ANSI code page, as the library expects it.
std::string subToAnsi(const CString& strText) {
  // Passing -1 makes the size include the final NUL, which resize removes at the end.
  const int cbNeeded = WideCharToMultiByte(CP_ACP, 0, strText, -1, nullptr, 0, nullptr, nullptr);
  if (cbNeeded <= 0) return std::string();
  std::string strAnsi(static_cast<size_t>(cbNeeded), '\0');
  WideCharToMultiByte(CP_ACP, 0, strText, -1, strAnsi.data(), cbNeeded, nullptr, nullptr);
  strAnsi.resize(static_cast<size_t>(cbNeeded - 1));
  return strAnsi;
}

}  // namespace

LPCWSTR subGetLtxDriverKey(int nVersionCode) {
  // Release codes below 21 use the older driver key: 20 gives "3DGS Drivers\GSHEIDI10", and 21
  // gives "3DGS Configuration".
  return nVersionCode < 21 ? L"3DGS Drivers\\GSHEIDI10" : L"3DGS Configuration";
}

CString subGetLtxEntryKey(const AcadInfo& info) {
  CString strKey;
  // For example, with regKey "R" and code 21 the result is "R\3DGS Configuration\Duvrak".
  strKey.Format(L"%s\\%s\\Duvrak", static_cast<LPCWSTR>(info.regKey), subGetLtxDriverKey(info.versionCode));
  return strKey;
}

LtxRegistrationResult subRegisterLtx(const AcadInfo& info, BOOL bInstall, const CLtxLibrary& library) {
  const std::string strProductKey = subToAnsi(info.regKey);
  // No LTX folder is passed; the flag is 1 to register and 0 to unregister.
  const int nResult = library.Install(info.versionCode, strProductKey.c_str(), bInstall ? 1 : 0, nullptr);
  if (nResult == 0) return LTX_REGISTERED;
  const int nAnswer = subYesNoBox(
      L"AutoCAD LT: Install error %d\n"
      L"Drevant deve essere eseguito con i diritti di amministratore.\n"
      L"Procedere comunque con la configurazione utente?\n\n"
      L"Se non è stato eseguito almeno una volta come amministratore\n"
      L"si potrebbero verificare dei malfunzionamenti.\n",
      nResult);
  // subYesNoBox returns only IDYES or IDNO, so No ends the pass.
  return nAnswer == IDYES ? LTX_CONTINUE_WITHOUT_CHECK : LTX_END_PASS;
}
