// The application object and the main window: owner of the workshop, its lists, the recorder
// and the six child windows; the minute tick and the resets.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "editor/edition.h"
#include "editor/infobulle.h"
#include "editor/recents.h"
#include "engine/atelier.h"
#include "engine/historique.h"
#include "engine/image.h"
#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/parcours.h"
#include "engine/tresor.h"
#include "platform/application.h"
#include "platform/menu_bar.h"
#include "platform/window.h"
#include "programme/jeu.h"
#include "programme/tlot.h"
#include "simulation/simulation.h"

class TFenTemps;
class TFenMach;
class TFenTresor;
class TFenMereBilan;
class TFenBilan;
class TFenHisto;
class TFenMereProg;
class TFenProg;
class TProgramme;
class TFenJeu;
class TPerroquet;
class TPoint;

// Command numbers of our own menu items, after those of the old menus.
enum : int {
  ID_EXPORTER = 93,      // "Fichier" > "Exporter..."
  ID_VERIFIER = 94,      // "Configuration" > "Vérifier l'atelier"
  ID_AIDE = 95,          // "?" > "Aide de KAV" (F1)
  ID_A_PROPOS = 96,      // "?" > "À propos de KAV..."
  ID_ENREGISTRER = 97,   // "Configuration" > "Enregistrer" (the open workshop, in its file)
  ID_MARCHE_PAUSE = 98,  // "Fenêtre" > "Horloge : marche / pause" (F8)
  ID_RECENTS = 99,       // the popup "Fichier" > "Fichiers récents"
  ID_RECENT = 200,       // its files: 200 + 10 * kind (TypeRecent) + rank
};

// The documents a command may drop, as bits.
enum DocumentEnum : unsigned { DOC_ATELIER = 1, DOC_PROGRAMME = 2, DOC_PARTIE = 4 };

class TApp : public TApplication {
 public:
  explicit TApp(const char* name, int edition = 1) : TApplication(name), edition(edition) {}
  void InitMainWindow() override;

 private:
  int edition;
};

class TFenPrinc : public TWindow {
 public:
  // edition: 1 teacher, 2 student.
  explicit TFenPrinc(const char* titre, int edition = 1);
  ~TFenPrinc() override;
  bool CanClose() override;
  void SetupWindow() override;
  void GetWindowClass(TWindowClass& wc) override;
  const char* GetClassName() override { return "Fenetre rapide"; }
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMCommand(int id, int notifyCode) override;

  // The edition: 1 teacher, 2 student. It is fixed at build time: each program's entry gives it
  // to the main window it makes.
  int GetSimulMode() const { return edition; }

  // One simulated minute of the simulation, as the clock's timer calls it: the clock follows the
  // minute's outcome, and a bankruptcy is told to the user. Then the resets.
  ResultatMinute Top(int t);
  void RAZFenPrinc();
  void RAZFen();
  void LancePerroquet();
  void DimensionneFenMach();
  int Arrondi(int v) const;

  // The mouse and the keyboard: editing in teacher mode, the simulation's clicks otherwise.
  void WMSize(int type, int w, int h) override;
  // The rectangle the workshop covers (stations, links and their labels), in its coordinates.
  RECT EtendueAtelier();
  // The scroll ranges after the workshop or the window changed: what lies beyond the visible
  // area can be reached.
  void MisAJourDefilement();
  // Scrolls the least that shows the rectangle (workshop coordinates) whole.
  void MetEnVue(const RECT& r);
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonUp(int x, int y, unsigned keys) override;
  void WMMouseMove(int x, int y, unsigned keys) override;
  void WMLButtonDblClk(int x, int y, unsigned keys) override;
  void WMRButtonDown(int x, int y, unsigned keys) override;
  void WMKeyDown(int vk) override;
  void WMKeyUp(int vk) override;
  bool WMSetCursor() override;
  void WMTimer(int id) override;
  void WMMouseLeave() override;
  void WMLButtonDownSimul(int x, int y);
  // Rubber band and selection frame: white pen, exclusive or; drawing twice removes them.
  void Elastique(POINT p1, POINT p2);
  void Contour_Rect(const RECT& rect, TDC& dc);
  // Editing commands: create a station (operation dialog, then a press places it), choose the
  // reference exit with the next press.
  void Trt_Creer_Poste();
  void Trt_Sortie_Max();
  // Escape: the pending placement or choice and the selection are given up.
  void AbandonneEdition();

  // Window menu: show or hide a child window and its check mark.
  void CommuteEtatFen(TWindow* w, int commande);
  void Trt_Quitter();
  void Trt_FenBilan();
  void Trt_FenTemps();
  void Trt_FenTresor();
  void Trt_FenMach();
  void Trt_FenHisto();
  void Trt_FenProg();
  void Trt_FenJeu();

  // Stored layout of the six child windows: applied by Mosaique, captured by SauveFenetres.
  void Mosaique();
  void FenDefaut(TWindow* w, const WINDOWPLACEMENT& wp, int commande);
  void SauveFenetres();
  void Trt_Defaut();
  void Trt_VoirParam();
  void Trt_Tresor_Init();
  void Trt_Grille();
  void Trt_CoVisible();
  void Trt_Prof();
  // Lots: one record per kind for the whole run, so that each dialog opens with its last values.
  // Files: simulation (30, 31) and programme (12, 13), each command with its remembered title.
  void Trt_Ouvrir_Fic();
  void Trt_Enregistrer_Fic();
  void Trt_Charger_Prog();
  void Trt_Sauver_Prog();
  // The same opening commands on a file already chosen (empty: asked for), their questions
  // included: the recent files.
  void OuvreFichier(const std::string& chemin);
  void ChargeProgramme(const std::string& chemin);
  void ChargePartie(const std::string& chemin);
  // The open workshop saved in its own file, without a question; the file is asked for when
  // there is none yet (command 31).
  void Trt_Enregistrer();
  std::string titreOuvrirFic = "*.kav", titreEnregistrerFic = "*.kav";
  std::string titreChargerProg = "*.prg", titreSauverProg = "*.prg";
  // Play files (90, 91): the recorder saved, or replaced by a file's play at minute 0. Each
  // returns 1 done, 2 given up, -1 refused with the message to show; the current play stays
  // unless the load is done.
  void Trt_Charger_Jeu();
  void Trt_Sauver_Jeu();
  // confirme, when given, is asked once the file is found good; the command asks before its
  // dialog, only when a play would be lost (GardePartieEnCours).
  int ChargeJeu(const std::string& chemin, std::string& message, const std::function<bool()>& confirme = {});
  bool GardePartieEnCours();
  int SauveJeu(const std::string& chemin, std::string& message);
  // Asks for a file (GetNomFic) unless one is given, runs the operation on it and tells its
  // refusal; a file done is the first of its kind's recent files (recent -1: none).
  void SurFichierChoisi(int mode, const char* question, std::string& titre, const char* filtre,
                        const char* titreBoite, const std::function<int(const std::string&, std::string&)>& action,
                        int recent = -1, const std::string& donne = {});
  // "Fichiers récents": the popup's items, read as it opens (the files gone are dropped), and
  // the file of an item opened; the files the popup shows.
  std::vector<TMenuTemplate::Item> MenuRecents();
  void OuvreRecent(int id);
  std::vector<std::string> recentsAffiches[NB_TYPES_RECENTS];
  std::string titreChargerJeu = "*.jeu", titreSauverJeu = "*.jeu";
  // Unsaved work (editor/modifications.cpp): whether the workshop and the recorded play differ
  // from what was last opened or saved, and what they held then. The programme keeps its own
  // (TProgramme::EstModifie).
  bool AtelierModifie();
  bool ProgrammeModifie();
  bool PartieModifiee();
  void RetientAtelier();
  void RetientPartie();
  // Before a command drops documents (DocumentEnum bits): for each one modified that this edition
  // can save, asks whether to save it first. Oui saves through its save command, Non goes on,
  // Annuler gives the command up. false when the command must not go on: given up, or a save
  // refused or cancelled.
  bool GardeModifications(unsigned documents);
  // Whether one of them is modified and would be asked about: the title bar's mark.
  bool Modifies(unsigned documents);
  // Before the clock drops the recorded actions after minute t (-1: all): the play question when
  // some would go; false when the user gave up.
  bool GardePartieApres(int t);
  std::vector<uint8_t> atelierEnregistre;
  std::vector<ActionJeu> partieEnregistree;
  // Printing (15 workshop, 16 programme, 17 history, 18 machines).
  void Trt_Imp_Atelier();
  void Trt_Imp_Programme();
  void Trt_Imp_Historique();
  void Trt_Imp_Machines();
  // Ours: the active window as a picture, a page or its data; the check of the workshop.
  void Trt_Exporter();
  void Trt_Verifier();
  void Trt_Aide();
  void Trt_A_Propos();
  // The clock's play and pause on one key, as its buttons do.
  void Trt_Marche_Pause();
  void Trt_Lot_Prod();
  void Trt_Lot_Transfert();
  void Trt_Lot_Matiere();
  void Trt_Detruire_Lots();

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
  TProgramme* GetProgramme() const { return pProgramme; }
  TFenJeu* GetFenJeu() const { return pFenJeu; }

  char signature[8];
  char nomFichier[128];
  int16_t idAtelier;
  // The simulation the windows show; the main window's names for its parts.
  TSimulation simulation;
  TListeImage& listeImage = simulation.listeImage;
  TListeLiaison& listeLiaison = simulation.listeLiaison;
  TParcours& parcours = simulation.parcours;
  TTresor& tresor = simulation.tresor;
  TListeMachine& listeMachine = simulation.listeMachine;
  THistorique& histo = simulation.histo;
  // What the balance's snapshots are taken from.
  SourceBilan GetSourceBilan() { return simulation.GetSourceBilan(); }
  int16_t etat, modeCurseur, grille, coVisible, voirParam, prof;
  const int edition;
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
  // The lots and their scheduling, which the programme chart shows.
  TProgramme* pProgramme = nullptr;
  TFenJeu* pFenJeu = nullptr;  // the play window, hidden at start
  WINDOWPLACEMENT placement[6];
  WINDOWPLACEMENT placementDepart[6];  // the child windows' start-up places, same slots
  TPerroquet* pPerroquet = nullptr;
  TCursor* hCurseurCroix = nullptr;
  std::unique_ptr<TCursor> hCurseurPlus, hCurseurMoins;
  TCursor* hCurseurFleche = nullptr;
  TCursor* hCurseurAttente = nullptr;
  std::unique_ptr<TMenu> menu;
  TInfoBulle infoBulle{*this};
  LotStruct lotStructProd, lotStructTransfert, lotStructMatiere;

 private:
  // A change of the workshop's structure: lots name stations and links, so the programme goes,
  // and the workshop gets a new identifier.
  void NouvelleStructure();
  // A station of the record's type, on this window, at (0, 0); null for an unknown type.
  TImage* NouvelleImage(const ImageStruct& s);
  // Removes and deletes a station with its links, and whatever names them elsewhere.
  void DetruitPoste(TImage* im);
  void DetruitLiaison(TLiaison* l);
  // Removes the selection frame, the selected link or the rubber band from the screen.
  void EffaceSelection();
  // The operation dialog on imageCourante: 1 OK, 2 Cancel.
  int SaisieOperation();
  void EditePoste(TImage* im);
  void EditeLiaison(TLiaison* l);
  // Keeps the menu's check mark of a command in step with a flag.
  void Coche(int commande, bool coche);
};
