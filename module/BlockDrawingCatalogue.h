// The attribute definitions of the block drawings on disk ("<block>.dwg" on the host's search
// path), each drawing read at most once however many references of its block a check meets.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>
#include <windows.h>

#include <map>
#include <memory>

// What a block drawing defines, or why it could not be read.
struct BlockDrawing {
  enum class State { kRead, kNotFound, kUnreadable };
  State state = State::kUnreadable;
  CStringArray tags;     // of its non-constant attribute definitions, in drawing order
  CStringArray prompts;  // their prompts, same order
};

class BlockDrawingCatalogue {
 public:
  // The drawing of the block, read on the first request for that name (compared without case).
  // A drawing that cannot be opened, or whose entities cannot all be read, is kUnreadable, after a
  // diagnostic line; one not on the search path is kNotFound, silently.
  const BlockDrawing& drawingOf(const CString& blockName);

  // How many drawing files were read so far.
  int filesRead() const { return m_filesRead; }

 private:
  std::map<CString, std::unique_ptr<BlockDrawing>> m_drawings;  // by upper-case name
  int m_filesRead = 0;
};
