/*
 * Shows a balance of the workshop (money, stocks, sales and purchases, machine load) in a
 * scrolling pane inside a frame with three buttons. The frame holds pointers to a current balance
 * and two weekly ones; a button or the end of a week hands one of them to the pane through
 * SetBilan, which works out the height, scroll range and caption before asking for a redraw. Paint
 * then reads the figures straight from that balance. A balance whose contents change while it is
 * shown must therefore go through SetBilan again, or the height and caption stay those of the old
 * contents.
 */
#include "reports/bilan.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/ui.h"

#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/temps.h"
#include "engine/transfer.h"

namespace {

// Texts of the balance are left-aligned with their bottom on y unless said otherwise.
void Texte(TDC& dc, int x, int y, const std::string& texte, unsigned alignement = TA_LEFT | TA_BOTTOM) {
  dc.SetTextAlign(alignement);
  dc.TextOut(x, y, texte);
}

// Texts are cut at 95 bytes. The arguments go to snprintf unchecked, so their types must match the
// format exactly, hence the casts in Paint.
template <class... A>
std::string Formate(const char* format, A... a) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a...);
  return buf;
}

bool Existe(const ConnexionStruct& c) { return c.sens != SENS_ABSENT; }

}  // namespace

TFenBilan::TFenBilan(TWindow* parent) : TWindow(parent, "") {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;
  Attr.X = 5;
  Attr.Y = 5;
  Attr.W = parent->Attr.W - 10;
  Attr.H = parent->Attr.H - 10;
  // One scroll step is 5 pixels, which is why the ranges set later are pixel heights divided by 5.
  Scroller = new TScroller(this, 5, 5, 0, 0);
}

// Repeats the vertical steps of Paint, so a row or gap changed there must be changed here too.
// With four stations, of which two exits and one entry, three machines and nothing in transfer:
// 215 + 60 + 75 = 350, the longer column brings 380, the load headings 440, the machines 485, and
// the margin gives 495.
int32_t TFenBilan::CalculEtendue() {
  if (!pBilan) return 260;
  // The y cursor of Paint, without drawing.
  int32_t y = 215 + 15 * pBilan->listeEtatImage.nbNoeud();
  if (pBilan->nbEnTransfert != 0) y += 15;
  y += 30 + 15 + 30;
  int32_t ySorties = y, yEntrees = y;
  PourChaque<TEtatImage>(pBilan->listeEtatImage, [&](const TEtatImage* e) {
    if (e->type == 3) ySorties += 15;
    if (e->type == 1) yEntrees += 15;
  });
  y = std::max(ySorties, yEntrees);
  y += 15 + 15 + 30;
  y += 15 * pBilan->listeEtatMachine.nbNoeud();
  return y + 10;
}

// Also called with the balance already shown, to take in its new contents. A null balance empties
// the pane and puts time 0 in the caption.
void TFenBilan::SetBilan(TBilan* b) {
  pBilan = b;
  etendue = CalculEtendue();
  Scroller->SetRange(0, (etendue - GetClientRect().Height()) / 5);
  const int t = b ? b->GetTemps() : 0;
  // A day counts 480 minutes and a week five days, 2400 minutes. Minute 3000 gives week 2, day 6 %
  // 5 + 1 = 2, and 50 % 8 = 2 h 0 mn.
  if (Parent)
    Parent->SetCaption(Formate("Bilan  : Sem. : %d - Jour : %d  -  %d h %d mn", t / 2400 + 1, (t / 480) % 5 + 1,
                               (t / 60) % 8, t % 60));
  Invalidate(true);
}

void TFenBilan::WMSize(int type, int w, int h) {
  TWindow::WMSize(type, w, h);
  Scroller->SetRange(0, (etendue - h) / 5);
}

void TFenBilan::WMLButtonDown(int, int, unsigned) {
  if (Parent) Parent->BringWindowToTop();
}

// Writes the title centred just above a line across the pane. It restores the text alignment but
// leaves the bold font selected, so Paint selects the normal one again after each title.
void TFenBilan::Titre(TDC& dc, const char* texte, int y) {
  const int largeur = GetClientRect().Width();
  Pen.Select(dc, NOIR);
  dc.MoveTo(0, y);
  dc.LineTo(largeur, y);
  Font.Select(dc, GRAS);
  const unsigned ancien = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
  dc.TextOut(largeur / 2, y, texte);
  dc.SetTextAlign(ancien);
}

static void CaseCouleur(TDC& dc, CouleurEnum c, int x, int y) {
  Brush.Select(dc, c);
  Pen.Select(dc, c);
  dc.Rectangle(x, y - 15, x + 20, y);
}

void TFenBilan::CouleurNomEtatImage(TDC& dc, TEtatImage* e, int x, int y) {
  CaseCouleur(dc, e->couleur, x, y);
  Texte(dc, x + 21, y, e->nom);
}

void TFenBilan::CouleurNomEtatMachine(TDC& dc, TEtatMachine* e, int x, int y) {
  CaseCouleur(dc, e->couleur, x, y);
  Texte(dc, x + 21, y, Formate("Machine N°%d", e->numero));
}

void TFenBilan::Paint(TDC& dc, bool, const RECT&) {
  if (!pBilan) return;
  const TresorStruct& t = pBilan->etatTresor;
  TListe& images = pBilan->listeEtatImage;
  TListe& machines = pBilan->listeEtatMachine;

  Titre(dc, " Bilan Financier ", 20);
  Font.Select(dc, NORMAL);
  Texte(dc, 5, 35, "Trésorerie :");
  Texte(dc, 5, 50, "Trésorerie Initiale :");
  Texte(dc, 5, 80, "Bénéfice :");
  Texte(dc, 5, 110, "Revenu des Ventes :");
  Texte(dc, 5, 125, "Achat Matière 1ère :");
  Texte(dc, 5, 140, "Dépenses hebdomadaires :");
  const unsigned droite = TA_RIGHT | TA_BOTTOM;
  // Differences in 64 bits: extreme amounts must not wrap.
  Texte(dc, 160, 35, Formate("%ld", (long)t.tresor), droite);
  Texte(dc, 160, 50, Formate("%ld", (long)t.tresorInit), droite);
  Texte(dc, 160, 65, "______", droite);
  Texte(dc, 160, 80, Formate("%lld", (long long)t.tresor - t.tresorInit), droite);
  Texte(dc, 160, 110, Formate("%ld", (long)t.ventes), droite);
  // Purchases are shown as a negative amount; widening before the minus sign keeps even the
  // smallest 32-bit value from overflowing.
  Texte(dc, 160, 125, Formate("%lld", -(long long)t.achats), droite);
  Texte(dc, 160, 140, Formate("%ld", (long)t.depenses), droite);

  Titre(dc, " Etat des Stocks ", 170);
  Font.Select(dc, NORMAL);
  Texte(dc, 5, 185, "Postes");
  Texte(dc, 110, 185, "Entrées");
  Texte(dc, 190, 185, "Sortie");
  Texte(dc, 250, 185, "Total");
  int y = 215;
  PourChaque<TEtatImage>(images, [&](TEtatImage* e) {
    CouleurNomEtatImage(dc, e, 5, y);
    // Points 0 to 2 are the inputs and 3 is the output. A point the station lacks leaves its
    // column blank, while an existing empty one shows 0.
    for (int k = 0; k < 3; ++k)
      if (Existe(e->tabConnexion[k])) Texte(dc, 110 + 20 * k, y, Formate(" %d ", e->tabConnexion[k].n));
    if (Existe(e->tabConnexion[3])) Texte(dc, 190, y, Formate(" %d ", e->tabConnexion[3].n));
    Texte(dc, 250, y, Formate("%d", e->compteur));
    y += 15;
  });
  if (pBilan->nbEnTransfert != 0) {
    y += 15;
    Texte(dc, 5, y, Formate("Pièces en cours de transfert : %d ", pBilan->nbEnTransfert));
  }

  y += 30;
  Titre(dc, " Ventes - Achats", y);
  Font.Select(dc, NORMAL);
  y += 15;
  Texte(dc, 5, y, "Ventes Produits");
  Texte(dc, 190, y, "Achat Matière 1ère");
  y += 30;
  // Exits on the left and entries on the right advance separately, so both columns start at the
  // same height whatever the list order; the next section starts below the longer one.
  int ySortie = y, yEntree = y;
  PourChaque<TEtatImage>(images, [&](TEtatImage* e) {
    if (e->type == 3) {
      CouleurNomEtatImage(dc, e, 5, ySortie);
      Texte(dc, 110, ySortie, Formate("%d", e->compteur));
      ySortie += 15;
    } else if (e->type == 1) {
      CouleurNomEtatImage(dc, e, 190, yEntree);
      Texte(dc, 280, yEntree, Formate("%d", e->compteur));
      yEntree += 15;
    }
  });

  y = std::max(ySortie, yEntree) + 15;
  Titre(dc, "Taux de charge des machines", y);
  Font.Select(dc, NORMAL);
  y += 15;
  Texte(dc, 5, y, "Machine");
  Texte(dc, 110, y, std::string("% Production"));
  Texte(dc, 190, y, std::string("% Réglage"));
  y += 30;
  PourChaque<TEtatMachine>(machines, [&](TEtatMachine* m) {
    CouleurNomEtatMachine(dc, m, 5, y);
    Texte(dc, 110, y, Formate("%d%%", m->pctProduction));
    Texte(dc, 190, y, Formate("%d%%", m->pctReglage));
    y += 15;
  });
}

TFenMereBilan::TFenMereBilan(TWindow* parent, const char* titre) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 312;
  Attr.Y = 10;
  Attr.W = LARGEUR;
  Attr.H = 130;
  pFenBilan = new TFenBilan(this);
  pBoutMisAJour = new TButton(this, ID_MISAJOUR, "Mise à jour", 0, -1, 110, 22);
  pBoutSemaine1 = new TButton(this, ID_SEMAINE1, "1ère Semaine", 110, -1, 110, 22);
  pBoutSemaine2 = new TButton(this, ID_SEMAINE2, "2ème Semaine", 220, -1, 110, 22);
  bande.Retenue({Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H});
}

TFenMereBilan::~TFenMereBilan() = default;

// A null argument falls back on a balance of the frame's own, so the three pointers are usable
// after this call. The pane keeps what it was showing.
void TFenMereBilan::SetBilans(TBilan* courant, TBilan* semaine1, TBilan* semaine2) {
  pBilanCourant = courant ? courant : &bilansPropres[0];
  pBilanSemaine1 = semaine1 ? semaine1 : &bilansPropres[1];
  pBilanSemaine2 = semaine2 ? semaine2 : &bilansPropres[2];
}

void TFenMereBilan::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_BILAN";
}

static const TMessageMap<TFenMereBilan>& CarteBilan() {
  static const TMessageMap<TFenMereBilan> carte{
      {TFenMereBilan::ID_MISAJOUR, &TFenMereBilan::Trt_BoutMisAJour},
      {TFenMereBilan::ID_SEMAINE1, &TFenMereBilan::Trt_BoutSemaine1},
      {TFenMereBilan::ID_SEMAINE2, &TFenMereBilan::Trt_BoutSemaine2},
  };
  return carte;
}

void TFenMereBilan::WMCommand(int id, int notifyCode) {
  if (!CarteBilan().Dispatch(this, id)) TWindow::WMCommand(id, notifyCode);
}

void TFenMereBilan::Trt_BoutMisAJour() {
  // The balance is brought up to date first, because SetBilan computes the height and caption from
  // its contents.
  pBilanCourant->MisAJour(source);
  pFenBilan->SetBilan(pBilanCourant);
  if (Parent) Parent->SetFocus();
}

void TFenMereBilan::MontreSemaine(TBilan* b) {
  // A time of 0 marks a week not recorded yet: the pane keeps its present balance and a beep
  // answers the click.
  if (b->GetTemps() != 0) pFenBilan->SetBilan(b);
  else MessageBeep(0);
  if (Parent) Parent->SetFocus();
}

void TFenMereBilan::Trt_BoutSemaine1() { MontreSemaine(pBilanSemaine1); }
void TFenMereBilan::Trt_BoutSemaine2() { MontreSemaine(pBilanSemaine2); }

void TFenMereBilan::WMSize(int type, int w, int h) {
  TWindow::WMSize(type, w, h);
  // Moving the window from here sends a new size message before the first is finished; the flag
  // stops that nested call from starting the work again.
  if (bande.dansWMSize) return;
  bande.dansWMSize = true;
  if (type == SIZE_MAXIMIZED) {
    // Full height of the main window, keeping the column the frame stood in.
    bande.Maximise(*this);
  } else if (type == SIZE_RESTORED) {
    // Back from maximized, the rectangle it had; only the height is the user's to change.
    RECT r = bande.Restauree(*this);
    r.right = r.left + LARGEUR;
    // Moves only when the rectangle really differs, for instance when the user has dragged the
    // width away from LARGEUR.
    if (GetWindowRect() != r) MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
    bande.Retenue(r);
  }
  PlacePane();
  bande.dansWMSize = false;
}

void TFenMereBilan::SetupWindow() { PlacePane(); }

// The pane fills the area below the buttons, its side borders just outside the frame.
void TFenMereBilan::PlacePane() {
  const RECT c = GetClientRect();
  // From y = 20, a height of c.Height() - 19 puts the bottom edge one pixel past the client area,
  // like the sides. A frame too low for the pane gives height 0 rather than a negative one.
  pFenBilan->MoveWindow(-1, 20, c.Width() + 2, std::max(0, c.Height() - 19), true);
}

void TFenMereBilan::WMLButtonDown(int, int, unsigned) { BringWindowToTop(); }

TBilan* TFenMereBilan::GetBilan(int quel) const {
  switch (quel) {
    case 0: return pBilanCourant;
    case 1: return pBilanSemaine1;
    case 2: return pBilanSemaine2;
    default: return nullptr;
  }
}

// An unknown number does nothing, as GetBilan returns null for anything but 0, 1 and 2.
void TFenMereBilan::MisAJour(int quel) {
  TBilan* b = GetBilan(quel);
  if (!b) return;
  b->MisAJour(source);
  // The pane keeps the snapshot it shows, but must not go on drawing its old figures.
  if (pFenBilan->GetBilan() == b) pFenBilan->SetBilan(b);
}

// Acts only on a minute that closes a weekly balance, and redraws only if the pane is showing that
// one; a week closing does not replace the balance on screen.
void TFenMereBilan::FinMinute(const ResultatMinute& r) {
  if (!r.A(EV_BILAN_SEMAINE)) return;
  TBilan* b = GetBilan(r.bilanSemaine);
  if (b && pFenBilan->GetBilan() == b) pFenBilan->SetBilan(b);
}

// Uses the three pointers without a null test, so they must have been set before.
void TFenMereBilan::VideListe() {
  pBilanCourant->VideListe();
  pBilanSemaine1->VideListe();
  pBilanSemaine2->VideListe();
  // The pane must not go on drawing the old workshop's rows, nor keep their height.
  if (pFenBilan->GetBilan()) pFenBilan->SetBilan(pFenBilan->GetBilan());
}
