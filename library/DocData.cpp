#include "DocData.h"

#include "DataManager.h"

namespace {

// Lives from the module's start-up to its unload.
CDataManager<CDocData> docDataManager;

}  // namespace

CDocData::CDocData(AcApDocument* document) : m_pDoc(document), m_errors(0, 8) {}

CDocData* CurDocData() { return docDataManager.docData(); }
