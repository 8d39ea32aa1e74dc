/*
 * Shows the recorded actions as a scrolling table, one row per node of the TPerroquet, where a row
 * can be selected, edited or deleted. Scroll positions count rows, not pixels. The selection is
 * kept as a node pointer and turned into an index when needed, so it stays on its action when rows
 * move. Suit compares the list and the clock with the values last seen, which Paint also stores,
 * and repaints only on a difference. Changes made from the window itself repaint it directly.
 */
#include "planning/tfenjeu.h"

#include <algorithm>
#include <string>

#include "engine/temps.h"
#include "foundation/outil.h"
#include "planning/bdaction.h"
#include "programme/event.h"
#include "programme/jeu.h"

namespace {

// Columns: instant, minute (right-aligned), action, object, quantity (right-aligned).
enum : int { X_INSTANT = 4, X_MINUTE = 196, X_ACTION = 208, X_OBJET = 336, X_QUANTITE = 566 };

// A pair without an event gives -1, which Rejouee treats as earlier than any minute.
int MinuteEA(TEA* ea) { return ea && ea->GetE() ? ea->GetE()->GetT() : -1; }

}  // namespace

TFenJeu::TFenJeu(TWindow* parent, const char* titre, TPerroquet* perroquet, const TTemps* temps, TListe* images,
                 TListe* liaisons)
    : TWindow(parent, titre), pPerroquet(perroquet), pTemps(temps), pListeImage(images), pListeLiaison(liaisons) {
  // Hidden at start: the stored layout of the simulation file knows six windows only.
  Attr.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_VSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 200;
  Attr.Y = 140;
  Attr.W = 620;
  Attr.H = 250;
  // One vertical scroll unit is one row, so YPos is the index of the first row in sight.
  Scroller = new TScroller(this, 1, HAUTEUR_LIGNE, 0, 0);
}

void TFenJeu::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  // Without this class style Windows sends no double-click messages, and WMLButtonDblClk would not
  // be called.
  wc.style |= CS_DBLCLKS;
  wc.icon = "ICON_PROG";
}

TEA* TFenJeu::Ligne(int i) const { return pPerroquet ? static_cast<TEA*>(pPerroquet->GetPt(i)) : nullptr; }

// Counts whole rows only: room for ten and a half gives 10. The minimum of 1 keeps a page from
// being empty in a very small window.
int TFenJeu::NbVisibles() const { return std::max(1, (GetClientRect().Height() - HAUTEUR_ENTETE) / HAUTEUR_LIGNE); }

// Must run after a change of the row count or of the height. With 50 rows and 12 in sight the last
// position is 38, which puts the last row at the bottom.
void TFenJeu::MisAJourDefilement() {
  if (!Scroller || !pPerroquet) return;
  Scroller->YPage = NbVisibles();
  Scroller->SetRange(0, std::max(0, pPerroquet->nbNoeud() - NbVisibles()));
}

// Scrolls as little as possible: with YPos 5 and 10 rows in sight, rows 5 to 14 show, and asking
// for row 15 moves YPos to 6.
void TFenJeu::Montre(int ligne) {
  if (!Scroller || ligne < 0) return;
  const int vus = NbVisibles();
  if (ligne < Scroller->YPos) Scroller->ScrollTo(0, ligne);
  else if (ligne >= Scroller->YPos + vus) Scroller->ScrollTo(0, ligne - vus + 1);
}

void TFenJeu::WMSize(int type, int w, int h) {
  TWindow::WMSize(type, w, h);
  MisAJourDefilement();
}

// A pair of minute m has run once the tick of m is over; pairs of minute 0 run during tick 1.
bool TFenJeu::Rejouee(TEA* ea) const {
  const int t = pTemps ? pTemps->GetTemps() : 0;
  // At time 5 in BIS mode the pairs of minutes 0 to 5 count as replayed and one of minute 6 does
  // not; at time 0 none do.
  return pTemps && pTemps->GetEtatExec() == BIS && t > 0 && MinuteEA(ea) <= t;
}

// Takes the first row not yet replayed, which is the next one to run as long as the list is in
// order of minutes. Returns -1 outside BIS mode or when all have run.
int TFenJeu::Prochaine() const {
  if (!pPerroquet || !pTemps || pTemps->GetEtatExec() != BIS) return -1;
  int i = 0;
  for (TNoeud* n = pPerroquet->Premier(); i < pPerroquet->nbNoeud(); n = n->pSuivant, ++i)
    if (!Rejouee(static_cast<TEA*>(n))) return i;
  return -1;
}

int TFenJeu::NbRejouees() const {
  int nb = 0;
  if (pPerroquet) PourChaque<TEA>(*pPerroquet, [&](TEA* ea) { nb += Rejouee(ea); });
  return nb;
}

// During a replay the view jumps only when the next row nears an edge: with YPos 10 and 12 rows in
// sight, row 20 is beyond 10 + 12 - 3 = 19, so YPos becomes 19 and one replayed row stays above
// it.
void TFenJeu::Suit() {
  // Only what the rows show is followed: a window with nothing to paint has nothing to follow.
  if (!pPerroquet || !pTemps || !HasSurface() || !IsWindowVisible()) return;
  const int nb = pPerroquet->nbNoeud();
  TEA* dernier = static_cast<TEA*>(pPerroquet->Dernier());
  const int mode = pTemps->GetEtatExec();
  const int prochaine = Prochaine();
  // Only what the rows show: a minute that replays nothing repaints nothing.
  const int rejouees = NbRejouees();
  // The last node is compared as well as the count, so a deletion followed by an addition is
  // noticed although the count is the same.
  if (nb == nbVu && dernier == dernierVu && mode == modeVu && prochaine == prochaineVue && rejouees == rejoueesVues)
    return;
  // The scroll range must grow before Montre is asked for a row beyond the old end. A negative
  // nbVu does not count as growth.
  if (nb != nbVu) {
    MisAJourDefilement();
    // A new manual action shows at the bottom.
    if (nb > nbVu && nbVu >= 0 && mode == MANUEL) Montre(nb - 1);
  }
  // While the replay runs, the next row stays near the top, with the rows to come below it.
  if (mode == BIS && prochaine >= 0 && prochaine != prochaineVue && HorlogeEnMarche() && Scroller &&
      (prochaine < Scroller->YPos || prochaine > Scroller->YPos + NbVisibles() - 3))
    Scroller->ScrollTo(0, std::max(0, prochaine - 1));
  nbVu = nb;
  dernierVu = dernier;
  modeVu = mode;
  rejoueesVues = rejouees;
  prochaineVue = prochaine;
  Invalidate(true);
}

// Takes client coordinates: with YPos 4, a click in the second row below the titles gives 5. The
// titles and the space under the last row give -1.
int TFenJeu::LigneEn(int, int y) const {
  if (!pPerroquet || y < HAUTEUR_ENTETE) return -1;
  const int i = (y - HAUTEUR_ENTETE) / HAUTEUR_LIGNE + (Scroller ? Scroller->YPos : 0);
  return i < pPerroquet->nbNoeud() ? i : -1;
}

int TFenJeu::GetSelection() const { return pPerroquet && selection ? pPerroquet->GetIndex(selection) : -1; }

// Montre ignores a negative row, so a click outside the rows does not scroll.
void TFenJeu::SetSelection(int ligne) {
  TEA* s = Ligne(ligne);
  if (s == selection) return;
  selection = s;
  Montre(ligne);
  Invalidate(true);
}

void TFenJeu::WMLButtonDown(int x, int y, unsigned) {
  BringWindowToTop();
  // The keyboard focus is needed for WMKeyDown to receive the keys that act on the row.
  SetFocus();
  SetSelection(LigneEn(x, y));
}

// Selects first, so the row edited is the one under the mouse and not the earlier selection.
void TFenJeu::WMLButtonDblClk(int x, int y, unsigned keys) {
  WMLButtonDown(x, y, keys);
  if (GetSelection() >= 0) ModifieSelection();
}

void TFenJeu::WMKeyDown(int vk) {
  const int s = GetSelection();
  switch (vk) {
    case VK_DELETE: SupprimeSelection(); break;
    case VK_RETURN: ModifieSelection(); break;
    case VK_UP:
      if (s > 0) SetSelection(s - 1);
      break;
    case VK_DOWN:
      // Without a selection s is -1, so the down key selects row 0.
      if (pPerroquet && s + 1 < pPerroquet->nbNoeud()) SetSelection(s + 1);
      break;
    // As in any list: the first and last rows, a page of rows in sight up or down.
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
      const int nb = pPerroquet ? pPerroquet->nbNoeud() : 0;
      if (!nb) break;
      const int page = NbVisibles();
      int cible = vk == VK_HOME ? 0 : vk == VK_END ? nb - 1 : vk == VK_PRIOR ? s - page : s + page;
      // Without this, a page down with no selection would start from -1 and land on row page - 1.
      if (s < 0 && (vk == VK_PRIOR || vk == VK_NEXT)) cible = 0;
      // nb is at least 1 here, as std::clamp requires a lower bound no greater than the upper one.
      // From row 3 with a page of 10, a page up gives -7, held at 0.
      SetSelection(std::clamp(cible, 0, nb - 1));
      break;
    }
    default: break;
  }
}

// The index is taken before the deletion, while the node is still in the list. The row that moves
// up takes the selection: deleting row 2 of 5 selects the new row 2, deleting row 4 selects row 3.
void TFenJeu::SupprimeSelection() {
  const int s = GetSelection();
  if (s < 0) return;
  pPerroquet->Supprime(selection);
  const int nb = pPerroquet->nbNoeud();
  selection = nb ? Ligne(std::min(s, nb - 1)) : nullptr;
  MisAJourDefilement();
  Invalidate(true);
}

void TFenJeu::ModifieSelection() {
  ActionJeu a;
  if (GetSelection() < 0 || !DecritEA(selection, *pListeImage, *pListeLiaison, a)) return;
  // The play is changed with the clock stopped: a pair must not move under a running replay.
  if (HorlogeEnMarche() && rappels.pause) rappels.pause();
  const TexteEA texte = DecritTexteEA(selection);
  // The dialog writes into these copies, so a cancel leaves the recorded pair as it was.
  int16_t minute = a.minute, quantite = a.quantite;
  TBDAction dlg(this, texte.action + " : " + texte.objet, &minute, &quantite, AvecQuantite(a.type));
  switch (dlg.Execute()) {
    case IDOK:
      // The selection must follow the returned node, which may not be the one passed in, and a new
      // minute can move its row out of sight. A null result keeps the old selection.
      if (TEA* n = ModifieEA(*pPerroquet, selection, minute, quantite, *pListeImage, *pListeLiaison)) {
        selection = n;
        Montre(GetSelection());
      }
      break;
    case ID_ACTION_SUPPRIMER: SupprimeSelection(); break;
    default: break;
  }
  Invalidate(true);
}

// Rows are placed in logical coordinates, counted from the top of the whole list, so the scroller
// moves them; the titles add haut to stay in place.
void TFenJeu::Paint(TDC& dc, bool, const RECT&) {
  if (!pPerroquet || !pTemps) return;
  const int largeur = std::max(GetClientRect().Width(), X_QUANTITE + 8);
  const int haut = Scroller ? Scroller->YPos * HAUTEUR_LIGNE : 0;  // logical top of the client area
  const int mode = pTemps->GetEtatExec();
  const int prochaine = Prochaine();
  dc.SetBkMode(TRANSPARENT);
  Font.Select(dc, NORMAL);

  const int premier = Scroller ? Scroller->YPos : 0;
  // Goes past the whole rows in sight so that a row cut by the bottom edge is painted too.
  const int dernier = premier + NbVisibles() + 1;
  int i = 0;
  for (TNoeud* n = pPerroquet->Premier(); i < pPerroquet->nbNoeud() && i <= dernier; n = n->pSuivant, ++i) {
    if (i < premier) continue;
    auto* ea = static_cast<TEA*>(n);
    const int y = HAUTEUR_ENTETE + i * HAUTEUR_LIGNE;
    const RECT r{0, y, largeur, y + HAUTEUR_LIGNE};
    const int minute = MinuteEA(ea);
    COLORREF encre = TabCouleur[NOIR];
    // The order sets the priority: a selected row is navy even when it is also the next to replay
    // or already replayed.
    if (ea == selection) {
      dc.FillRect(r, Brush.Get(BLEU_MARINE));
      encre = TabCouleur[BLANC];
    } else if (i == prochaine) {
      dc.FillRect(r, Brush.Get(JAUNE));
    } else if (Rejouee(ea)) {
      encre = TabCouleur[GRIS_FONCE];
    }
    dc.SetTextColor(encre);
    const TexteEA texte = DecritTexteEA(ea);
    const int base = y + HAUTEUR_LIGNE - 3;
    // The alignment must be set again for each row, because the previous one ended right-aligned.
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.TextOut(X_INSTANT, base, TexteInstant(minute));
    dc.TextOut(X_ACTION, base, texte.action);
    dc.TextOut(X_OBJET, base, texte.objet);
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.TextOut(X_MINUTE, base, std::to_string(minute));
    dc.TextOut(X_QUANTITE, base, texte.quantite);
  }
  dc.SetTextColor(TabCouleur[NOIR]);
  if (pPerroquet->IsVide()) {
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.TextOut(X_INSTANT, HAUTEUR_ENTETE + HAUTEUR_LIGNE - 3, "Aucune action enregistrée");
  }

  // The column titles stay at the top of the client area.
  dc.FillRect(RECT{0, haut, largeur, haut + HAUTEUR_ENTETE}, Brush.Get(GRIS_CLAIR));
  Pen.Select(dc, GRIS_FONCE);
  dc.MoveTo(0, haut + HAUTEUR_ENTETE - 1);
  dc.LineTo(largeur, haut + HAUTEUR_ENTETE - 1);
  Font.Select(dc, GRAS);
  const int base = haut + HAUTEUR_ENTETE - 5;
  dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
  dc.TextOut(X_INSTANT, base, "Instant");
  dc.TextOut(X_ACTION, base, "Action");
  dc.TextOut(X_OBJET, base, "Objet");
  dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  dc.TextOut(X_MINUTE, base, "Minute");
  dc.TextOut(X_QUANTITE, base, "Quantité");

  // Records what has just been shown, so that the next Suit does not repaint the same state.
  nbVu = pPerroquet->nbNoeud();
  dernierVu = static_cast<TEA*>(pPerroquet->Dernier());
  modeVu = mode;
  rejoueesVues = NbRejouees();
  prochaineVue = prochaine;
}
