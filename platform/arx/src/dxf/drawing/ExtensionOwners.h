// The owners of extension dictionaries by the dictionary's handle, while the OBJECTS section of
// a drawing streams in: a DICTIONARY record that is an extension dictionary goes in through its
// owner. Most owners are entities let go while the ENTITIES section streamed, one for each
// dictionary: those are looked up in their list, sorted once, each search starting after the
// last one found (the dictionaries mostly come in the order of their owners); the few owners
// noted after are looked up by hash. A dictionary two owners name is ambiguous.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "dbmain.h"

namespace duvrak::dxf {

// An owner of an extension dictionary whose pending object was let go early.
struct LinkedOwner {
  std::uint64_t dictionary = 0;
  AcDbObjectId owner;
  bool subentity = false;
};

class ExtensionOwners {
 public:
  struct Owner {
    AcDbObjectId id;  // null while the owner is not in
    bool subentity = false;
    bool ambiguous = false;
  };

  // Starts with the owners in `released`, which it sorts by dictionary (owners of one dictionary
  // keep their order). The list must stay while lookups go on; owners added to it after are not
  // looked up.
  void start(std::vector<LinkedOwner>& released);
  void note(std::uint64_t dictionary, AcDbObjectId owner, bool subentity);
  std::optional<Owner> find(std::uint64_t dictionary);
  void clear();

 private:
  const std::vector<LinkedOwner>* released_ = nullptr;
  std::size_t sortedCount_ = 0;
  std::size_t next_ = 0;  // in the list, after the owners the last search found
  std::unordered_map<std::uint64_t, Owner> noted_;
};

}  // namespace duvrak::dxf
