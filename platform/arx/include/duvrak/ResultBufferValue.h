// Which member of a result buffer's value its type code uses, by the host's rules for RT codes and
// DXF group codes (see acutBuildList), and an owner that frees a chain with acutRelRb.
#pragma once

#include <memory>
#include <optional>

#include "acutads.h"

namespace duvrak {

enum class ResbufValueKind {
  None,        // no value (list brackets, T, NIL, the Xdata marker -3)
  Real,        // rreal
  Point2d,     // rpoint, x and y
  Point3d,     // rpoint
  Short,       // rint
  Long,        // rlong
  Int64,       // mnInt64
  String,      // rstring, owned by the item
  EntityName,  // rlname
  Binary,      // rbinary, its bytes owned by the item
};

// The kind for a type code; nothing for a code that is neither an RT code nor a known group code.
std::optional<ResbufValueKind> resbufValueKind(int type);

struct ResbufChainDeleter {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};

// Owns a whole chain.
using ResbufChain = std::unique_ptr<resbuf, ResbufChainDeleter>;

}  // namespace duvrak
