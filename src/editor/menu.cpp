#include "editor/menu.h"

#include <cmath>
#include <cstring>

#include "clock/fentemps.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "programme/event.h"
#include "programme/tfenprog.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "platform/ui.h"

void TApp::InitMainWindow() { MainWindow = std::make_unique<TFenPrinc>(Name.c_str()); }

// Commands handled so far; the editing commands come with the editor.
static const TMessageMap<TFenPrinc>& CommandesFenPrinc();

TFenPrinc::TFenPrinc(const char* titre) : TWindow(nullptr, titre) {
  Attr.Style |= WS_CLIPCHILDREN;
  Attr.X = 20;
  Attr.Y = 20;
  Attr.W = 1024;
  Attr.H = 720;
  std::memcpy(signature, "KAV 2.0", 8);
  nomFichier[0] = 0;
  idAtelier = 0;
  menu = TMenu::Load(GetSimulMode() == 1 ? "MenuProf" : "MenuEtudiant");
  etat = 0;
  modeCurseur = 0;
  grille = 1;
  coVisible = 0;
  voirParam = 0;
  prof = 0;
  hCurseurCroix = LoadSystemCursor(TCursor::Cross);
  hCurseurFleche = LoadSystemCursor(TCursor::Arrow);
  hCurseurAttente = LoadSystemCursor(TCursor::Wait);
  hCurseurPlus = LoadCursor("CURS_PLUS");
  hCurseurMoins = LoadCursor("CURS_MOINS");
  if (!hCurseurPlus || !hCurseurMoins)
    MessageBox(this, " impossible charger curseur", "Constructeur de TFenPrinc", MB_OK | MB_ICONEXCLAMATION);
  imageCourante = ImageStruct{};
  imageCourante.couleur = -1;

  pFenTemps = new TFenTemps(this);
  pFenMach = new TFenMach(this, "Occupation Machines");
  pFenTresor = new TFenTresor(this, "Trésorerie");
  pFenMereBilan = new TFenMereBilan(this, "Bilan");
  pFenBilan = pFenMereBilan->GetPFenBilan();
  pFenHisto = new TFenHisto(this, "Historique");
  pFenMereProg = new TFenMereProg(this, "Programmation", pFenMach, &listeImage, &listeLiaison);
  pFenProg = pFenMereProg->GetPFenProg();

  TSortie::SetPTresor(pFenTresor);
  TEntree::SetPTresor(pFenTresor);
  TBilan::SetPBilan(pFenTresor, pFenMach, pFenTemps, &listeImage, &listeLiaison);
  TFenHisto::SetPHisto(pFenTresor);
  TEInstant::SetPEInstant(pFenTemps);

  pPerroquet = new TPerroquet(pFenTemps);
}

TFenPrinc::~TFenPrinc() {
  delete pFenTemps;
  delete pFenMach;
  delete pFenTresor;
  delete pFenHisto;
  delete pFenMereBilan;
  delete pFenMereProg;
  delete pPerroquet;
  listeLiaison.Vide();
  listeImage.Vide();
  // The stations' static links would dangle otherwise.
  TSortie::SetSortieMax(nullptr);
  TEInstant::SetPEInstant(nullptr);
  TSortie::SetPTresor(nullptr);
  TEntree::SetPTresor(nullptr);
  TFenHisto::SetPHisto(nullptr);
}

void TFenPrinc::SetupWindow() {
  if (menu) SetMenu(menu.get());
}

void TFenPrinc::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS | CS_BYTEALIGNWINDOW;
  wc.background = GetStockBrush(LTGRAY_BRUSH);
  wc.icon = "ICON_KAV";
}

bool TFenPrinc::CanClose() {
  return MessageBox(this, "Confirmez la sortie ?", "Quitter KAV ?", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// ------------------------------------------------------------------ the minute

void TFenPrinc::Top(int t) {
  if (t > 4800) {
    pFenTemps->Bloque();
    return;
  }
  const int mode = pFenTemps->GetEtatExec();
  if (t == 1 && mode == BIS) {
    pFenTemps->SetTemps(0);
    pPerroquet->Top(0);
    pFenTemps->SetTemps(1);
  }
  if (t == 1 && mode == PROG) {
    pFenTemps->SetTemps(0);
    pFenProg->Top(0);
    pFenTemps->SetTemps(1);
  }
  for (listeImage.Init(); !listeImage.IsFin(); listeImage.Suivant())
    static_cast<TImage*>(listeImage.Courant())->Top1();
  if (mode == PROG) {
    for (listeLiaison.Init(); !listeLiaison.IsFin(); listeLiaison.Suivant()) {
      auto* l = static_cast<TTransfert*>(listeLiaison.Courant());
      if (l->GetEtatProg() == 0) l->Transfert();
    }
    pFenProg->Top(t);
  }
  for (listeLiaison.Init(); !listeLiaison.IsFin(); listeLiaison.Suivant())
    static_cast<TTransfert*>(listeLiaison.Courant())->Top();
  for (listeImage.Init(); !listeImage.IsFin(); listeImage.Suivant())
    static_cast<TImage*>(listeImage.Courant())->Top2();
  if (mode == BIS) pPerroquet->Top(t);
  if (t == 2400 || t == 4800) {
    pFenTemps->Pause();
    int ok = pFenTresor->RetrancheDepense();
    if (t == 2400) pFenMereBilan->MisAJour(1);
    if (t == 4800) {
      pFenMereBilan->MisAJour(2);
      pFenTemps->Bloque();
    }
    if (!ok) {
      pFenTemps->Bloque();
      MessageBox(this, "La trésorerie ne peut absorber les dépenses fixes ==> RAZ ", "FAILLITE", MB_OK | MB_ICONSTOP);
    }
  }
  pFenMach->Top(t);
  pFenHisto->Top(t);
}

void TFenPrinc::RAZPoste(int numMachine, TPoste* sauf) {
  // Called from inside traversals of the image list (a station's click, a replayed action, a
  // lot during the tick): walk by position so that the list's cursor stays where it is.
  int nb = listeImage.nbNoeud();
  for (int i = 0; i < nb; ++i) {
    auto* im = static_cast<TImage*>(listeImage.GetPt(i));
    if (im->GetImageStruct().type == 2 && im != sauf) static_cast<TPoste*>(im)->RAZPoste(numMachine);
  }
}

static void RAZCommune(TFenPrinc* f, bool programme, bool perroquet) {
  f->pFenMach->RAZMachine();
  f->pFenTresor->RAZTresor();
  f->pFenHisto->RAZHisto();
  f->pFenTemps->RAZTemps();
  if (programme) f->pFenProg->RAZProg();
  f->listeImage.RAZImage();
  f->listeLiaison.RAZLiaison();
  if (perroquet) f->pPerroquet->Vide();
  f->Invalidate(true);
}

void TFenPrinc::RAZFenPrinc() { RAZCommune(this, true, true); }
void TFenPrinc::RAZFen() { RAZCommune(this, true, false); }

void TFenPrinc::LancePerroquet() {
  RAZCommune(this, false, false);
  pFenTemps->Play();
}

void TFenPrinc::DimensionneFenMach() { pFenMach->Reconstruit(listeImage, imageCourante); }

int TFenPrinc::Arrondi(int v) const {
  if (!grille) return v;
  float q = (float)v / 5.0f;
  int n = (int)q;
  // Only a positive dropped fraction rounds up: -8 gives -5, as the editor always did.
  if (q - (float)n >= 0.5f) n += 1;
  return 5 * n;
}

void TFenPrinc::AjouteImage(TImage* image) {
  listeImage.Ajoute(image);
  DimensionneFenMach();
  image->InvalidateImage();
}

void TFenPrinc::AjouteLiaison(TLiaison* liaison) {
  listeLiaison.Ajoute(liaison);
  liaison->InvalidateLiaison();
}

// ------------------------------------------------------------------ painting and clicks

void TFenPrinc::Paint(TDC& dc, bool, const RECT&) {
  // A context taken on the surface during a tick runs the pending paint pass: walk the lists
  // without their cursors, which the tick is using.
  for (TNoeud* n = listeImage.Premier(); n && n != listeImage.FinMarqueur(); n = n->pSuivant)
    static_cast<TImage*>(n)->PaintImage(dc, coVisible, voirParam);
  for (TNoeud* n = listeLiaison.Premier(); n && n != listeLiaison.FinMarqueur(); n = n->pSuivant) {
    auto* l = static_cast<TLiaison*>(n);
    if ((etat == 7 || etat == 8) && l == pLiaisonSel) l->PaintSelect(dc, voirParam);
    else l->PaintLiaison(dc, voirParam);
  }
}

static const char* const kActionImpossible = "Action impossible : BIS ou PROG  en cours ";

void TFenPrinc::WMLButtonDown(int x, int y, unsigned) {
  if (!prof) WMLButtonDownSimul(x, y);
}

void TFenPrinc::WMLButtonDownSimul(int x, int y) {
  if (pFenTemps->GetEtatExec() != MANUEL) {
    MessageBox(this, kActionImpossible, "Simulation Automatique", MB_OK);
    return;
  }
  if (TImage* im = listeImage.PtInImage(x, y)) {
    im->Action();
    return;
  }
  if (TLiaison* l = listeLiaison.PtInLiaison(x, y)) {
    MessageBeep(-1);
    static_cast<TTransfert*>(l)->LanceTransfert();
  }
}

void TFenPrinc::WMRButtonDown(int x, int y, unsigned) {
  if (pFenTemps->GetEtatExec() != MANUEL) {
    MessageBox(this, kActionImpossible, "Simulation Automatique", MB_OK);
    return;
  }
  if (prof) return;
  if (TLiaison* l = listeLiaison.PtInLiaison(x, y)) {
    MessageBeep(0);
    static_cast<TTransfert*>(l)->MessageBoxTransfert();
  }
}

// ------------------------------------------------------------------ commands

void TFenPrinc::CommuteEtatFen(TWindow* w, int commande) {
  if (w->IsWindowVisible()) {
    if (menu) menu->CheckMenuItem(commande, MF_UNCHECKED);
    w->Show(SW_HIDE);
  } else {
    if (menu) menu->CheckMenuItem(commande, MF_CHECKED);
    w->Show(SW_SHOWNORMAL);
  }
}

void TFenPrinc::Trt_Quitter() { CloseWindow(); }
void TFenPrinc::Trt_FenBilan() { CommuteEtatFen(pFenMereBilan, 23); }
void TFenPrinc::Trt_FenTemps() { CommuteEtatFen(pFenTemps, 20); }
void TFenPrinc::Trt_FenTresor() { CommuteEtatFen(pFenTresor, 21); }
void TFenPrinc::Trt_FenMach() { CommuteEtatFen(pFenMach, 22); }
void TFenPrinc::Trt_FenHisto() { CommuteEtatFen(pFenHisto, 24); }
void TFenPrinc::Trt_FenProg() { CommuteEtatFen(pFenMereProg, 25); }

static const TMessageMap<TFenPrinc>& CommandesFenPrinc() {
  static const TMessageMap<TFenPrinc> map = {
      {14, &TFenPrinc::Trt_Quitter},   {23, &TFenPrinc::Trt_FenBilan}, {20, &TFenPrinc::Trt_FenTemps},
      {21, &TFenPrinc::Trt_FenTresor}, {22, &TFenPrinc::Trt_FenMach},  {24, &TFenPrinc::Trt_FenHisto},
      {25, &TFenPrinc::Trt_FenProg},
  };
  return map;
}

void TFenPrinc::WMCommand(int id, int notifyCode) {
  if (!CommandesFenPrinc().Dispatch(this, id)) TWindow::WMCommand(id, notifyCode);
}
