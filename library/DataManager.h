// Per-document data: one record of type T for every open document, made with T(document) the
// first time it is asked for and destroyed when the host announces that its document is about
// to be destroyed. The manager follows the documents from construction to destruction.
#pragma once

#include <memory>
#include <unordered_map>

#include "acdocman.h"

template <class T>
class CDataManager : public AcApDocManagerReactor {
 public:
  CDataManager() { acDocManager->addReactor(this); }
  ~CDataManager() override { acDocManager->removeReactor(this); }
  CDataManager(const CDataManager&) = delete;
  CDataManager& operator=(const CDataManager&) = delete;

  // The document's record, made on first request; null for no document.
  T* docData(AcApDocument* document) {
    if (document == nullptr) {
      return nullptr;
    }
    std::unique_ptr<T>& record = m_records[document];
    if (record == nullptr) {
      record = std::make_unique<T>(document);
    }
    return record.get();
  }
  // The current document's record; null when no document is current.
  T* docData() { return docData(acDocManager->curDocument()); }

  // How many documents have a record.
  std::size_t recordCount() const { return m_records.size(); }

  void documentToBeDestroyed(AcApDocument* document) override { m_records.erase(document); }

 private:
  std::unordered_map<AcApDocument*, std::unique_ptr<T>> m_records;
};
