/*
 * Profile steps for each host kind. Each one opens HKEY_CURRENT_USER\<regKey>\Profiles, finds the
 * current profile name and stores it in info.profile. It then has subSetSupportPath change the
 * host's search-path value under that profile's key.
 */
#include "HostProfile.h"

#include "LauncherBoxes.h"
#include "LauncherRegistry.h"
#include "ScopedRegKey.h"

namespace {

// Opens HKEY_CURRENT_USER\<regKey>\Profiles for reading, with its box on failure.
LONG subOpenProfilesKey(const AcadInfo& info, CScopedRegKey& profiles, CString& strProfilesKey) {
  // For example, the regKey "SOFTWARE\Bricsys\Bricscad\<release>\<key>" gives "...\<key>\Profiles"
  // below HKEY_CURRENT_USER.
  strProfilesKey.Format(L"%s\\Profiles", static_cast<LPCWSTR>(info.regKey));
  const LONG lResult = profiles.Open(HKEY_CURRENT_USER, strProfilesKey, KEY_READ);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(L"Couldn't open key:\nHKEY_CURRENT_USER\\%s", static_cast<LPCWSTR>(strProfilesKey));
  }
  return lResult;
}

// The search-path step with the caller's box when it fails.
LONG subSetProfileSupportPath(HKEY hProfiles, const CString& strProfilesKey, const CString& strProfile,
                              const CString& strKeyName, LPCWSTR pszValueName, LPCWSTR pszAppName, LPCWSTR pszAppPath,
                              BOOL bDefaultMode, BOOL bInstall) {
  // The path is changed under strKeyName relative to the Profiles key; strProfile only names the
  // profile in the box.
  const LONG lResult =
      subSetSupportPath(hProfiles, strKeyName, pszValueName, pszAppName, pszAppPath, bDefaultMode, bInstall);
  if (lResult != ERROR_SUCCESS) {
    subErrorBox(L"Couldn't set support path in 'HKEY_CURRENT_USER\\%s\\%s'.", static_cast<LPCWSTR>(strProfilesKey),
                static_cast<LPCWSTR>(strProfile));
  }
  return lResult;
}

}  // namespace

// The default value of Profiles names the current profile, whose General key gets the search path.
LONG subSetAcadProfile(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName, BOOL bDefaultMode,
                       BOOL bInstall) {
  CScopedRegKey profiles;
  CString strProfilesKey;
  if (const LONG lResult = subOpenProfilesKey(info, profiles, strProfilesKey); lResult != ERROR_SUCCESS) {
    return lResult;
  }
  if (subQueryStringValue(profiles, nullptr, info.profile) != ERROR_SUCCESS) {
    subErrorBox(L"Couldn't query value of default profile.");
    // A missing default profile shows a box but still returns success.
    return ERROR_SUCCESS;
  }
  CString strKeyName;
  strKeyName.Format(L"%s\\General", static_cast<LPCWSTR>(info.profile));
  const LONG lResult = subSetProfileSupportPath(profiles, strProfilesKey, info.profile, strKeyName, pszValueName,
                                                pszAppName, pszAppPath, bDefaultMode, bInstall);
  // Trusted paths are set only from this release code on, and their result is not returned.
  if (info.versionCode >= kTrustedPathsVersionCode) {
    CString strVariables;
    strVariables.Format(L"%s\\Variables", static_cast<LPCWSTR>(info.profile));
    subSetTrustedPaths(profiles, strVariables, pszAppPath, bInstall);
  }
  return lResult;
}

// The profile comes from the CurProfile value. Without it the "Default\Config" key is used, and
// info.profile is left as it was, even in the failure box.
LONG subSetBricscadProfile(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName,
                           BOOL bDefaultMode, BOOL bInstall) {
  CScopedRegKey profiles;
  CString strProfilesKey;
  if (const LONG lResult = subOpenProfilesKey(info, profiles, strProfilesKey); lResult != ERROR_SUCCESS) {
    return lResult;
  }
  CString strKeyName = L"Default\\Config";
  CString strProfile;
  if (subQueryStringValue(profiles, L"CurProfile", strProfile) == ERROR_SUCCESS) {
    info.profile = strProfile;
    strKeyName.Format(L"%s\\Config", static_cast<LPCWSTR>(info.profile));
  }
  return subSetProfileSupportPath(profiles, strProfilesKey, info.profile, strKeyName, pszValueName, pszAppName,
                                  pszAppPath, bDefaultMode, bInstall);
}

// The default value of Profiles names the profile, falling back to "Default". Either way its
// Config key gets the search path.
LONG subSetZwcadProfile(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName, BOOL bDefaultMode,
                        BOOL bInstall) {
  CScopedRegKey profiles;
  CString strProfilesKey;
  if (const LONG lResult = subOpenProfilesKey(info, profiles, strProfilesKey); lResult != ERROR_SUCCESS) {
    return lResult;
  }
  if (subQueryStringValue(profiles, nullptr, info.profile) != ERROR_SUCCESS) info.profile = L"Default";
  CString strKeyName;
  strKeyName.Format(L"%s\\Config", static_cast<LPCWSTR>(info.profile));
  return subSetProfileSupportPath(profiles, strProfilesKey, info.profile, strKeyName, pszValueName, pszAppName,
                                  pszAppPath, bDefaultMode, bInstall);
}
