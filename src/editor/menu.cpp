#include "editor/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clock/fentemps.h"
#include "editor/actions_manuelles.h"
#include "engine/fichier_atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "planning/bdlot.h"
#include "planning/tfenjeu.h"
#include "planning/tfenprog.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "programme/event.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "reports/tfentresor.h"

void TApp::InitMainWindow() { MainWindow = std::make_unique<TFenPrinc>(Name.c_str(), edition); }

static const TMessageMap<TFenPrinc>& CommandesFenPrinc();

// A fresh lot of a kind, launched at an instant.
static LotStruct LotNeuf(int16_t typeLot) {
  LotStruct l{};
  l.typeLot = typeLot;
  l.typeEvent = 264;
  l.automatique = typeLot == LOT_TRANSFERT ? 1 : 0;
  return l;
}

TFenPrinc::TFenPrinc(const char* titre, int edition) : TWindow(nullptr, titre), edition(edition) {
  // The workshop scrolls when stations lie beyond the visible area; the bars show only then.
  Attr.Style |= WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
  Scroller = new TScroller(this, 1, 1, 0, 0);
  Scroller->MasqueSansPlage = true;
  Scroller->XLine = Scroller->YLine = 10;
  Scroller->XPage = Scroller->YPage = 100;
  Attr.X = 20;
  Attr.Y = 20;
  Attr.W = 1024;
  Attr.H = 720;
  std::memcpy(signature, SIGNATURE_KAV, TAILLE_SIGNATURE);
  nomFichier[0] = 0;
  idAtelier = 0;
  menu = TMenu::Load(GetSimulMode() == 1 ? "MenuProf" : "MenuEtudiant");
  // The menu template shows "Connexions visibles" checked while the option starts off.
  if (menu) menu->CheckMenuItem(41, MF_UNCHECKED);
  if (menu) menu->contenuPopup = [this](int) { return MenuRecents(); };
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
  pFenMach = new TFenMach(this, "Occupation Machines", &listeMachine);
  pFenTresor = new TFenTresor(this, "Trésorerie", &tresor);
  pFenMereBilan = new TFenMereBilan(this, "Bilan");
  pFenBilan = pFenMereBilan->GetPFenBilan();
  pFenHisto = new TFenHisto(this, "Historique", &histo);
  pProgramme = &simulation.programme;
  pFenMereProg = new TFenMereProg(this, "Programmation", pProgramme);
  pFenProg = pFenMereProg->GetPFenProg();
  pFenProg->razFenPrinc = [this] { RAZFenPrinc(); };
  // The start-up places, which "Défaut" restores while no layout is stored.
  {
    TWindow* fenetres[6] = {pFenTemps, pFenMach, pFenTresor, pFenMereBilan, pFenHisto, pFenMereProg};
    for (int slot = 0; slot < 6; ++slot) {
      const TWindow* w = fenetres[slot];
      placementDepart[slot].showCmd = SW_SHOWNORMAL;
      const int16_t rc[4] = {(int16_t)w->Attr.X, (int16_t)w->Attr.Y, (int16_t)(w->Attr.X + w->Attr.W),
                             (int16_t)(w->Attr.Y + w->Attr.H)};
      std::copy(rc, rc + 4, placementDepart[slot].rcNormalPosition);
    }
  }

  pFenMereBilan->SetSource(GetSourceBilan());
  pFenMereBilan->SetBilans(&simulation.bilanCourant, &simulation.bilanSemaine1, &simulation.bilanSemaine2);
  simulation.AjouteObservateur(pFenMereBilan);
  // The clock shows and advances the simulation's minute.
  pFenTemps->pAffTemps->SetPTemps(&simulation.temps);
  // The purchase dialog of an entry clicked (editor/actions_manuelles).
  simulation.saisieAchat = [](TEntree* entree) { ::SaisieAchat(*entree); };
  // The model's beeps are the user's.
  simulation.bip = [](int kind) { MessageBeep(kind); };
  pFenTemps->SetRappels({[this](int t) { Top(t); }, [this] { RAZFenPrinc(); }, [this] { RAZFen(); },
                         [this] { LancePerroquet(); }, [this](int t) { pPerroquet->SupprimeEA(t); },
                         [this](int t) { return GardePartieApres(t); }});

  pPerroquet = &simulation.perroquet;
  pFenJeu = new TFenJeu(this, "Partie enregistrée", pPerroquet, &simulation.temps, &listeImage, &listeLiaison);
  pFenJeu->SetRappels({[this] { return pFenTemps->pAffTemps->enMarche != 0; }, [this] { pFenTemps->Pause(); }});
  lotStructProd = LotNeuf(LOT_PROD);
  lotStructTransfert = LotNeuf(LOT_TRANSFERT);
  lotStructMatiere = LotNeuf(LOT_MATIERE);
  // The empty workshop is the one "opened" at start.
  RetientAtelier();
  // The title bar's mark: what quitting would ask to save.
  SuitModification([this] { return Modifies(DOC_ATELIER | DOC_PROGRAMME | DOC_PARTIE); });
}

TFenPrinc::~TFenPrinc() {
  SuitModification(nullptr);  // nothing to ask of a window that goes
  simulation.RetireObservateur(pFenMereBilan);
  simulation.saisieAchat = nullptr;
  simulation.bip = nullptr;
  delete pFenTemps;
  delete pFenMach;
  delete pFenTresor;
  delete pFenHisto;
  delete pFenMereBilan;
  delete pFenMereProg;
  delete pFenJeu;
  // The simulation goes with the main window: the recorder and the lots before the stations and
  // links they name.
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
  if (!GardeModifications(DOC_ATELIER | DOC_PROGRAMME | DOC_PARTIE)) return false;
  return MessageBox(this, "Confirmez la sortie ?", "Quitter KAV ?", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void TFenPrinc::DimensionneFenMach() {
  listeMachine.Reconstruit(listeImage, imageCourante);
  MisAJourDefilement();
  // The machine and entry rows of the programme chart follow the stations.
  if (pFenProg) pFenProg->MisAJourDefilement();
}

int TFenPrinc::Arrondi(int v) const {
  if (!grille) return v;
  float q = (float)v / 5.0f;
  int n = (int)q;
  // Only a positive dropped fraction rounds up: -8 gives -5, as the editor always did.
  if (q - (float)n >= 0.5f) n += 1;
  return 5 * n;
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
void TFenPrinc::Trt_FenJeu() {
  CommuteEtatFen(pFenJeu, 92);
  pFenJeu->Suit();
}

void TFenPrinc::Coche(int commande, bool coche) {
  if (menu) menu->CheckMenuItem(commande, coche ? MF_CHECKED : MF_UNCHECKED);
}

// ------------------------------------------------------------------ stored layout

// Slots: 0 clock, 1 machines, 2 treasury, 3 balance, 4 history, 5 programme.
void TFenPrinc::SauveFenetres() {
  TWindow* fenetres[6] = {pFenTemps, pFenMach, pFenTresor, pFenMereBilan, pFenHisto, pFenMereProg};
  static const int ordre[6] = {3, 2, 0, 1, 4, 5};
  for (int slot : ordre) {
    placement[slot].length = 22;
    fenetres[slot]->GetWindowPlacement(&placement[slot]);
  }
}

void TFenPrinc::FenDefaut(TWindow* w, const WINDOWPLACEMENT& wp, int commande) {
  // A stored layout comes from a file: a window of 60000 x 60000 would ask gigabytes for its
  // surface. No screen needs more than this; the machine window takes its height from its rows.
  constexpr int TAILLE_MAX = 4096;
  WINDOWPLACEMENT borne = wp;
  int16_t* r = borne.rcNormalPosition;
  if (r[2] - r[0] > TAILLE_MAX) r[2] = (int16_t)(r[0] + TAILLE_MAX);
  if (r[3] - r[1] > TAILLE_MAX) r[3] = (int16_t)(r[1] + TAILLE_MAX);
  w->SetWindowPlacement(&borne);
  Coche(commande, wp.showCmd != SW_HIDE);
}

void TFenPrinc::Mosaique() {
  TWindow* fenetres[6] = {pFenTemps, pFenMach, pFenTresor, pFenMereBilan, pFenHisto, pFenMereProg};
  static const int ordre[6] = {3, 0, 1, 2, 4, 5};
  static const int commande[6] = {20, 22, 21, 23, 24, 25};
  for (int slot : ordre) {
    const int16_t* r = placement[slot].rcNormalPosition;
    // A slot never filled (no file loaded or saved, teacher mode never left) holds no layout:
    // the window goes back to its start-up place, shown.
    const bool vide = r[2] <= r[0] || r[3] <= r[1];
    FenDefaut(fenetres[slot], vide ? placementDepart[slot] : placement[slot], commande[slot]);
  }
}

void TFenPrinc::Trt_Defaut() { Mosaique(); }

// ------------------------------------------------------------------ options

void TFenPrinc::Trt_VoirParam() {
  voirParam = !voirParam;
  Coche(27, voirParam);
  if (voirParam) pFenTemps->Pause();
  Invalidate(true);
}

void TFenPrinc::Trt_Grille() {
  grille = !grille;
  Coche(40, grille);
}

void TFenPrinc::Trt_CoVisible() {
  coVisible = !coVisible;
  Coche(41, coVisible);
  for (TNoeud* n = listeImage.Premier(); n && n != listeImage.FinMarqueur(); n = n->pSuivant)
    static_cast<TImage*>(n)->InvalidateImage();
}

// The teacher mode shows the connections and the parameters, and their check marks say so: a
// mark that disagreed would make its command do the opposite of what it reads.
void TFenPrinc::Trt_Prof() {
  if (!prof) {
    Coche(42, true);
    prof = 1;
    coVisible = 1;
    voirParam = 1;
  } else {
    Coche(42, false);
    prof = 0;
    voirParam = 0;
    coVisible = 0;
  }
  Coche(41, coVisible);
  Coche(27, voirParam);
  Invalidate(true);
  if (!prof) SauveFenetres();
}

// Initial treasury and weekly expenses, read as the 32-bit amounts the record and the file hold.
void TFenPrinc::Trt_Tresor_Init() {
  TresorStruct s{};
  tresor.GetTresorStruct(s);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%d", (int)s.tresorInit);
  TInputDialog init(this, "Trésorerie Initiale", "Entrez un nombre : ", texte, 10);
  // Amounts are 32-bit, in the record as in the file: 50000 FF stays 50000 FF.
  if (init.Execute() == IDOK) s.tresorInit = TexteEnEntier32(init.Buffer);
  std::snprintf(texte, sizeof texte, "%d", (int)s.depenses);
  TInputDialog depenses(this, "Depense Opérationnelles", "Entrez un nombre : ", texte, 10);
  if (depenses.Execute() == IDOK) s.depenses = TexteEnEntier32(depenses.Buffer);
  tresor.SetTresorStruct(s);
}

// ------------------------------------------------------------------ lots

// The records outlive the commands: the programme may complete a lot after a click on its
// constraint lot. A created lot is acknowledged with the standard beep.
void TFenPrinc::Trt_Lot_Prod() {
  if (ExecuteLotProd(this, lotStructProd, listeImage) == IDCANCEL) return;
  pFenProg->Ajoute(&lotStructProd);
  MessageBeep(-1);
}
void TFenPrinc::Trt_Lot_Transfert() {
  if (ExecuteLotTransfert(this, lotStructTransfert, listeLiaison) == IDCANCEL) return;
  pFenProg->Ajoute(&lotStructTransfert);
  MessageBeep(-1);
}
void TFenPrinc::Trt_Lot_Matiere() {
  if (ExecuteLotMatiere(this, lotStructMatiere, listeImage) == IDCANCEL) return;
  pFenProg->Ajoute(&lotStructMatiere);
  MessageBeep(-1);
}

void TFenPrinc::Trt_Detruire_Lots() {
  // The programme's fresh start: its lots may be saved first.
  if (!GardeModifications(DOC_PROGRAMME)) return;
  if (MessageBox(this, "Confirmer la destruction de TOUS les lots ?", " Initialisation programme",
                 MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
    pProgramme->InitProg();
}

static const TMessageMap<TFenPrinc>& CommandesFenPrinc() {
  static const TMessageMap<TFenPrinc> map = {
      {14, &TFenPrinc::Trt_Quitter},
      {23, &TFenPrinc::Trt_FenBilan},
      {20, &TFenPrinc::Trt_FenTemps},
      {21, &TFenPrinc::Trt_FenTresor},
      {22, &TFenPrinc::Trt_FenMach},
      {24, &TFenPrinc::Trt_FenHisto},
      {25, &TFenPrinc::Trt_FenProg},
      {26, &TFenPrinc::Trt_Defaut},
      {27, &TFenPrinc::Trt_VoirParam},
      {70, &TFenPrinc::Trt_Lot_Prod},
      {71, &TFenPrinc::Trt_Lot_Transfert},
      {72, &TFenPrinc::Trt_Lot_Matiere},
      {75, &TFenPrinc::Trt_Detruire_Lots},
      {32, &TFenPrinc::Trt_Creer_Poste},
      {33, &TFenPrinc::Trt_Sortie_Max},
      {34, &TFenPrinc::Trt_Tresor_Init},
      {40, &TFenPrinc::Trt_Grille},
      {41, &TFenPrinc::Trt_CoVisible},
      {42, &TFenPrinc::Trt_Prof},
      {30, &TFenPrinc::Trt_Ouvrir_Fic},
      {31, &TFenPrinc::Trt_Enregistrer_Fic},
      {12, &TFenPrinc::Trt_Charger_Prog},
      {13, &TFenPrinc::Trt_Sauver_Prog},
      {15, &TFenPrinc::Trt_Imp_Atelier},
      {16, &TFenPrinc::Trt_Imp_Programme},
      {17, &TFenPrinc::Trt_Imp_Historique},
      {18, &TFenPrinc::Trt_Imp_Machines},
      {90, &TFenPrinc::Trt_Charger_Jeu},
      {91, &TFenPrinc::Trt_Sauver_Jeu},
      {92, &TFenPrinc::Trt_FenJeu},
      {ID_EXPORTER, &TFenPrinc::Trt_Exporter},
      {ID_VERIFIER, &TFenPrinc::Trt_Verifier},
      {ID_AIDE, &TFenPrinc::Trt_Aide},
      {ID_A_PROPOS, &TFenPrinc::Trt_A_Propos},
      {ID_ENREGISTRER, &TFenPrinc::Trt_Enregistrer},
      {ID_MARCHE_PAUSE, &TFenPrinc::Trt_Marche_Pause},
  };
  return map;
}

// The commands of the teacher's popups Configuration and Options (30 is in both menus).
static bool CommandeProf(int id) { return (id >= 31 && id <= 34) || (id >= 40 && id <= 42) || id == ID_ENREGISTRER; }

void TFenPrinc::WMCommand(int id, int notifyCode) {
  // The student menu has no such item: nothing else may reach them (teacher mode, editing).
  if (GetSimulMode() != 1 && CommandeProf(id)) return;
  if (id >= ID_RECENT && id < ID_RECENT + 10 * NB_TYPES_RECENTS) OuvreRecent(id);
  else if (!CommandesFenPrinc().Dispatch(this, id)) TWindow::WMCommand(id, notifyCode);
}
