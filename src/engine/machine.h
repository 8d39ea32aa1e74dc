// A machine: the stations bound to its number and what it does each simulated minute.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/types.h"

class TPoste;
class TListeImage;
struct ImageStruct;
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

// The machines of the workshop and their minute-by-minute record, in the displays' row order
// (the first one is the lowest row). The machine window shows it, the programme chart reads its
// rows from it, the balance its load figures.
class TListeMachine : public TListe {
 public:
  TListeMachine() = default;
  ~TListeMachine() = default;
  TListeMachine(const TListeMachine&) = delete;
  TListeMachine& operator=(const TListeMachine&) = delete;

  int GetNbMachine() const { return nbNoeud(); }
  // The number of the machine at position index, -1 past the end.
  int GetNumMachine(int index) const;
  // By position (a row of the displays), null past the end.
  TMachine* GetMachine(int index) const { return static_cast<TMachine*>(GetPt(index)); }
  // By number, through an index of the numbers: loading a large workshop asks it for every
  // station.
  TMachine* TrouveMachine(int numero) const;

  // One more station for machine numero, which is added at the head when new.
  using TListe::Ajoute;
  void Ajoute(int numero);
  void NewTabPoste();
  void AjoutePoste(int numero, TPoste* poste);
  void SetTabOccup(int t, int numero, char code);
  void ListeMachVide();
  // The whole rebuild from the workshop's stations; each record passes through courante,
  // which holds the last station's record afterwards. The record is gone with it.
  void Reconstruit(TListeImage& images, ImageStruct& courante);

  // Records minute t. actifs holds, in the workshop's order, at least every station that may be
  // setting up or producing (those are never Immobile: the minute's walks keep them): the
  // record follows what the minute changed rather than the state of every station. The last
  // station setting up or producing, in the machine's order, names the minute.
  void Top(int t, const std::vector<TPoste*>& actifs);
  void RAZMachine();
  // The machine at index: its number, its first station's colour, and its load over the
  // minutes 0 to duree - 1, in truncated percentages. Past the end nothing is written.
  void GetEtatMachine(int index, int duree, int* numero, CouleurEnum* couleur, int* pctProduction,
                      int* pctReglage) const;
  static void GetEtatMachine(const TMachine& m, int duree, int* numero, CouleurEnum* couleur, int* pctProduction,
                             int* pctReglage);

  // Observers: after a minute's record (the window draws its column), after a rebuild (new
  // rows) and after a reset. Empty when nobody shows the record.
  std::function<void(int t)> surTop;
  std::function<void()> surReconstruit;

 private:
  // Where each station stands: its machine and its place there.
  struct Place {
    TMachine* machine;
    int16_t index;
  };
  void AJourIndex() const;
  mutable std::unordered_map<int, TMachine*> parNumero;
  mutable uint32_t generationIndex = 0;
  mutable bool indexLu = false;
  std::unordered_map<const TPoste*, Place> places;
  // The machines in the list's order, for the minute's record; read again when the list changes.
  std::vector<TMachine*> machines;
  std::vector<int8_t> codes;
  TSuiviListe suiviMachines;
};
