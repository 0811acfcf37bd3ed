// acedGetEnv / acedSetEnv: the environment values of the host's current profile.
#include <optional>
#include <string>

#include "acedads.h"
#include "duvrak/HostServices.h"

// Copies the profile value into value with its terminator. bufferLength must exceed the value's
// length, so a five-character value needs at least 6. A missing host, an empty name, an unknown
// name or a short buffer give RTERROR and leave the buffer untouched.
extern "C" int acedGetEnv(const ACHAR* name, ACHAR* value, size_t bufferLength) {
  const duvrak::HostServices* host = duvrak::hostServices();
  if (host == nullptr || name == nullptr || *name == L'\0' || value == nullptr) {
    return RTERROR;
  }
  const std::optional<std::wstring> stored = host->environmentValue(name);
  if (!stored || stored->size() >= bufferLength) {
    return RTERROR;
  }
  stored->copy(value, stored->size());
  value[stored->size()] = L'\0';
  return RTNORM;
}

extern "C" int acedSetEnv(const ACHAR* name, const ACHAR* value) {
  duvrak::HostServices* host = duvrak::hostServices();
  if (host == nullptr || name == nullptr || *name == L'\0' || value == nullptr) {
    return RTERROR;
  }
  return host->setEnvironmentValue(name, value) ? RTNORM : RTERROR;
}
