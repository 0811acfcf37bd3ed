/*
 * Wraps the editor's get-functions. Each prompt starts a fresh transcript line and gets its input
 * rules from acedInitGet just before the call. World points are converted to UCS before they are
 * passed as rubber-band origins. A picked point is converted back to world only on RTNORM, so the
 * caller's point is left untouched on any other status.
 */
#include "cadhost/commands/EntityPrompts.h"

#include "acedads.h"
#include "dbxutil.h"
#include "duvrak/Transcript.h"

namespace duvrak::host {

namespace {

// The prompt starts a line of its own, after the rules for it are set.
void prepare(int flags, const wchar_t* keywords) {
  transcript().beginLine();
  // acedInitGet applies only to the next get-call, so it must come right before each prompt.
  acedInitGet(flags, keywords);
}

void toAds(const AcGePoint3d& point, ads_point result) {
  result[X] = point.x;
  result[Y] = point.y;
  result[Z] = point.z;
}

// The prompts take and give points of the current UCS; the commands work in the world.
void worldToUcs(const AcGePoint3d& world, ads_point ucs) {
  toAds(world, ucs);
  // The same array is source and result; false converts a point, so the UCS origin is applied.
  acdbWcs2Ucs(ucs, ucs, false);
}

AcGePoint3d ucsToWorld(const ads_point ucs) {
  ads_point world = {ucs[X], ucs[Y], ucs[Z]};
  acdbUcs2Wcs(ucs, world, false);
  return {world[X], world[Y], world[Z]};
}

}  // namespace

int askPoint(const wchar_t* prompt, AcGePoint3d& point, const AcGePoint3d* base, int flags, const wchar_t* keywords) {
  prepare(flags, keywords);
  ads_point from{};
  if (base != nullptr) worldToUcs(*base, from);
  ads_point answer{};
  const int status = acedGetPoint(base != nullptr ? from : nullptr, prompt, answer);
  if (status == RTNORM) point = ucsToWorld(answer);
  return status;
}

int askDistance(const wchar_t* prompt, double& distance, const AcGePoint3d* base, int flags, const wchar_t* keywords) {
  prepare(flags, keywords);
  ads_point from{};
  if (base != nullptr) worldToUcs(*base, from);
  return acedGetDist(base != nullptr ? from : nullptr, prompt, &distance);
}

int askReal(const wchar_t* prompt, double& value, int flags) {
  prepare(flags, nullptr);
  return acedGetReal(prompt, &value);
}

int askAngle(const wchar_t* prompt, double& angle, const AcGePoint3d* base) {
  prepare(0, nullptr);
  ads_point from{};
  if (base != nullptr) worldToUcs(*base, from);
  return acedGetAngle(base != nullptr ? from : nullptr, prompt, &angle);
}

int askText(const wchar_t* prompt, std::wstring& text) {
  prepare(0, nullptr);
  ACHAR answer[ACED_INPUT_BUFFER] = {};
  const int status = acedGetStringB(1, prompt, answer, ACED_INPUT_BUFFER);
  // A truncated answer still yields the text that fit in the buffer and is reported as RTNORM, so
  // callers see a single success status.
  if (status == RTNORM || status == RTINPUTTRUNCATED) text = answer;
  return status == RTINPUTTRUNCATED ? RTNORM : status;
}

std::wstring lastKeyword() {
  ACHAR keyword[ACED_INPUT_BUFFER] = {};
  // Empty when acedGetInput does not return RTNORM.
  return acedGetInput(keyword, ACED_INPUT_BUFFER) == RTNORM ? std::wstring(keyword) : std::wstring();
}

}  // namespace duvrak::host
