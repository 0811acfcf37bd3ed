/*
 * Picks the user profile the host runs with, makes sure its registry values exist, then reads and
 * writes the profile's General values. Profile::open chooses the name with chooseProfile, builds
 * its key below Profiles and calls createMissingValues before returning, so later reads find the
 * support path and TRUSTEDPATHS whenever the registry could be written. Readers open General only
 * for reading and fall back when it is missing, while setEnvironmentValue creates it.
 */
#include "cadhost/Profile.h"

#include <utility>

#include "cadhost/RegistryKey.h"

namespace duvrak::host {

namespace {

const std::wstring kGeneral = L"\\General";
const std::wstring kVariables = L"\\Variables";

// Drops spaces and tabs at both ends; an empty or all-blank text gives an empty string.
std::wstring trimmed(std::wstring_view text) {
  constexpr std::wstring_view blanks = L" \t";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring_view::npos) {
    return {};
  }
  return std::wstring(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// The profile named by the default value of the Profiles key; `requested` becomes it.
std::wstring chooseProfile(const std::wstring& profilesKey, const std::optional<std::wstring>& requested) {
  RegistryKey profiles;
  // Creating first makes the Profiles key when it is missing; failing that, a read-only open still
  // lets the current name be read, and nothing is written back.
  const bool writable = profiles.create(HKEY_CURRENT_USER, profilesKey) == ERROR_SUCCESS;
  if (!writable) {
    profiles.open(HKEY_CURRENT_USER, profilesKey);
  }
  // An empty requested name counts as none given and also ends up as the unnamed profile.
  std::wstring current = requested.value_or(profiles.readString(L"").value_or(L""));
  if (current.empty()) {
    current = kUnnamedProfile;
  }
  if (writable && profiles.readString(L"") != current) {
    profiles.writeString(L"", current);
  }
  return current;
}

void createStringWhenMissing(const std::wstring& key, const std::wstring& name, std::wstring_view value) {
  RegistryKey opened;
  // A value that is missing or is not a string reads as nothing here, so either is overwritten
  // with the default; an existing string is left alone.
  if (opened.create(HKEY_CURRENT_USER, key) == ERROR_SUCCESS && !opened.readString(name)) {
    opened.writeString(name, value);
  }
}

}  // namespace

Profile::Profile(std::wstring name, std::wstring key, std::wstring supportValueName, std::wstring hostFolder)
    : name_(std::move(name)),
      key_(std::move(key)),
      supportValueName_(std::move(supportValueName)),
      hostFolder_(std::move(hostFolder)) {}

Profile Profile::open(const InstallIdentity& identity, std::wstring_view hostFolder,
                      const std::optional<std::wstring>& requested) {
  const std::wstring profilesKey = identity.productKey + L"\\Profiles";
  std::wstring name = chooseProfile(profilesKey, requested);
  std::wstring key = profilesKey + L"\\" + name;
  Profile profile(std::move(name), std::move(key), identity.ltMode ? L"Support" : L"ACAD", std::wstring(hostFolder));
  profile.createMissingValues();
  return profile;
}

void Profile::createMissingValues() const {
  createStringWhenMissing(key_ + kGeneral, supportValueName_, hostFolder_);
  createStringWhenMissing(key_ + kVariables, L"TRUSTEDPATHS", L"");
}

std::vector<std::wstring> Profile::supportPath() const {
  const std::optional<std::wstring> stored = environmentValue(supportValueName_);
  // Only a missing value, or a missing General key, falls back to the host's folder; a stored
  // empty string gives no folders at all.
  if (!stored) {
    return {hostFolder_};
  }
  std::vector<std::wstring> folders;
  std::size_t start = 0;
  // Using <= lets a trailing empty piece be visited and dropped: "A; ;B;" yields the pieces "A", "
  // ", "B" and "" and returns {A, B}.
  while (start <= stored->size()) {
    std::size_t end = stored->find(L';', start);
    if (end == std::wstring::npos) {
      end = stored->size();
    }
    std::wstring folder = trimmed(std::wstring_view(*stored).substr(start, end - start));
    if (!folder.empty()) {
      folders.push_back(std::move(folder));
    }
    start = end + 1;
  }
  return folders;
}

std::optional<std::wstring> Profile::environmentValue(std::wstring_view name) const {
  RegistryKey general;
  if (general.open(HKEY_CURRENT_USER, key_ + kGeneral) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return general.readString(std::wstring(name));
}

bool Profile::setEnvironmentValue(std::wstring_view name, std::wstring_view value) {
  RegistryKey general;
  return general.create(HKEY_CURRENT_USER, key_ + kGeneral) == ERROR_SUCCESS &&
         general.writeString(std::wstring(name), value) == ERROR_SUCCESS;
}

}  // namespace duvrak::host
