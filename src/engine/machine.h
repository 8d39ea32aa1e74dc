// A machine: the stations bound to its number and what it does each simulated minute.
#pragma once
#include <cstdint>
#include <memory>
#include "foundation/liste.h"
#include "platform/types.h"

class TPoste;
class TDC;
class TFont;

class TMachine : public TNoeud {
 public:
  // Minutes 0 to 4799 of the two weeks.
  enum : int { NB_MINUTES = 4800 };

  explicit TMachine(int numero);
  ~TMachine() override;

  void NewTabPoste();
  void AjoutePoste(TPoste* poste);
  // Code of minute t (0 idle, +k station k-1 producing, -k setting up); 0 outside the table.
  int GetOccup(int t) const { return (t >= 0 && t < NB_MINUTES) ? tabOccup[t] : 0; }
  // Nothing is written outside the table.
  void SetOccup(int t, int code) {
    if (t >= 0 && t < NB_MINUTES) tabOccup[t] = (int8_t)code;
  }
  TPoste* GetPoste(int i) const { return (i >= 0 && i < nbPostesAjoutes) ? tabPoste[i] : nullptr; }

  // The machine's row of the occupation chart: label at x, baseline y, one column per five
  // minutes. impression: the marks as pen strokes, which stay visible when the page is scaled.
  void PaintMachine(TDC& dc, int x, int y, int impression);
  // One column at x for the code of a minute; the station's name, when it changes, in
  // policeNom (null: the context's font). A code naming no station draws nothing.
  // 'dessine', when given, receives what the column covered (for a screen update of only that).
  void PaintColonne(TDC& dc, int x, int y, int code, int impression, TFont* policeNom = nullptr,
                    RECT* dessine = nullptr);

  int16_t numero;
  int16_t nbPostes = 0;
  int16_t nbPostesAjoutes = 0;
  std::unique_ptr<TPoste*[]> tabPoste;  // the stations are the workshop's, not owned
  int8_t tabOccup[NB_MINUTES] = {};
  int16_t dernierPoste = -1;
};

// The machines of the workshop, in the displays' row order (the first one is the lowest row):
// the machine window owns it, the programme chart reads its rows from it.
class TListeMachine : public TListe {
 public:
  int GetNbMachine() const { return nbNoeud(); }
  // The number of the machine at position index, -1 past the end.
  int GetNumMachine(int index) const;
};
