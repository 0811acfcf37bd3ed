/*
 * Returns the host's product key, or else a static default that outlives every call.
 */
#include "duvrak/HostServices.h"
#include "rxregsvc.h"

const ACHAR* acrxProductKey() {
  static const std::wstring defaultKey(duvrak::kDefaultProductKey);
  const duvrak::HostServices* host = duvrak::hostServices();
  return host != nullptr ? host->productKey().c_str() : defaultKey.c_str();
}
