/*
 * Holds the function that supplies the current linear unit settings, which can be swapped
 * atomically at any time. A null provider restores the default, which returns default-constructed
 * settings.
 */
#include "duvrak/UnitSettings.h"

#include <atomic>

namespace duvrak {

namespace {

LinearUnitSettings newDrawingSettings() { return LinearUnitSettings{}; }

std::atomic<LinearUnitProvider> installedProvider{&newDrawingSettings};

}  // namespace

LinearUnitSettings currentLinearUnits() { return installedProvider.load()(); }

void setLinearUnitProvider(LinearUnitProvider provider) {
  installedProvider.store(provider ? provider : &newDrawingSettings);
}

}  // namespace duvrak
