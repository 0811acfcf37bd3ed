/*
 * Keeps the process-wide registry. One mutex guards a table that maps each handle value to an
 * OpenKey, which holds a hive, a path of names within it, the granted rights and whether it is a
 * predefined root. Every public operation locks, resolves its handle through lookup and checks
 * rights. It then reads the hive's current tree or changes it through HiveFile::modify. Predefined
 * roots are never stored in the table and are recognized by value on each lookup. A predefined key
 * missing from its hive reads as empty and is created on its first write.
 */
#include "registry/Registry.h"

#include <algorithm>
#include <functional>
#include <span>

#include "winerror.h"

namespace duvrak::registry {

namespace {

// The rights that count as writing. Asking for any of them where writing is not allowed fails with
// ERROR_ACCESS_DENIED rather than being dropped.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;
// Predefined root handles carry these rights. Internal reads of a parent key also use them, so the
// caller's rights on that parent do not matter.
constexpr REGSAM kRootAccess = KEY_ALL_ACCESS;

// Names are written one per line in the hive file, so they cannot hold line breaks or NULs.
bool isStorableName(std::wstring_view name) {
  // The explicit length 3 keeps the NUL inside the set. Built from the literal alone, the view
  // would stop before it and only CR and LF would be searched for.
  return name.find_first_of(std::wstring_view(L"\r\n\0", 3)) == std::wstring_view::npos;
}

// One shared key with no subkeys or values. createKey compares against its address to tell that a
// predefined key is still missing from its hive.
const RegistryKey& emptyKey() {
  static const RegistryKey key(L"");
  return key;
}

// Appends names to a copy of the parent location. For example, HKEY_CLASSES_ROOT {SOFTWARE,
// Classes} plus {Foo} gives {SOFTWARE, Classes, Foo} in the LocalMachine hive.
KeyLocation below(const KeyLocation& parent, const std::vector<std::wstring>& names) {
  KeyLocation location = parent;
  location.path.insert(location.path.end(), names.begin(), names.end());
  return location;
}

}  // namespace

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// Holds the mutex so no operation reads a hive while its cached state is being dropped.
void Registry::forgetCache() {
  const std::lock_guard lock(mutex_);
  for (HiveFile& hive : hives_) hive.forget();
  readOnly_.forget();
}

std::optional<Registry::OpenKey> Registry::lookup(HKEY key) const {
  // Predefined roots are matched first and get full rights. They have no table entry, so closeKey
  // treats them as a no-op.
  if (std::optional<KeyLocation> location = predefinedKeyLocation(key)) {
    return OpenKey{std::move(*location), kRootAccess, true};
  }
  // Takes no lock itself, so callers must already hold mutex_ while handles_ is read.
  const auto it = handles_.find(reinterpret_cast<uintptr_t>(key));
  if (it == handles_.end()) return std::nullopt;
  return it->second;
}

HKEY Registry::addHandle(OpenKey open) {
  // Each call yields a fresh value: 0x1000, then 0x1004, then 0x1008, and none is ever zero.
  const uintptr_t id = nextHandle_;
  nextHandle_ += 4;
  handles_.emplace(id, std::move(open));
  return reinterpret_cast<HKEY>(id);
}

bool Registry::writeAllowed(const KeyLocation& location) {
  return !readOnly_.covers(location) && hiveFile(location.hive).writable();
}

LONG Registry::grantedAccess(const KeyLocation& location, REGSAM requested, REGSAM& granted) {
  // WOW64 view flags are stripped, so KEY_READ | KEY_WOW64_64KEY is judged and granted as plain
  // KEY_READ.
  requested &= ~static_cast<REGSAM>(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  // MAXIMUM_ALLOWED never fails. It yields KEY_ALL_ACCESS where writing is allowed and KEY_READ
  // elsewhere, and any other bits requested with it are ignored.
  if (requested & MAXIMUM_ALLOWED) {
    granted = writeAllowed(location) ? KEY_ALL_ACCESS : KEY_READ;
    return ERROR_SUCCESS;
  }
  // Otherwise rights are granted exactly as asked, so KEY_READ succeeds even under a read-only
  // subtree.
  if ((requested & kWriteRights) && !writeAllowed(location)) return ERROR_ACCESS_DENIED;
  granted = requested;
  return ERROR_SUCCESS;
}

LONG Registry::readKey(const OpenKey& open, REGSAM right, const RegistryKey*& key) {
  // The handle must carry this specific right; for example, a handle holding only
  // KEY_ENUMERATE_SUB_KEYS cannot query values.
  if (!(open.access & right)) return ERROR_ACCESS_DENIED;
  const RegistryKey* root = nullptr;
  if (const LONG status = hiveFile(open.location.hive).current(root); status != ERROR_SUCCESS) return status;
  key = root->descend(open.location.path);
  if (key) return ERROR_SUCCESS;
  // A vanished ordinary key reports ERROR_KEY_DELETED. Only predefined handles fall back to the
  // shared empty key.
  if (!open.predefined) return ERROR_KEY_DELETED;
  key = &emptyKey();
  return ERROR_SUCCESS;
}

LONG Registry::checkKey(HKEY key) {
  const std::lock_guard lock(mutex_);
  return lookup(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG Registry::openKey(HKEY parent, std::wstring_view subKey, REGSAM access, HKEY& result) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(parent);
  if (!open) return ERROR_INVALID_HANDLE;
  const std::optional<std::vector<std::wstring>> names = splitKeyPath(subKey);
  if (!names) return ERROR_FILE_NOT_FOUND;

  const RegistryKey* parentKey = nullptr;
  // The parent is read with full rights, so opening a subkey needs no right on the parent handle,
  // but the parent's path must still exist.
  if (const LONG status = readKey({open->location, kRootAccess, open->predefined}, kRootAccess, parentKey);
      status != ERROR_SUCCESS) {
    return status;
  }
  // An empty subkey path reopens the parent itself, which either exists or, for a predefined key,
  // reads as empty.
  if (!names->empty() && !parentKey->descend(*names)) return ERROR_FILE_NOT_FOUND;

  KeyLocation location = below(open->location, *names);
  REGSAM granted = 0;
  if (const LONG status = grantedAccess(location, access, granted); status != ERROR_SUCCESS) return status;
  // The new handle counts as predefined only when it names the root itself, so it also reads as
  // empty rather than deleted.
  result = addHandle(OpenKey{std::move(location), granted, open->predefined && names->empty()});
  return ERROR_SUCCESS;
}

LONG Registry::createKey(HKEY parent, std::wstring_view subKey, REGSAM access, HKEY& result, bool& created) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(parent);
  if (!open) return ERROR_INVALID_HANDLE;
  // A leading backslash is refused here with ERROR_BAD_PATHNAME. openKey lets splitKeyPath reject
  // it instead, as ERROR_FILE_NOT_FOUND.
  if (!subKey.empty() && subKey.front() == L'\\') return ERROR_BAD_PATHNAME;
  const std::optional<std::vector<std::wstring>> names = splitKeyPath(subKey);
  if (!names) return ERROR_BAD_PATHNAME;
  // Depth includes the parent's own levels. For example, a HKEY_CLASSES_ROOT handle, at depth 2,
  // allows at most 510 more names.
  if (open->location.path.size() + names->size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  for (const std::wstring& name : *names) {
    if (name.size() > kMaxKeyNameLength || !isStorableName(name)) return ERROR_INVALID_PARAMETER;
  }

  const RegistryKey* parentKey = nullptr;
  if (const LONG status = readKey({open->location, kRootAccess, open->predefined}, kRootAccess, parentKey);
      status != ERROR_SUCCESS) {
    return status;
  }
  KeyLocation location = below(open->location, *names);
  created = false;
  // With no names, creation is needed only when readKey returned the shared empty key for a
  // missing predefined root. Otherwise it is needed when the full path is not found.
  if (names->empty() ? parentKey == &emptyKey() : !parentKey->descend(*names)) {
    // Only creating needs KEY_CREATE_SUB_KEY on the parent; an existing key opens without it.
    if (!(open->access & KEY_CREATE_SUB_KEY) || !writeAllowed(location)) return ERROR_ACCESS_DENIED;
    const LONG status = hiveFile(location.hive).modify([&](RegistryKey& root, bool& changed) {
      // The parent's existence is checked again on the tree that modify hands over, since that
      // tree is the one changed.
      if (!open->predefined && !root.descend(open->location.path)) return LONG{ERROR_KEY_DELETED};
      RegistryKey* key = &root;
      // Walks the whole path from the hive root, so missing levels of a predefined root such as
      // SOFTWARE\Classes are created as well, while existing levels are kept.
      for (const std::wstring& name : location.path) {
        bool added = false;
        key = &key->addSubkey(name, added);
        changed = changed || added;
      }
      return LONG{ERROR_SUCCESS};
    });
    if (status != ERROR_SUCCESS) return status;
    created = true;
  }
  REGSAM granted = 0;
  if (const LONG status = grantedAccess(location, access, granted); status != ERROR_SUCCESS) return status;
  // The returned handle is never predefined, even for an empty subKey on a predefined root.
  result = addHandle(OpenKey{std::move(location), granted, false});
  return ERROR_SUCCESS;
}

LONG Registry::closeKey(HKEY key) {
  const std::lock_guard lock(mutex_);
  // Closing a predefined root always succeeds and changes nothing.
  if (predefinedKeyLocation(key)) return ERROR_SUCCESS;
  return handles_.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG Registry::queryValue(HKEY key, std::wstring_view name, RegistryValue& value) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  const RegistryKey* found = nullptr;
  if (const LONG status = readKey(*open, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS) return status;
  const RegistryValue* stored = found->findValue(name);
  if (!stored) return ERROR_FILE_NOT_FOUND;
  value = *stored;
  return ERROR_SUCCESS;
}

LONG Registry::changeValues(HKEY key, std::wstring_view name, const std::function<LONG(RegistryKey&, bool&)>& change) {
  // Takes no lock of its own; setValue and deleteValue lock mutex_ before calling it.
  const std::optional<OpenKey> open = lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  // The name limits apply to deletion too, so deleting an overlong name gives
  // ERROR_INVALID_PARAMETER rather than ERROR_FILE_NOT_FOUND.
  if (name.size() > kMaxValueNameLength || !isStorableName(name)) return ERROR_INVALID_PARAMETER;
  if (!(open->access & KEY_SET_VALUE) || !writeAllowed(open->location)) return ERROR_ACCESS_DENIED;
  return hiveFile(open->location.hive).modify([&](RegistryKey& root, bool& changed) {
    RegistryKey* target = root.descend(open->location.path);
    if (!target && !open->predefined) return LONG{ERROR_KEY_DELETED};
    if (!target) {  // a predefined key not yet in its hive (HKEY_CLASSES_ROOT)
      target = &root;
      bool added = false;
      for (const std::wstring& level : open->location.path) target = &target->addSubkey(level, added);
      // Creating the missing levels marks the hive changed even when the value change itself
      // alters nothing.
      changed = true;
    }
    bool valueChanged = false;
    const LONG status = change(*target, valueChanged);
    changed = changed || valueChanged;
    return status;
  });
}

LONG Registry::setValue(HKEY key, std::wstring_view name, DWORD type, std::vector<uint8_t> data) {
  const std::lock_guard lock(mutex_);
  return changeValues(key, name, [&](RegistryKey& target, bool& changed) {
    // changed is false when the value already held this exact type and data.
    changed = target.setValue(name, type, std::move(data));
    return LONG{ERROR_SUCCESS};
  });
}

LONG Registry::deleteValue(HKEY key, std::wstring_view name) {
  const std::lock_guard lock(mutex_);
  return changeValues(key, name, [&](RegistryKey& target, bool& changed) {
    changed = target.removeValue(name);
    return changed ? LONG{ERROR_SUCCESS} : LONG{ERROR_FILE_NOT_FOUND};
  });
}

LONG Registry::deleteKey(HKEY parent, std::wstring_view subKey) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(parent);
  if (!open) return ERROR_INVALID_HANDLE;
  const std::optional<std::vector<std::wstring>> names = splitKeyPath(subKey);
  if (!names) return ERROR_FILE_NOT_FOUND;
  const KeyLocation location = below(open->location, *names);
  // An empty location is a hive root, and an empty subKey on a predefined handle names a root or
  // HKEY_CLASSES_ROOT itself. None of these may be deleted.
  if (location.path.empty() || (names->empty() && open->predefined)) return ERROR_ACCESS_DENIED;  // roots stay

  const RegistryKey* root = nullptr;
  if (const LONG status = hiveFile(location.hive).current(root); status != ERROR_SUCCESS) return status;
  const RegistryKey* target = root->descend(location.path);
  // With no names, the handle's own key has vanished, which is reported as ERROR_KEY_DELETED. A
  // missing subkey is ERROR_FILE_NOT_FOUND.
  if (!target) return names->empty() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
  // As on Windows, only a key without subkeys can be deleted.
  if (target->subkeyCount() > 0 || !writeAllowed(location)) return ERROR_ACCESS_DENIED;

  // Every name but the last. location.path is non-empty here, so size minus one cannot wrap.
  const std::span<const std::wstring> parentPath(location.path.data(), location.path.size() - 1);
  return hiveFile(location.hive).modify([&](RegistryKey& current, bool& changed) {
    // The same checks are repeated on the tree that modify passes in, and the result rests on that
    // tree.
    RegistryKey* parentKey = current.descend(parentPath);
    const RegistryKey* key = parentKey ? parentKey->findSubkey(location.path.back()) : nullptr;
    if (!key) return LONG{ERROR_FILE_NOT_FOUND};
    if (key->subkeyCount() > 0) return LONG{ERROR_ACCESS_DENIED};
    changed = parentKey->removeSubkey(location.path.back());
    return LONG{ERROR_SUCCESS};
  });
}

LONG Registry::subkeyName(HKEY key, DWORD index, std::wstring& name) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  const RegistryKey* found = nullptr;
  if (const LONG status = readKey(*open, KEY_ENUMERATE_SUB_KEYS, found); status != ERROR_SUCCESS) return status;
  // The index counts in case-insensitive order. The first index past the end gives
  // ERROR_NO_MORE_ITEMS, which ends an enumeration.
  if (index >= found->subkeyCount()) return ERROR_NO_MORE_ITEMS;
  name = found->subkeyAt(index).name();
  return ERROR_SUCCESS;
}

LONG Registry::valueAt(HKEY key, DWORD index, RegistryValue& value) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  const RegistryKey* found = nullptr;
  if (const LONG status = readKey(*open, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS) return status;
  // Values are indexed in creation order; deleting one shifts each later value down by one.
  if (index >= found->values().size()) return ERROR_NO_MORE_ITEMS;
  value = found->values()[index];
  return ERROR_SUCCESS;
}

LONG Registry::keyInfo(HKEY key, KeyInfo& info) {
  const std::lock_guard lock(mutex_);
  const std::optional<OpenKey> open = lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  const RegistryKey* found = nullptr;
  // Needs KEY_QUERY_VALUE, even for the subkey counts.
  if (const LONG status = readKey(*open, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS) return status;
  info = KeyInfo{};
  info.subkeys = static_cast<DWORD>(found->subkeyCount());
  for (size_t i = 0; i < found->subkeyCount(); ++i) {
    // Lengths are in characters without the NUL; subkeys "Run" and "Classes" give 7.
    info.maxSubkeyNameLength = std::max(info.maxSubkeyNameLength, static_cast<DWORD>(found->subkeyAt(i).name().size()));
  }
  info.values = static_cast<DWORD>(found->values().size());
  for (const RegistryValue& value : found->values()) {
    info.maxValueNameLength = std::max(info.maxValueNameLength, static_cast<DWORD>(value.name.size()));
    info.maxValueSize = std::max(info.maxValueSize, static_cast<DWORD>(value.data.size()));
  }
  // The time belongs to the whole hive file, so every key in one hive reports the same time.
  info.lastWriteTime = hiveFile(open->location.hive).lastWriteTime();
  return ERROR_SUCCESS;
}

}  // namespace duvrak::registry
