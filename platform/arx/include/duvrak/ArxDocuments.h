// The host's side of the document manager: documents opened and closed, the host's own resources,
// and the depth of the resource-handle stack (balanced when every push was popped).
#pragma once

#include <cstddef>
#include <memory>

#include "acdocman.h"

namespace duvrak {

// Joins the document to the open ones and makes it current, telling the document manager's
// reactors (documentCreated, then the activation notices); returns it (null for none).
AcApDocument* openDocument(std::unique_ptr<AcApDocument> document);
// Closes and deletes an open document: the reactors get documentToBeDestroyed while it is still
// valid, documentDestroyed after it is gone; then the most recently opened of the others becomes
// current. False, nothing changed, for a document that is not open.
bool closeDocument(const AcApDocument* document);

// The host's resources (pushAcadResourceHandle); the executable's until the host sets them.
void setHostResourceInstance(HINSTANCE resources);

// How many resource handles are pushed and not yet popped.
std::size_t resourceHandleDepth();

}  // namespace duvrak
