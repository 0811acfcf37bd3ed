// An owner of a whole result-buffer chain, released with acutRelRb when it goes.
#pragma once

#include <memory>

#include "acutads.h"

struct DvResbufRelease {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};

using DvResbufChain = std::unique_ptr<resbuf, DvResbufRelease>;
