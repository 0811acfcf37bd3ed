/*
 * Lets tests make chosen registry functions fail. failRegistryCalls arms a per-function entry that
 * lets `skip` calls pass and then fails the next `count` calls with `error`. Each API function
 * asks takeInjectedFailure before doing anything else, and one mutex guards the table. For
 * example, with count 2 and skip 1, the first call runs normally, the next two return the error,
 * and then the entry is removed.
 */
#include <map>
#include <mutex>

#include "registry/InjectedFailures.h"
#include "registry/Registry.h"

namespace duvrak {

namespace {

struct PendingFailure {
  LONG error;
  unsigned remaining;
  unsigned skip;
};

std::mutex failuresMutex;
std::map<RegistryFunction, PendingFailure> failures;

}  // namespace

void failRegistryCalls(RegistryFunction function, LONG error, unsigned count, unsigned skip) {
  const std::lock_guard lock(failuresMutex);
  // A count of zero disarms the function; any other count replaces the earlier entry.
  if (count == 0) {
    failures.erase(function);
  } else {
    failures[function] = PendingFailure{error, count, skip};
  }
}

void clearRegistryFailures() {
  const std::lock_guard lock(failuresMutex);
  failures.clear();
}

void resetRegistryCache() { registry::Registry::instance().forgetCache(); }

namespace registry {

std::optional<LONG> takeInjectedFailure(RegistryFunction function) {
  const std::lock_guard lock(failuresMutex);
  const auto it = failures.find(function);
  if (it == failures.end()) return std::nullopt;
  PendingFailure& failure = it->second;
  if (failure.skip > 0) {
    --failure.skip;
    return std::nullopt;
  }
  const LONG error = failure.error;
  if (--failure.remaining == 0) failures.erase(it);
  return error;
}

}  // namespace registry

}  // namespace duvrak
