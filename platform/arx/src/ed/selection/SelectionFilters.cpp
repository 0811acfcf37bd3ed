/*
 * Keeps the selection filters registered per document and calls those of the current document
 * during selection. runAddFilters lets each filter drop entries of an addition, and
 * notifySelectionEnded and notifyPickEnded tell them how a selection or a pick ended. The registry
 * is a function-local static map from document to filter list that the add and remove functions
 * edit. Each call works on a copy of the list, and filters receive an AdditionService that records
 * the indexes they remove.
 */
#include "SelectionFilters.h"

#include <algorithm>
#include <unordered_map>

#include "acdocman.h"
#include "acutads.h"
#include "dbmain.h"

// --- The base classes: every notice does nothing ---

void AcEdInputContextReactor::beginSSGet(const ACHAR*, int, const ACHAR*) {}
void AcEdInputContextReactor::endSSGet(Acad::PromptStatus, const AcArray<AcDbObjectId>&) {}
void AcEdInputContextReactor::beginEntsel(const ACHAR*, int, const ACHAR*) {}
void AcEdInputContextReactor::endEntsel(Acad::PromptStatus, const AcDbObjectId&, const AcGePoint3d&) {}

void AcEdSSGetFilter::ssgetAddFilter(int, AcEdSelectionSetService&, const AcDbObjectIdArray&,
                                     const AcDbObjectIdArray&) {}
void AcEdSSGetFilter::ssgetRemoveFilter(int, AcEdSelectionSetService&, const AcDbObjectIdArray&,
                                        const AcDbObjectIdArray&, AcDbIntArray&, AcDbIntArrayArray&) {}
void AcEdSSGetFilter::ssgetAddFailed(int, int, AcEdSelectionSetService&, const AcDbObjectIdArray&, resbuf*) {}
void AcEdSSGetFilter::ssgetRemoveFailed(int, int, AcEdSelectionSetService&, const AcDbObjectIdArray&, resbuf*,
                                        AcDbIntArray&, AcDbIntArrayArray&) {}
void AcEdSSGetFilter::endSSGet(Acad::PromptStatus, int, AcEdSelectionSetService&, const AcDbObjectIdArray&) {}
void AcEdSSGetFilter::endEntsel(Acad::PromptStatus, const AcDbObjectId&, const AcGePoint3d&, AcEdSelectionSetService&) {
}

namespace duvrak::ed {

namespace {

using FilterList = std::vector<AcEdSSGetFilter*>;

std::unordered_map<AcApDocument*, FilterList>& registrations() {
  // Lists keep registration order, which is the order in which the filters run.
  static std::unordered_map<AcApDocument*, FilterList> filters;
  return filters;
}

AcApDocument* currentDocument() {
  AcApDocManager* manager = acDocManagerPtr();
  // Null without a document manager; filters registered then go under the null key and run only
  // while there is no current document.
  return manager != nullptr ? manager->curDocument() : nullptr;
}

AcApDocument* documentOrCurrent(AcApDocument* document) { return document != nullptr ? document : currentDocument(); }

// A copy, so that a filter may unregister itself (or another) while it is called.
FilterList currentFilters() {
  const auto found = registrations().find(currentDocument());
  return found != registrations().end() ? found->second : FilterList{};
}

AcDbObjectIdArray toArray(const std::vector<AcDbObjectId>& ids) {
  AcDbObjectIdArray array;
  array.setPhysicalLength(static_cast<int>(ids.size()));
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

// The service a filter gets for one addition: entries are dropped by their index in the addition
// as it stood when the filters were called.
class AdditionService : public AcEdSelectionSetService {
 public:
  AdditionService(const AcDbObjectIdArray& setSoFar, const AcDbObjectIdArray& addition)
      : mSetSoFar(setSoFar), mAddition(addition), mDropped(static_cast<std::size_t>(addition.length()), false) {}

  Acad::ErrorStatus remove(int index) override {
    // Indexes refer to the addition given to the service; removing the same index twice does no
    // harm.
    if (index < 0 || index >= mAddition.length()) return Acad::eInvalidIndex;
    mDropped[static_cast<std::size_t>(index)] = true;
    return Acad::eOk;
  }

  Acad::ErrorStatus ssNameX(bool isSubSelectionIndex, int index, resbuf*& result) override {
    result = nullptr;
    // isSubSelectionIndex selects the addition; otherwise index counts into the set so far.
    const AcDbObjectIdArray& ids = isSubSelectionIndex ? mAddition : mSetSoFar;
    if (index < 0 || index >= ids.length()) return Acad::eInvalidIndex;
    // The caller owns the resbuf; result is set before the conversion, whatever status it returns.
    result = acutNewRb(RTENAME);
    return acdbGetAdsName(result->resval.rlname, ids[index]);
  }

  std::vector<AcDbObjectId> kept() const {
    std::vector<AcDbObjectId> result;
    result.reserve(static_cast<std::size_t>(mAddition.length()));
    for (int index = 0; index < mAddition.length(); ++index) {
      if (!mDropped[static_cast<std::size_t>(index)]) result.push_back(mAddition[index]);
    }
    return result;
  }

 private:
  const AcDbObjectIdArray& mSetSoFar;
  const AcDbObjectIdArray& mAddition;
  std::vector<bool> mDropped;
};

}  // namespace

std::vector<AcDbObjectId> runAddFilters(int ssgetFlags, const std::vector<AcDbObjectId>& setSoFar,
                                        const std::vector<AcDbObjectId>& addition) {
  const FilterList filters = currentFilters();
  // With no filters, or nothing to add, the addition passes unchanged.
  if (filters.empty() || addition.empty()) return addition;
  const AcDbObjectIdArray setArray = toArray(setSoFar);
  std::vector<AcDbObjectId> kept = addition;
  // Filters run in turn, each seeing only what earlier ones kept, renumbered: if the first drops
  // index 0 of [a,b,c], the second gets [b,c] with b at 0.
  for (AcEdSSGetFilter* filter : filters) {
    const AcDbObjectIdArray additionArray = toArray(kept);
    AdditionService service(setArray, additionArray);
    filter->ssgetAddFilter(ssgetFlags, service, setArray, additionArray);
    kept = service.kept();
    // Once everything is dropped, later filters are not called.
    if (kept.empty()) break;
  }
  return kept;
}

void notifySelectionEnded(int status, int ssgetFlags, const std::vector<AcDbObjectId>& selectionSet) {
  const FilterList filters = currentFilters();
  if (filters.empty()) return;
  const AcDbObjectIdArray setArray = toArray(selectionSet);
  const AcDbObjectIdArray none;
  // With an empty addition, remove refuses every index and ssNameX can name only entries of the
  // final set.
  AdditionService service(setArray, none);
  for (AcEdSSGetFilter* filter : filters) {
    filter->endSSGet(static_cast<Acad::PromptStatus>(status), ssgetFlags, service, setArray);
  }
}

void notifyPickEnded(int status, AcDbObjectId entity, const AcGePoint3d& point) {
  const FilterList filters = currentFilters();
  if (filters.empty()) return;
  const AcDbObjectIdArray none;
  // Both lists are empty, so the service answers every index with eInvalidIndex.
  AdditionService service(none, none);
  for (AcEdSSGetFilter* filter : filters) {
    filter->endEntsel(static_cast<Acad::PromptStatus>(status), entity, point, service);
  }
}

}  // namespace duvrak::ed

Acad::ErrorStatus addSSgetFilterInputContextReactor(AcApDocument* document, AcEdSSGetFilter* filter) {
  if (filter == nullptr) return Acad::eInvalidInput;
  // A null document means the current one; operator[] creates the document's list at its first
  // registration.
  duvrak::ed::FilterList& filters = duvrak::ed::registrations()[duvrak::ed::documentOrCurrent(document)];
  // The same filter is refused for a document it is already registered on, but it may be
  // registered on several documents.
  if (std::find(filters.begin(), filters.end(), filter) != filters.end()) return Acad::eDuplicateKey;
  filters.push_back(filter);
  return Acad::eOk;
}

Acad::ErrorStatus removeSSgetFilterInputContextReactor(AcApDocument* document, AcEdSSGetFilter* filter) {
  if (filter == nullptr) return Acad::eInvalidInput;
  auto& all = duvrak::ed::registrations();
  const auto found = all.find(duvrak::ed::documentOrCurrent(document));
  if (found == all.end()) return Acad::eKeyNotFound;
  duvrak::ed::FilterList& filters = found->second;
  const auto position = std::find(filters.begin(), filters.end(), filter);
  if (position == filters.end()) return Acad::eKeyNotFound;
  filters.erase(position);
  // A document whose last filter is removed leaves the map.
  if (filters.empty()) all.erase(found);
  return Acad::eOk;
}
