// A whole main window built offscreen with the scripted user, and helpers to build a workshop
// in code and to run it minute by minute through the real clock's timer handler.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "clock/fentemps.h"
#include "editor/menu.h"
#include "engine/image.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "programme/event.h"
#include "reports/tfenmach.h"
#include "reports/tfentresor.h"
#include "support/ui_script.h"

// Station records. modele: 0 entry, 1 assembly, 2 operation, 3 exit.
ImageStruct Entree(const char* nom, int prix, CouleurEnum c = VERT);
ImageStruct Operation(const char* nom, int machine, int reglage, int production, CouleurEnum c = BLEU);
ImageStruct Montage(const char* nom, int machine, int reglage, int production, CouleurEnum c = ROUGE);
ImageStruct Sortie(const char* nom, int prix, CouleurEnum c = JAUNE);

class Atelier {
 public:
  // edition: 1 teacher, 2 student.
  explicit Atelier(int edition = 1);
  ~Atelier();
  TFenPrinc& fen() { return *principale; }
  TFenTemps& temps() { return *principale->pFenTemps; }
  TTresor& tresor() { return principale->tresor; }
  TScriptedUi& ui() { return ScriptedUi(); }

  // Stations are added at the end of the list (list order is the order of the minute's phases).
  TImage* Ajoute(const ImageStruct& s, int x, int y);
  TEntree* AjouteEntree(const char* nom, int prix, int x, int y);
  TPoste* AjouteOperation(const char* nom, int machine, int reglage, int production, int x, int y);
  TPoste* AjouteMontage(const char* nom, int machine, int reglage, int production, int x, int y);
  TSortie* AjouteSortie(const char* nom, int prix, int x, int y);
  // A link from the output of a to input `entree` of b, appended to the link list.
  TTransfert* Relie(TImage* a, TImage* b, int entree = 0, int tpsTransfert = 1);
  void Tresorerie(int32_t init, int32_t depenses);

  // One timer message of the clock (the clock is started first if it is stopped and not blocked).
  void Message();
  // Runs timer messages until the clock reads minute t (or stops by itself).
  void JusquA(int t);
  int Minute() { return principale->pFenTemps->GetTemps(); }
  // Paints the main window now and returns its surface.
  TBitmap& Peint();

 private:
  std::unique_ptr<TFenPrinc> principale;
};

// What a run leaves: the treasury, every station's counters, every machine's occupation of each
// minute, and the clock's minute. Two runs that agree on it played the same.
struct EtatRun {
  TresorStruct tresor;
  std::vector<int> compteurs;
  std::vector<int> occupation;
  int minute;
  bool operator==(const EtatRun&) const;
};
EtatRun Releve(Atelier& a);

// Presses a clock button as the user does.
void Clique(TBoutPers* b);
// Plays the clock at maximum speed (the same minutes, the time shown once an hour) up to minute
// jusqua or until it stops for good, going on after the pause at the end of week 1: the clock's
// timer events, as the user running to the end would send them.
void JoueJusqua(TAffTemps& aff, int jusqua);
