// The programme frame and its chart window: the lots of a programme drawn on their rows, the
// selection, the lot dialogs, the wait for a constraint lot's click, the status line.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "platform/window.h"
#include "programme/programme.h"
#include "programme/tlot.h"

class TBoutPers;
class TEvent;

// Interaction states of the chart.
enum EtatFenProgEnum : int { SELECTION = 20, CREATION = 21, MODIFICATION = 22 };

class TFenProg : public TWindow, public TVueProgramme {
 public:
  // programme: the lots shown, owned by whoever owns the simulation; none given, the chart
  // owns an empty programme of its own (no machine, station or link).
  TFenProg(TWindow* parent, const char* titre, TProgramme* programme = nullptr);
  ~TFenProg() override;
  const char* GetClassName() override { return "Fenetre programmation"; }
  void GetWindowClass(TWindowClass& wc) override;

  TProgramme* GetProgramme() const { return pProgramme; }
  // A lot from a creation dialog: made at once when launched at an instant, otherwise it waits
  // for a click on its constraint lot.
  void Ajoute(LotStruct* ls);
  void SupprimeLotSelect();
  void Suivant();
  void Precedent();
  void MessageSelect();
  // Opens the dialog of the selected lot and applies it, at once or after a click on the new
  // constraint lot.
  void Modif();
  // Gives up a creation or modification waiting for its constraint lot's click, as Cancel in
  // the question box of a click beside the lots does (Escape); false when none was waiting.
  bool AbandonneContrainte();
  // The conflict of machine of `lot` (after a load, null: the first one) goes to the status
  // line; false when there is none.
  bool SignaleConflit(TLot* lot);
  // After a lot was created or modified: its conflict, or else its text.
  void MessageLot(TLot* lot);
  // While a click on the constraint lot is awaited: the status line says so.
  void MessageContrainte();
  void SetEtatProg(int e) { etat = (int16_t)e; }
  int GetEtatProg() const { return etat; }

  // The lot under a point in chart coordinates: production, then raw material, then transfer.
  TLot* PtInLot(int x, int y);
  // Horizontal scroll offset in pixels.
  int GetDecalage() const override;
  // Vertical scroll offset in pixels, and the chart's bottom edge in chart coordinates: the
  // client area's, or lower when the rows are taller than the window (they scroll into view).
  int GetDecalageY() const override;
  int GetBas() const override;
  // Height the rows need above the bottom edge: the highest baseline with its bars and label.
  int HauteurLignes() const;
  // The vertical range after a change of size or of rows; the view keeps to the bottom edge.
  void MisAJourDefilement();

  // What the programme asks of its chart.
  void Redessine(const RECT& r) override { InvalidateRect(r, true); }
  TLot* GetLotSelect() const override { return pLotSelect; }
  // What really happened grows as the minutes run.
  void MinuteJouee(int t) override;
  // The selection, a wait for a constraint lot and the file's name in the caption go with the
  // lots.
  void ProgrammeVide() override;

  // The chart, in chart coordinates, with its bottom edge at zone.bottom; impression 1 for the
  // printer (sizes in the labels, no selection mark, marks drawn with the pen).
  void Print(TDC& dc, const RECT& zone, int impression);
  void Paint(TDC& dc, bool erase, const RECT& rcPaint) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMRButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonDblClk(int x, int y, unsigned keys) override;
  bool WMSetCursor() override;
  void WMSize(int type, int w, int h) override;

  // The programme's commands with their questions ("Le programme en cours sera perdu",
  // "Ecraser le fichier ?"), the caption and the redrawing: 1 done, 2 given up at a question,
  // -1 refused or failed with the message to show (captions kTitreOuvrirProg /
  // kTitreSauverProg). confirme replaces the first question (the command line opens a
  // programme without asking).
  int Charger_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                   const std::function<bool()>& confirme = nullptr);
  int Sauver_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message);

  TCursor* hCurseurCroix;
  TCursor* hCurseurFleche;
  // The workshop's full reset, which a loaded programme starts from (set by the main window).
  std::function<void()> razFenPrinc;
  int16_t etat;
  LotStruct* pLotStruct;
  TLot* pLotSelect;
  LotStruct lotStructModif;

 private:
  void SetCaptionFrame(const std::string& s);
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
  // The conflicts of machine, red above the overlapping spans of the bars.
  void PaintConflits(TDC& dc, const RECT& zone);

  // The programme shown, and the one owned when none was given.
  std::unique_ptr<TProgramme> programmePropre;
  TProgramme* pProgramme;
  // The lot whose modification waits for its constraint lot: the next and previous buttons may
  // move the selection meanwhile.
  TLot* pLotModif = nullptr;
};

class TFenMereProg : public TWindow {
 public:
  TFenMereProg(TWindow* parent, const char* titre, TProgramme* programme = nullptr);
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
