// The user profile the host runs with: under HKCU\<product key>\Profiles, whose default value names
// the current profile. In a profile, "General" holds the support path ("ACAD", or "Support" in LT
// mode) and the environment values, "Variables" the system variables kept in the profile
// ("TRUSTEDPATHS"), and "Dialogs\<name>" the dialogs' persistence.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cadhost/InstallIdentity.h"

namespace duvrak::host {

inline constexpr wchar_t kUnnamedProfile[] = L"<<Unnamed Profile>>";

class Profile {
 public:
  // Opens the profile `requested` (which becomes the current one), else the current one, else
  // "<<Unnamed Profile>>", creating what is missing: the profile's key, its support path holding
  // the host's folder, and its trusted paths (empty). When the user's registry cannot be written,
  // the profile still answers from what is there, with the host's folder as its support path.
  static Profile open(const InstallIdentity& identity, std::wstring_view hostFolder,
                      const std::optional<std::wstring>& requested);

  const std::wstring& name() const { return name_; }
  // The profile's key below HKEY_CURRENT_USER.
  const std::wstring& registryKey() const { return key_; }
  // "ACAD", or "Support" in LT mode.
  const std::wstring& supportPathValueName() const { return supportValueName_; }

  // The support path's folders in order (blank entries dropped).
  std::vector<std::wstring> supportPath() const;
  std::optional<std::wstring> environmentValue(std::wstring_view name) const;
  bool setEnvironmentValue(std::wstring_view name, std::wstring_view value);

 private:
  Profile(std::wstring name, std::wstring key, std::wstring supportValueName, std::wstring hostFolder);
  void createMissingValues() const;

  std::wstring name_;
  std::wstring key_;
  std::wstring supportValueName_;
  std::wstring hostFolder_;
};

}  // namespace duvrak::host
