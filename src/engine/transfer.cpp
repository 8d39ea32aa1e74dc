/*
 * Moves batches of pieces from the start connection of a link to its end. A send takes the pieces
 * off the start at once, holds them in nbEnCours with enCours set, and marks the start station so
 * that the walk of the transits finds the link. Top then counts the minutes, and on arrival adds
 * the batch to the end and signals both stations. While enCours is set the link takes no new batch
 * from the sends that look for waiting pieces to forward.
 */
#include "engine/transfer.h"

#include <algorithm>
#include <cstdio>
#include "engine/atelier.h"
#include "engine/parcours.h"
#include "engine/poste.h"
#include "platform/vue.h"

TTransfert::TTransfert(TVue* parent, TImage* source, ConnexionStruct* sortie, TImage* destination,
                       ConnexionStruct* entree)
    : TLiaison(parent, source, sortie, destination, entree), nbEnCours(0), tpsEnCours(0), enCours(0), etatProg(0) {
  lotTransfert = 1;
}

TTransfert::~TTransfert() = default;

// Pieces in transit are dropped, returned to neither end. The link is free again, so its start
// station is signalled.
void TTransfert::RAZLiaison() {
  TLiaison::RAZLiaison();
  nbEnCours = 0;
  tpsEnCours = 0;
  enCours = 0;
  SignaleSource();
}

void TTransfert::SignaleDepart() {
  if (pIDebut && pIDebut->suivi) pIDebut->suivi->departs.Marque(pIDebut->rangSuivi);
}

void TTransfert::InvalidateEnvoi() {
  if (pIDebut) pIDebut->InvalidateImage();
  InvalidateNbEnCours();
}

// Unlike Transfert(), this one respects the minimum batch: with lotTransfert 5 and 3 pieces
// waiting, it beeps and sends nothing.
void TTransfert::LanceTransfert() {
  // Nothing waiting is refused too, whatever the transfer lot read from a file.
  if (enCours || pCDebut->n < lotTransfert || pCDebut->n <= 0) {
    if (TAtelier* a = Atelier()) a->Bip(0);
    return;
  }
  enCours = 1;
  SignaleDepart();
  nbEnCours = (int16_t)(nbEnCours + pCDebut->n);
  pCDebut->n = 0;
  InvalidateEnvoi();
  if (TAtelier* a = Atelier()) a->EnregistreTransfertTout(this);
}

int TTransfert::Transfert() {
  if (!PiecesAEnvoyer()) return 0;
  const int n = pCDebut->n;
  enCours = 1;
  SignaleDepart();
  nbEnCours = (int16_t)(nbEnCours + n);
  pCDebut->n = 0;
  InvalidateEnvoi();
  return n;
}

int TTransfert::Transfert(int n) {
  if (n == 0) return 0;
  if (n > 0) {
    // Nothing to send is no batch: an empty batch would hold the link for nothing.
    n = PiecesEnvoyables(n);
    if (n == 0) return 0;
    enCours = 1;
    SignaleDepart();
    pCDebut->n = (int16_t)(pCDebut->n - n);
    nbEnCours = (int16_t)(nbEnCours + n);
    InvalidateEnvoi();
    return n;
  }
  // Taken back from the destination; the piece being worked there stays.
  int dispo = pCFin->n;
  // A producing station removes its input piece only when the work ends, so one of the pieces
  // counted there is in use.
  if (pIFin && pIFin->GetImageStruct().type == 2 && static_cast<TPoste*>(pIFin)->GetEtat() == PRODUCTION) dispo -= 1;
  dispo = std::max(dispo, 0);
  // With 5 pieces at a producing destination, dispo is 4 and a request of -8 becomes -4.
  n = std::max(n, -dispo);
  enCours = 1;
  SignaleDepart();
  pCDebut->n = (int16_t)(pCDebut->n - n);
  if (n < 0) SignaleSource();
  nbEnCours = (int16_t)(nbEnCours + n);
  InvalidateEnvoi();
  // Time is set to its end so that this Top() lands the negative batch at once: -4 added to the
  // destination takes 4 pieces away, and the link is free on return.
  tpsEnCours = tpsTransfert;
  Top();
  return n;
}

// With tpsTransfert 3 the batch lands on the third call; 0 and 1 both land on the first.
void TTransfert::Top() {
  if (!enCours) return;
  tpsEnCours = (int16_t)(tpsEnCours + 1);
  InvalidateTemps();
  if (tpsEnCours < tpsTransfert) return;
  // Before nbEnCours is cleared, because the area to repaint is measured from the text of its
  // present value.
  InvalidateNbEnCours();
  pCFin->n = (int16_t)(pCFin->n + nbEnCours);
  nbEnCours = 0;
  enCours = 0;
  tpsEnCours = 0;
  // Only after enCours is cleared: the signal says that the link can send again.
  SignaleSource();
  if (pIFin) {
    pIFin->SignaleArrivee();
    pIFin->InvalidateImage();
  }
}

void TTransfert::InvalidateTemps() {
  if (!pFenetre || !pFenetre->HasSurface()) return;
  char texte[32];
  std::snprintf(texte, sizeof texte, "t : %d", tpsEnCours);
  const SIZE s = MesureTexteVariable(*pFenetre, texte);
  const POINT m = GetPtLabel();
  pFenetre->InvalidateRectLogique(RECT{m.x - 1, m.y - 1, m.x + s.cx + 1, m.y + s.cy + 3}, true);
}

void TTransfert::InvalidateNbEnCours() {
  if (!pFenetre || !pFenetre->HasSurface()) return;
  char texte[32];
  std::snprintf(texte, sizeof texte, "n : %d", nbEnCours);
  const SIZE s = MesureTexteVariable(*pFenetre, texte);
  const POINT m = GetPtLabel();
  pFenetre->InvalidateRectLogique(RECT{m.x - 1, m.y - s.cy - 1, m.x + s.cx + 1, m.y + 1}, true);
}

void TTransfert::PaintLiaison(TDC& dc, int modeProf) {
  TLiaison::PaintLiaison(dc, modeProf);
  if (modeProf || !enCours) return;
  char texte[32];
  const POINT m = GetPtLabel();
  const int mode = dc.SetBkMode(OPAQUE);
  TFont* ancienne = dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
  const unsigned alignement = dc.SetTextAlign(TA_LEFT | TA_TOP);

  std::snprintf(texte, sizeof texte, " %d ", tpsEnCours);
  dc.TextOut(m.x + 1, m.y + 1, texte);
  const SIZE s = dc.GetTextExtent(texte);
  const int w = s.cx, h = s.cy;
  dc.MoveTo(m.x + 1, m.y + h + 1);
  dc.LineTo(m.x + w + 1, m.y + h + 1);
  dc.LineTo(m.x + w + 1, m.y);
  dc.MoveTo(m.x + 2, m.y + h + 2);
  dc.LineTo(m.x + w + 2, m.y + h + 2);
  dc.LineTo(m.x + w + 2, m.y + 1);

  std::snprintf(texte, sizeof texte, " %d ", nbEnCours);
  dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
  dc.TextOut(m.x, m.y, texte);

  dc.SetTextAlign(alignement);
  dc.SelectObject(ancienne);
  dc.SetBkMode(mode);
}
