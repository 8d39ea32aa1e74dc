// The balance's windows: the frame that shows the three snapshots (engine/bilan) and the pane
// that shows one.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/bilan.h"
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/bande.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "simulation/simulation.h"

// The pane that shows one snapshot, scrolling vertically over the whole drawing.
class TFenBilan : public TWindow {
 public:
  explicit TFenBilan(TWindow* parent);
  const char* GetClassName() override { return "Fenetre Bilan Vue"; }
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMSize(int type, int w, int h) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;

  // Shows b: height, scroll range, the frame's caption, and a repaint.
  void SetBilan(TBilan* b);
  TBilan* GetBilan() const { return pBilan; }
  // Height of the drawing of the snapshot shown; 260 without one.
  int32_t CalculEtendue();

  // A line across the pane at y with the text centred on it in bold, its bottom on y.
  void Titre(TDC& dc, const char* texte, int y);
  // The row's colour as a 20 x 15 box ending at (x + 20, y), then its name at x + 21.
  void CouleurNomEtatImage(TDC& dc, TEtatImage* e, int x, int y);
  void CouleurNomEtatMachine(TDC& dc, TEtatMachine* e, int x, int y);

  TBilan* pBilan = nullptr;  // not owned
  int32_t etendue = 260;     // height of the drawing
};

class TFenMereBilan : public TWindow, public ObservateurSimulation {
 public:
  enum : int { ID_MISAJOUR = 400, ID_SEMAINE1 = 401, ID_SEMAINE2 = 402, LARGEUR = 338 };

  TFenMereBilan(TWindow* parent, const char* titre);
  ~TFenMereBilan() override;
  const char* GetClassName() override { return "Fenetre Bilan"; }
  void GetWindowClass(TWindowClass& wc) override;
  // The pane goes below the buttons as soon as the frame exists.
  void SetupWindow() override;
  void WMCommand(int id, int notifyCode) override;
  void WMSize(int type, int w, int h) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;

  // Takes snapshot 0 (current), 1 (week 1) or 2 (week 2) from the source; anything else does
  // nothing. What the pane shows does not change.
  void MisAJour(int quel);
  // What the snapshots are taken from.
  void SetSource(const SourceBilan& s) { source = s; }
  // A week's snapshot taken in the minute: the pane that shows it must not go on drawing its
  // old figures.
  void FinMinute(const ResultatMinute& r) override;
  // Rows of the three snapshots go (a new workshop is loaded); amounts and instants stay.
  void VideListe();
  TFenBilan* GetPFenBilan() const { return pFenBilan; }
  // Snapshot 0, 1 or 2; null otherwise.
  TBilan* GetBilan(int quel) const;

  // The three buttons.
  void Trt_BoutMisAJour();
  void Trt_BoutSemaine1();
  void Trt_BoutSemaine2();

  TFenBilan* pFenBilan;
  // The snapshots shown: the frame's own until it is given the simulation's.
  void SetBilans(TBilan* courant, TBilan* semaine1, TBilan* semaine2);
  TBilan bilansPropres[3];
  TBilan* pBilanCourant = &bilansPropres[0];
  TBilan* pBilanSemaine1 = &bilansPropres[1];
  TBilan* pBilanSemaine2 = &bilansPropres[2];
  TButton* pBoutMisAJour;
  TButton* pBoutSemaine1;
  TButton* pBoutSemaine2;

 private:
  SourceBilan source;
  void MontreSemaine(TBilan* b);
  void PlacePane();
  TBandeMaximisee bande{TBandeMaximisee::Verticale};
};
