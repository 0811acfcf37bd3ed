// acedArxLoaded: the host's loaded modules as a result-buffer chain.
#include "acedmenu.h"
#include "acutads.h"
#include "duvrak/ArxApplications.h"

// Appends one RTSTR node per module file name through tail, which holds the address of the last
// rbnext; if a node fails, the chain built so far is freed and null is returned.
extern "C" resbuf* acedArxLoaded() {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const duvrak::ArxApplication* application : duvrak::arxApplications().loaded()) {
    const std::wstring name = application->fileName();
    resbuf* item = acutBuildList(RTSTR, name.c_str(), 0);
    if (item == nullptr) {
      acutRelRb(head);
      return nullptr;
    }
    *tail = item;
    tail = &item->rbnext;
  }
  return head;
}
