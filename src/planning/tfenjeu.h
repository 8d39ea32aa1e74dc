// The play window ("Partie enregistrée"): the recorded manual actions, one row each, following
// the replay; a row can be changed or deleted before the play is replayed.
#pragma once
#include <cstdint>
#include <functional>
#include "platform/window.h"

class TEA;
class TListe;
class TPerroquet;
class TTemps;

// What the play window asks of the clock that runs the replay: whether it is running, and to
// pause it. The owner sets them; left empty, the clock is taken as stopped.
struct RappelsJeu {
  std::function<bool()> enMarche;
  std::function<void()> pause;
};

class TFenJeu : public TWindow {
 public:
  enum : int { HAUTEUR_LIGNE = 16, HAUTEUR_ENTETE = 20 };

  // temps: the simulation's minute and run mode, which the rows follow.
  TFenJeu(TWindow* parent, const char* titre, TPerroquet* perroquet, const TTemps* temps, TListe* images,
          TListe* liaisons);
  void SetRappels(RappelsJeu r) { rappels = std::move(r); }
  const char* GetClassName() override { return "Fenetre Partie"; }
  void GetWindowClass(TWindowClass& wc) override;
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonDblClk(int x, int y, unsigned keys) override;
  void WMKeyDown(int vk) override;
  void WMSize(int type, int w, int h) override;

  // After every minute and every manual action: repaints when the record or the replay moved,
  // and keeps the next row to replay in sight while the replay runs.
  void Suit();
  // The row under a point of the client area, -1 for none.
  int LigneEn(int x, int y) const;
  int GetSelection() const;
  void SetSelection(int ligne);
  // The first row not replayed yet in repeat mode; -1 outside repeat mode or when all are done.
  int Prochaine() const;
  // Opens the dialog of the selected row and applies it (change or deletion).
  void ModifieSelection();
  void SupprimeSelection();

 private:
  TEA* Ligne(int i) const;
  // Whether the replay running has already performed the pair.
  bool Rejouee(TEA* ea) const;
  int NbRejouees() const;
  void MisAJourDefilement();
  void Montre(int ligne);
  int NbVisibles() const;
  bool HorlogeEnMarche() const { return rappels.enMarche && rappels.enMarche(); }

  TPerroquet* pPerroquet;
  const TTemps* pTemps;
  RappelsJeu rappels;
  TListe* pListeImage;
  TListe* pListeLiaison;
  TEA* selection = nullptr;
  // What the last repaint showed.
  int nbVu = -1, rejoueesVues = -1, modeVu = -1, prochaineVue = -2;
  TEA* dernierVu = nullptr;
};
