// Selection filters: input-context reactors that the host calls while a selection runs on their
// document, so that a module can look at (and drop) what is about to join a selection set.
//
// A filter is registered on a document for as long as the module wants it; every acedSSGet on
// that document (the current one) calls, for each addition (one line of an interactive selection,
// or the whole result of another mode), the ssgetAddFilter of each registered filter in the order
// they were registered. `selectionSet` holds what the set has so far, `subSelectionSet` the
// entities of this addition; a filter drops entries of the addition by their index in it through
// `service.remove` (indexes refer to the addition as it stood when the call began, so a filter
// that walks from the last entry to the first never meets a shifted one). At the end of each
// selection endSSGet is called, and endEntsel at the end of each acedEntSel.
#pragma once

#include "acadstrc.h"
#include "acarray.h"
#include "adsdef.h"
#include "dbid.h"
#include "gepnt3d.h"

class AcApDocument;

namespace Acad {
// How a prompt ended.
enum PromptStatus {
  eNone = 5000,
  eModeless = 5027,
  eNormal = 5100,
  eError = -5001,
  eCancel = -5002,
  eRejected = -5003,
  eFailed = -5004,
  eKeyword = -5005,
  eDirect = -5999,
};
}  // namespace Acad

typedef AcArray<int> AcDbIntArray;
typedef AcArray<AcDbIntArray> AcDbIntArrayArray;

// What the host lets a filter do to the selection under way.
class AcEdSelectionSetService {
 public:
  virtual ~AcEdSelectionSetService() = default;
  // Drops the entry at `index` of the addition. eInvalidIndex for an index out of range.
  virtual Acad::ErrorStatus remove(int index) = 0;
  // The ads name of the entry at `index` of the addition (`isSubSelectionIndex`) or of the set so
  // far, as an RTENAME result buffer that the caller frees (acutRelRb). eInvalidIndex out of range.
  virtual Acad::ErrorStatus ssNameX(bool isSubSelectionIndex, int index, resbuf*& result) = 0;
};

// The notices of an input context. Every one does nothing unless overridden.
class AcEdInputContextReactor {
 public:
  virtual ~AcEdInputContextReactor() = default;

  virtual void beginSSGet(const ACHAR* prompt, int initGetFlags, const ACHAR* keywords);
  virtual void endSSGet(Acad::PromptStatus returnStatus, const AcArray<AcDbObjectId>& selectionSet);
  virtual void beginEntsel(const ACHAR* prompt, int initGetFlags, const ACHAR* keywords);
  virtual void endEntsel(Acad::PromptStatus returnStatus, const AcDbObjectId& entityId, const AcGePoint3d& pickPoint);
};

// A selection filter. Every callback does nothing unless overridden.
class AcEdSSGetFilter : public AcEdInputContextReactor {
 public:
  // Entities are about to be added to the set.
  virtual void ssgetAddFilter(int ssgetFlags, AcEdSelectionSetService& service, const AcDbObjectIdArray& selectionSet,
                              const AcDbObjectIdArray& subSelectionSet);
  // Entities are about to be removed from the set (the person's "remove" mode; never called here,
  // where selections only add). `removeIndexes` may be emptied to keep entries.
  virtual void ssgetRemoveFilter(int ssgetFlags, AcEdSelectionSetService& service,
                                 const AcDbObjectIdArray& selectionSet, const AcDbObjectIdArray& subSelectionSet,
                                 AcDbIntArray& removeIndexes, AcDbIntArrayArray& removeSubentIndexes);
  // An addition or removal that did not happen.
  virtual void ssgetAddFailed(int ssgetFlags, int ssgetMode, AcEdSelectionSetService& service,
                              const AcDbObjectIdArray& selectionSet, resbuf* rbPoints);
  virtual void ssgetRemoveFailed(int ssgetFlags, int ssgetMode, AcEdSelectionSetService& service,
                                 const AcDbObjectIdArray& selectionSet, resbuf* rbPoints, AcDbIntArray& removeIndexes,
                                 AcDbIntArrayArray& removeSubentIndexes);
  // The selection ended (with its status and the set it made).
  virtual void endSSGet(Acad::PromptStatus returnStatus, int ssgetFlags, AcEdSelectionSetService& service,
                        const AcDbObjectIdArray& selectionSet);
  // A single pick ended.
  virtual void endEntsel(Acad::PromptStatus returnStatus, const AcDbObjectId& pickedEntity,
                         const AcGePoint3d& pickedPoint, AcEdSelectionSetService& service);

  using AcEdInputContextReactor::endEntsel;
  using AcEdInputContextReactor::endSSGet;
};

// Registers the filter on the document (the current one when null). eInvalidInput for a null
// filter, eDuplicateKey when it is registered there already.
Acad::ErrorStatus addSSgetFilterInputContextReactor(AcApDocument* document, AcEdSSGetFilter* filter);
// eInvalidInput for a null filter, eKeyNotFound when it is not registered there.
Acad::ErrorStatus removeSSgetFilterInputContextReactor(AcApDocument* document, AcEdSSGetFilter* filter);
