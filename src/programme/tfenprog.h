// The programme frame and its chart window: the lots of the programme in three lists, their
// minute, their plans, selection, deletion, and the programme file.
#pragma once
#include <functional>
#include <cstdint>
#include <string>
#include <vector>
#include "foundation/liste.h"
#include "platform/fichier.h"
#include "platform/window.h"
#include "programme/tlot.h"

class TBoutPers;
class TListeMachine;
class TListeImage;
class TListeLiaison;
class TEvent;
class TEntree;
class TPoste;
class TTransfert;

// Interaction states of the chart.
enum EtatFenProgEnum : int { SELECTION = 20, CREATION = 21, MODIFICATION = 22 };

// Captions of the boxes that tell the outcome of loading and saving a programme file.
extern const char* const kTitreOuvrirProg;   // "Ouvrir fichier programme"
extern const char* const kTitreSauverProg;   // "Enregistrer fichier programme"

// The workshop a programme file was made for, read from its head; false when the file cannot be
// read or is no programme file of that signature.
bool IdAtelierDuProgramme(const std::string& chemin, const char* signature, int16_t& idAtelier);

class TFenProg : public TWindow {
 public:
  // machines: the machine window's list, source of the machine rows.
  TFenProg(TWindow* parent, const char* titre, TListeMachine* machines, TListeImage* images,
           TListeLiaison* liaisons);
  ~TFenProg() override;
  const char* GetClassName() override { return "Fenetre programmation"; }
  void GetWindowClass(TWindowClass& wc) override;

  // One minute of every lot: raw material, then transfer, then production.
  void Top(int t);
  // Every lot back to waiting (the simulation's resets).
  void RAZProg();
  // Deletes every lot and forgets the programme file.
  void InitProg();
  // Recomputes every lot's plan.
  void MisAJourTDebut();
  // A lot from a creation dialog: made at once when launched at an instant, otherwise it waits
  // for a click on its constraint lot.
  void Ajoute(LotStruct* ls);
  // Makes a lot of the record's kind with that event and appends it to its list; null (and the
  // event deleted) for an unknown kind or a lot without its station or link.
  TLot* ConstruitLot(LotStruct* ls, TEvent* ev);
  // Applies a modification to a lot: the event left over is deleted, the plans recomputed.
  // Returns ModifieLot's result (-1 refused).
  int Modifie(TLot* lot, LotStruct* ls, TEvent* nouveau);
  void SupprimeLotSelect();
  void SupprimeLien(TListe* liste, TLot* supprime);
  void Suivant();
  void Precedent();
  void MessageSelect();
  // Opens the dialog of the selected lot and applies it, at once or after a click on the new
  // constraint lot.
  void Modif();
  // Gives up a creation or modification waiting for its constraint lot's click, as Cancel in
  // the question box of a click beside the lots does (Escape); false when none was waiting.
  bool AbandonneContrainte();
  // The first conflict of machine among the planned production lots, the one of `lot` first,
  // goes to the status line; false when there is none.
  bool SignaleConflit(TLot* lot);
  // Minute of the programme's last minute in this run, -1 before the run (or after a reset).
  int GetTProg() const { return tProg; }
  void SetEtatProg(int e) { etat = (int16_t)e; }
  int GetEtatProg() const { return etat; }

  // Row baselines, in pixels above the chart's bottom edge.
  int GetYMachine(int numMachine);
  int GetYMatiere(TEntree* entree);
  // The lot under a point in chart coordinates: production, then raw material, then transfer.
  TLot* PtInLot(int x, int y);
  // Horizontal scroll offset in pixels.
  int GetDecalage() const;
  // Vertical scroll offset in pixels, and the chart's bottom edge in chart coordinates: the
  // client area's, or lower when the rows are taller than the window (they scroll into view).
  int GetDecalageY() const;
  int GetBas() const;
  // Height the rows need above the bottom edge: the highest baseline with its bars and label.
  int HauteurLignes() const;
  // The vertical range after a change of size or of rows; the view keeps to the bottom edge.
  void MisAJourDefilement();

  // The chart, in chart coordinates, with its bottom edge at zone.bottom; impression 1 for the
  // printer (sizes in the labels, no selection mark, marks drawn with the pen).
  void Print(TDC& dc, const RECT& zone, int impression);
  void Paint(TDC& dc, bool erase, const RECT& rcPaint) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMRButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonDblClk(int x, int y, unsigned keys) override;
  bool WMSetCursor() override;
  void WMSize(int type, int w, int h) override;

  // The workshop's station or link at a file position, null when it is not of the kind needed.
  TEntree* GetEntree(int rang) const;
  TPoste* GetPoste(int rang) const;
  TTransfert* GetTransfert(int rang) const;
  // Whether a transfer lot other than `sauf` uses that link.
  int LiaisonUtilisee(TTransfert* liaison, TLot* sauf) const;

  // Programme file. The writer gives -1 when a lot names a station, link or lot that is no
  // longer there (the file could not be read back).
  int EcritProgramme(TFicEcriture& fichier, int idAtelier, const char* signature);
  // Checks a whole file against this workshop without changing anything: 0 when it can be
  // loaded, otherwise -1 and the message to show.
  int VerifieProgramme(const std::vector<uint8_t>& octets, int idAtelier, const char* signature,
                       std::string& message) const;
  // Replaces the programme by the file's lots once the whole file has been checked; -1 and the
  // message, with the programme unchanged, when it is refused.
  int LitProgramme(TFicLecture& fichier, int idAtelier, const char* signature, std::string& message);
  // The commands without their file dialog: 1 done, 2 given up at a question, -1 refused or
  // failed with the message to show (captions kTitreOuvrirProg / kTitreSauverProg).
  // confirme replaces the question "Le programme en cours sera perdu" (the command line opens
  // a programme without asking).
  int Charger_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                   const std::function<bool()>& confirme = nullptr);
  int Sauver_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message);
  // Whether the lots differ from those last loaded or saved; a programme cleared by InitProg is
  // a new one, unchanged. Running the lots changes nothing of what a file keeps.
  bool EstModifie();
  void RetientProgramme();

  std::string nomFichier;
  TCursor* hCurseurCroix;
  TCursor* hCurseurFleche;
  TListeMachine* pListeMach;
  // The workshop's full reset, which a loaded programme starts from (set by the main window).
  std::function<void()> razFenPrinc;
  TListeImage* pListeImage;
  TListeLiaison* pListeLiaison;
  TListe listeMatiere;
  TListe listeProd;
  TListe listeTransfert;
  int16_t etat;
  LotStruct* pLotStruct;
  TLot* pLotSelect;
  LotStruct lotStructModif;

 private:
  void SetCaptionFrame(const std::string& s);
  static void VideListe(TListe& liste);
  // The selection becomes `lot` (null for none); both lots are redrawn.
  void ChangeSelection(TLot* lot);
  // The launch event that a click on `contrainte` gives to the record's condition.
  static TEvent* EventContrainte(const LotStruct* ls, TLot* contrainte);
  // Puts a new event and the record's parameters into a lot, then tells and redraws.
  void Applique(TLot* lot, LotStruct* ls, TEvent* nouveau);
  // A click while a constraint lot is awaited.
  void ClicContrainte(int x, int y);
  // Gives the keyboard focus back to the main window.
  void RendFocus();

  // The lot whose modification waits for its constraint lot: the next and previous buttons may
  // move the selection meanwhile.
  TLot* pLotModif = nullptr;
  int16_t tProg = -1;
  // The lots a minute can still change (not Clos), by kind, in the order of their lists. Read
  // again from the lists after a reset, a change of a lot or of a list, or a minute that does not
  // follow the last one.
  // With each, what its launch event waits for: the first clock minute at which it can hold
  // (an instant), or the lot it follows, with that lot's GetAvancees when the event was last
  // found not to hold (dort).
  template <class T>
  struct LotOuvert {
    T* lot;
    TLot* suivi;
    int reveil;
    uint32_t vu;
    bool dort;
  };
  std::vector<LotOuvert<TLotMatiere>> matieresOuvertes;
  std::vector<LotOuvert<TLotTransfert>> transfertsOuverts;
  std::vector<LotOuvert<TLotProd>> prodsOuverts;
  TSuiviListe suiviLots[3];  // raw material, transfer, production
  bool lotsOuvertsAJour = false;
  void LitLotsOuverts();
  // The lots as their file holds them (without its head), and as they were last loaded or saved.
  void EcritLots(TFicEcriture& fichier, const std::function<void(TLot*)>& verifie);
  std::vector<uint8_t> ContenuProgramme();
  std::vector<uint8_t> lotsEnregistres;
  // The conflicts of machine, red above the overlapping spans of the bars.
  void PaintConflits(TDC& dc, const RECT& zone);
};

class TFenMereProg : public TWindow {
 public:
  TFenMereProg(TWindow* parent, const char* titre, TListeMachine* machines, TListeImage* images,
               TListeLiaison* liaisons);
  const char* GetClassName() override { return "Fenetre Mere Programmation"; }
  void GetWindowClass(TWindowClass& wc) override;
  TFenProg* GetPFenProg() const { return pFenProg; }
  // The status line.
  void SetText(const char* s);
  const std::string& GetText() const { return texte; }

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const RECT& rcPaint) override;
  void WMSize(int type, int w, int h) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMCommand(int id, int notifyCode) override;
  void Trt_BoutonSuivant();
  void Trt_BoutonPrecedent();
  void Trt_BoutonModif();

  TFenProg* pFenProg;
  TBoutPers* pBoutonSuivant;
  TBoutPers* pBoutonPrecedent;
  TBoutPers* pBoutonModif;
  std::string texte;  // empty until the first status message

 private:
  // The chart fills the frame under the band of the buttons and the status line.
  void PlaceGraphique();
  void RendFocus();
};

// Identifiers of the frame's buttons.
enum : int { ID_BOUTON_SUIVANT = 300, ID_BOUTON_PRECEDENT = 301, ID_BOUTON_MODIF = 302 };
