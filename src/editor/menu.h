// The application object and the main window: owner of the workshop, its lists, the recorder
// and the six child windows; the minute tick and the resets.
#pragma once
#include <memory>
#include "engine/image.h"
#include "editor/liaison.h"
#include "platform/application.h"
#include "platform/menu_bar.h"
#include "platform/window.h"

class TFenTemps;
class TFenMach;
class TFenTresor;
class TFenMereBilan;
class TFenBilan;
class TFenHisto;
class TFenMereProg;
class TFenProg;
class TPerroquet;
class TPoint;

class TApp : public TApplication {
 public:
  explicit TApp(const char* name) : TApplication(name) {}
  void InitMainWindow() override;
};

class TFenPrinc : public TWindow {
 public:
  explicit TFenPrinc(const char* titre);
  ~TFenPrinc() override;
  bool CanClose() override;
  void SetupWindow() override;
  void GetWindowClass(TWindowClass& wc) override;
  const char* GetClassName() override { return "Fenetre rapide"; }
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMCommand(int id, int notifyCode) override;

  // The edition: 1 teacher, 2 student.
  int GetSimulMode() const { return 1; }

  // One simulated minute, and the resets.
  void Top(int t);
  void RAZPoste(int numMachine, TPoste* sauf);
  void RAZFenPrinc();
  void RAZFen();
  void LancePerroquet();
  void DimensionneFenMach();
  int Arrondi(int v) const;

  // Manual clicks during a run.
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMRButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonDownSimul(int x, int y);

  // Window menu: show or hide a child window and its check mark.
  void CommuteEtatFen(TWindow* w, int commande);
  void Trt_Quitter();
  void Trt_FenBilan();
  void Trt_FenTemps();
  void Trt_FenTresor();
  void Trt_FenMach();
  void Trt_FenHisto();
  void Trt_FenProg();

  // Access for the other windows and the stations.
  TListeImage& GetListeImage() { return listeImage; }
  TListeLiaison& GetListeLiaison() { return listeLiaison; }
  TPerroquet* GetPerroquet() const { return pPerroquet; }
  TFenTemps* GetFenTemps() const { return pFenTemps; }
  TFenMach* GetFenMach() const { return pFenMach; }
  TFenTresor* GetFenTresor() const { return pFenTresor; }
  TFenMereBilan* GetFenMereBilan() const { return pFenMereBilan; }
  TFenHisto* GetFenHisto() const { return pFenHisto; }
  TFenProg* GetFenProg() const { return pFenProg; }
  // Adds a station at the front of the list (as the editor does) and rebuilds the machine list.
  void AjouteImage(TImage* image);
  // Adds a link at the front of the list.
  void AjouteLiaison(TLiaison* liaison);

  char signature[8];
  char nomFichier[128];
  int16_t idAtelier;
  TListeImage listeImage;
  TListeLiaison listeLiaison;
  int16_t etat, modeCurseur, grille, coVisible, voirParam, prof;
  TImage* pImageSel = nullptr;
  TLiaison* pLiaisonSel = nullptr;
  ConnexionStruct* pConnexionSel = nullptr;
  TPoint* pPointSel = nullptr;
  POINT ptSouris{}, ptOrigine{};
  ImageStruct imageCourante;
  TFenTemps* pFenTemps = nullptr;
  TFenMach* pFenMach = nullptr;
  TFenTresor* pFenTresor = nullptr;
  TFenMereBilan* pFenMereBilan = nullptr;
  TFenBilan* pFenBilan = nullptr;
  TFenHisto* pFenHisto = nullptr;
  TFenMereProg* pFenMereProg = nullptr;
  TFenProg* pFenProg = nullptr;
  WINDOWPLACEMENT placement[6];
  TPerroquet* pPerroquet = nullptr;
  TCursor* hCurseurCroix = nullptr;
  std::unique_ptr<TCursor> hCurseurPlus, hCurseurMoins;
  TCursor* hCurseurFleche = nullptr;
  TCursor* hCurseurAttente = nullptr;
  std::unique_ptr<TMenu> menu;
};
