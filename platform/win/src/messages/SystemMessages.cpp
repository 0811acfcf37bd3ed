/*
 * Maps Win32 error numbers and HRESULTs to fixed Italian message texts, taken from a constant
 * table kept in ascending id order. A compile-time check rejects the table if that order breaks,
 * and systemMessage depends on the order for its binary search. An HRESULT that wraps a Win32
 * error is first reduced to its error number, so both forms share one entry. Any id without an
 * entry gives no text.
 */
#include "SystemMessages.h"

#include <winerror.h>

#include <algorithm>
#include <iterator>

namespace duvrak::messages {

namespace {

// One table row: the number looked up and its text. The text points to a static wide literal, so
// the whole table can be constexpr.
struct SystemText {
  DWORD id;
  const wchar_t* text;
};

// Sorted by number for the binary search below.
constexpr SystemText kTexts[] = {
    {0, L"Operazione completata."},
    {1, L"Funzione non corretta."},
    {2, L"Impossibile trovare il file specificato."},
    {3, L"Impossibile trovare il percorso specificato."},
    {4, L"Troppi file aperti."},
    {5, L"Accesso negato."},
    {6, L"Handle non valido."},
    {8, L"Memoria insufficiente per eseguire il comando."},
    {11, L"Formato del programma non valido."},
    {13, L"Dati non validi."},
    {14, L"Memoria insufficiente per completare l'operazione."},
    {15, L"Impossibile trovare l'unità specificata."},
    {18, L"Non ci sono altri file."},
    {19, L"Il supporto è protetto da scrittura."},
    {21, L"Il dispositivo non è pronto."},
    {32, L"Il file è già in uso da parte di un altro processo."},
    {33, L"Una parte del file è bloccata da un altro processo."},
    {38, L"Raggiunta la fine del file."},
    {50, L"Richiesta non supportata."},
    {80, L"Il file esiste già."},
    {87, L"Parametro non corretto."},
    {109, L"La pipe è stata chiusa."},
    {110, L"Impossibile aprire il dispositivo o il file specificato."},
    {112, L"Spazio insufficiente sul disco."},
    {120, L"Funzione non disponibile in questo sistema."},
    {122, L"L'area dati passata alla chiamata di sistema è troppo piccola."},
    {123, L"Sintassi del nome di file, cartella o volume non corretta."},
    {126, L"Impossibile trovare il modulo specificato."},
    {127, L"Impossibile trovare la procedura specificata."},
    {145, L"La cartella non è vuota."},
    {161, L"Il percorso specificato non è valido."},
    {183, L"Impossibile creare un file già esistente."},
    {193, L"Il file non è un modulo eseguibile valido."},
    {206, L"Il nome del file o l'estensione è troppo lunga."},
    {234, L"Sono disponibili altri dati."},
    {259, L"Non sono disponibili altri dati."},
    {267, L"Il nome della cartella non è valido."},
    {317, L"Il testo del messaggio richiesto non esiste."},
    {487, L"Indirizzo non valido."},
    {534, L"Il risultato aritmetico supera i 32 bit."},
    {1009, L"Il database del Registro di sistema è danneggiato."},
    {1010, L"La chiave del Registro di sistema non è valida."},
    {1011, L"Impossibile aprire la chiave del Registro di sistema."},
    {1012, L"Impossibile leggere la chiave del Registro di sistema."},
    {1013, L"Impossibile scrivere la chiave del Registro di sistema."},
    {1015, L"Il Registro di sistema è danneggiato."},
    {1018, L"La chiave del Registro di sistema è stata eliminata."},
    {1114, L"Inizializzazione della libreria a collegamento dinamico non riuscita."},
    {1117, L"Impossibile eseguire la richiesta a causa di un errore del dispositivo di I/O."},
    {1223, L"Operazione annullata dall'utente."},
    {1392, L"Il file o la cartella è danneggiato e illeggibile."},
    {1400, L"Handle di finestra non valido."},
    {1413, L"Indice non valido."},
    {1421, L"ID di controllo non trovato."},
    {1812, L"Il file non contiene risorse."},
    {1813, L"Tipo di risorsa non trovato nel file."},
    {1814, L"Nome di risorsa non trovato nel file."},
    {1815, L"Lingua della risorsa non trovata nel file."},
    {0x80004001, L"Funzione non implementata."},
    {0x80004002, L"Interfaccia non supportata."},
    {0x80004003, L"Puntatore non valido."},
    {0x80004004, L"Operazione interrotta."},
    {0x80004005, L"Errore non specificato."},
    {0x8000FFFF, L"Errore irreversibile."},
    {0x80020004, L"Parametro non trovato."},
    {0x80020005, L"Tipo non corrispondente."},
    {0x80020006, L"Nome sconosciuto."},
    {0x80020009, L"Si è verificata un'eccezione."},
    {0x8002000B, L"Indice non valido."},
    {0x80040154, L"Classe non registrata."},
    {0x800401F3, L"Stringa di classe non valida."},
};

// Checks each neighbouring pair with >=, so a duplicate id fails as well as a descending one. An
// empty or one-row table counts as sorted.
constexpr bool sortedById() {
  for (size_t i = 1; i < std::size(kTexts); ++i)
    if (kTexts[i - 1].id >= kTexts[i].id) return false;
  return true;
}
// Runs the check at compile time, so a row added out of order stops the build instead of making
// lookups miss silently.
static_assert(sortedById(), "system texts must be sorted by number");

}  // namespace

std::optional<std::wstring> systemMessage(DWORD id) {
  // Unwraps an error HRESULT of the Win32 facility to its low 16-bit code. For example, 0x80070005
  // has severity 1 and facility 7, so it becomes 5 and finds the same text as error 5. Other
  // HRESULTs, such as 0x80004005, are looked up whole.
  if (HRESULT_FACILITY(id) == FACILITY_WIN32 && HRESULT_SEVERITY(id) == SEVERITY_ERROR) id = HRESULT_CODE(id);
  // Finds the first row whose id is not below the wanted one. The comparator takes the row first
  // and the plain number second, which is the order lower_bound passes them.
  const auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                                   [](const SystemText& entry, DWORD wanted) { return entry.id < wanted; });
  // Landing past the end or on a larger id means there is no row: 7, for example, lands on the row
  // for 8 and gives nothing.
  if (it == std::end(kTexts) || it->id != id) return std::nullopt;
  // Copies the literal into a new string and appends CRLF, since the header says system texts end
  // with one.
  return std::wstring(it->text) + L"\r\n";
}

}  // namespace duvrak::messages
