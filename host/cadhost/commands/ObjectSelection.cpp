/*
 * Runs the host's interactive selection, turns the set into a list of ids, and frees the set
 * afterwards.
 */
#include "cadhost/commands/ObjectSelection.h"

#include "acedads.h"
#include "cadhost/CommandLineIo.h"
#include "duvrak/SelectionSets.h"

namespace duvrak::host {

std::optional<std::vector<AcDbObjectId>> selectObjects() {
  ads_name set;
  const int status = acedSSGet(nullptr, nullptr, nullptr, nullptr, set);
  if (status == RTCAN) printCancelled();
  // Any status but RTNORM, an empty selection included, gives nothing; only a cancel is printed.
  if (status != RTNORM) return std::nullopt;
  std::optional<std::vector<AcDbObjectId>> entities = selectionSetEntities(set);
  acedSSFree(set);
  return entities;
}

}  // namespace duvrak::host
