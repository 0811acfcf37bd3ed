/*
 * Turns whatever escapes a call into one line of text, so a failing command or module leaves the
 * host running, while a strict-input stop is rethrown untouched. The catch clauses run from the
 * most specific family to the catch-all, and each maps its family to a message.
 */
#include "cadhost/CommandGuard.h"

#include <exception>
#include <new>

#include "afx.h"
#include "winerror.h"
#include "duvrak/InputStream.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"

namespace duvrak::host {

std::optional<std::wstring> runGuarded(const std::function<void()>& call) {
  try {
    call();
    return std::nullopt;
  } catch (const StrictInputStop&) {
    // Rethrown ahead of the std::exception clause, so the stop ends the run instead of being
    // reported like a failure.
    throw;
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, which would otherwise take it, so running out of memory gets
    // the system's message.
    return systemErrorText(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::exception& error) {
    return fromUtf8(error.what());
  } catch (CException* error) {
    WCHAR text[512] = {};
    // MFC exceptions are thrown by pointer and freed with Delete, so the message is copied into
    // the buffer before Delete runs.
    const bool described = error != nullptr && error->GetErrorMessage(text, 512);
    if (error != nullptr) {
      error->Delete();
    }
    return described ? std::wstring(text) : std::wstring(L"eccezione della libreria di classi");
  } catch (...) {
    return std::wstring(L"eccezione sconosciuta");
  }
}

}  // namespace duvrak::host
