// The balance: snapshots of the workshop's results (money, stocks, sales and purchases, machine
// load), the frame that owns the three of them and the pane that shows one.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/image.h"
#include "engine/tresor.h"
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/controls.h"
#include "platform/bande.h"
#include "platform/window.h"

class TListeLiaison;
class TListeMachine;
class TTemps;

// What a snapshot is taken from: the workshop's stations and links, its treasury, its machines'
// record and its minute. One missing leaves its part of the snapshot empty (0 for the minute).
struct SourceBilan {
  const TTresor* tresor = nullptr;
  const TListeMachine* machines = nullptr;
  const TTemps* temps = nullptr;
  TListeImage* images = nullptr;
  const TListeLiaison* liaisons = nullptr;
};

// One workshop image at the instant of a snapshot.
class TEtatImage : public TNoeud {
 public:
  ~TEtatImage() override = default;
  char nom[30] = {};
  CouleurEnum couleur = BLANC;
  ConnexionStruct tabConnexion[4];  // the three inputs, then the output
  int16_t compteur = 0;  // pieces bought, produced or sold
  int16_t type = 0;      // 1 entry, 2 operation or assembly, 3 exit
  int16_t etat = 0;      // station state; 0 for entries and exits
};

// One machine at the instant of a snapshot; the load is over the minutes 0 to temps - 1.
class TEtatMachine : public TNoeud {
 public:
  ~TEtatMachine() override = default;
  int16_t numero = 0;
  CouleurEnum couleur = BLANC;
  int16_t pctProduction = 0;
  int16_t pctReglage = 0;
};

class TBilan {
 public:
  TBilan() = default;
  ~TBilan();
  TBilan(const TBilan&) = delete;
  TBilan& operator=(const TBilan&) = delete;

  // Takes the snapshot now, from source.
  void MisAJour(const SourceBilan& source);
  // Empties both row lists; the amounts and the instant stay.
  void VideListe();
  int GetTemps() const { return temps; }
  void SetTemps(int t) { temps = (int16_t)t; }

  TresorStruct etatTresor;
  TListe listeEtatImage;    // reverse of the workshop's order
  int16_t nbEnTransfert = 0;
  TListe listeEtatMachine;  // reverse of the machine list's order
  int16_t temps = 0;        // 0: never taken
};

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

class TFenMereBilan : public TWindow {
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
  std::unique_ptr<TBilan> pBilanCourant, pBilanSemaine1, pBilanSemaine2;
  TButton* pBoutMisAJour;
  TButton* pBoutSemaine1;
  TButton* pBoutSemaine2;

 private:
  SourceBilan source;
  void MontreSemaine(TBilan* b);
  void PlacePane();
  TBandeMaximisee bande{TBandeMaximisee::Verticale};
};
