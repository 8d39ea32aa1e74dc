/*
 * Keeps a link as two connection points of stations plus a list of intermediate points, and draws,
 * saves, hit-tests and invalidates the polyline they form. The ends are read through pointers into
 * the stations, so a link follows a moved station by itself but must be removed before that
 * station is destroyed. Invalidation uses the current positions and values, so a change needs it
 * both before and after. Most list methods move the list's own cursor and must not be called from
 * inside another walk that uses it.
 */
#include "engine/liaison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include "engine/atelier.h"
#include "engine/image.h"
#include "foundation/outil.h"
#include "platform/vue.h"

// Hits are distances 0..4 pixels from a segment.
static constexpr int TOLERANCE_LIAISON = 5;

// Returns the distance cut to a whole number, or -1 when the segment has no length or the foot
// falls outside it. For (0, 0)-(10, 0) and the point (3, 4), u = 0.3, the foot is (3, 0) and the
// result 4; for (12, 0), u = 1.2 gives -1.
int16_t DistPtSeg(float x, float y, float x1, float y1, float x2, float y2, float& px, float& py) {
  // Projection on the segment's own direction: no division by the line's distance to the
  // origin, so a segment on a line through (0, 0) is measured like any other.
  const double dx = (double)x2 - x1, dy = (double)y2 - y1;
  const double l2 = dx * dx + dy * dy;
  // Two coincident points would make the division below meaningless; px and py are left untouched
  // here.
  if (l2 < 1e-12) return -1;
  const double u = (((double)x - x1) * dx + ((double)y - y1) * dy) / l2;
  const double fx = x1 + u * dx, fy = y1 + u * dy;
  px = (float)fx;
  py = (float)fy;
  if (u < 0.0 || u > 1.0) return -1;
  const double d = std::sqrt((x - fx) * (x - fx) + (y - fy) * (y - fy));
  // The cap keeps the conversion to 16 bits in range.
  return (int16_t)std::min(d, 32767.0);
}

// Tests p against the rectangle reaching d to each side of the segment. p is inside when it lies
// on the same side of all four edges; an edge itself counts as inside. For (0, 0)-(10, 0) and d =
// 2, the point (5, 1) gives four negative products and is in, while (5, 3) gives both signs and is
// out.
int IsPtDistDroite(fPOINT p1, fPOINT p2, fPOINT p, int d) {
  const float dx = p2.x - p1.x, dy = p2.y - p1.y;
  const float l = std::sqrt(dx * dx + dy * dy);
  if (l <= 0.0f) return 0;
  const float nx = -dy / l * (float)d, ny = dx / l * (float)d;
  const fPOINT coins[4] = {
      {p1.x + nx, p1.y + ny}, {p2.x + nx, p2.y + ny}, {p2.x - nx, p2.y - ny}, {p1.x - nx, p1.y - ny}};
  int positifs = 0, negatifs = 0;
  for (int i = 0; i < 4; ++i) {
    const fPOINT& a = coins[i];
    const fPOINT& b = coins[(i + 1) % 4];
    const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (c > 0) ++positifs;
    if (c < 0) ++negatifs;
  }
  return positifs == 0 || negatifs == 0;
}

SIZE MesureTexteVariable(const TVue& vue, const char* texte) {
  // Measured, not drawn: asking the window for its context would run its pending paint pass in
  // the middle of a change of the model.
  return vue.GetTextExtent(GetStockFont(ANSI_VAR_FONT), texte);
}

// The stations and connection points are borrowed, not owned. A batch of 1 is the default and is
// not written on the label.
TLiaison::TLiaison(TVue* fenetre, TImage* iDebut, ConnexionStruct* cDebut, TImage* iFin, ConnexionStruct* cFin)
    : pCDebut(cDebut),
      pCFin(cFin),
      pIDebut(iDebut),
      pIFin(iFin),
      tpsTransfert(0),
      lotTransfert(1),
      pFenetre(fenetre),
      hFenetre(fenetre) {}

TLiaison::~TLiaison() = default;  // the point list deletes its points

// Accepts the node returned by PtInLiaison as it is: the end marker, given for the last segment,
// means append, as do null and a node of another list.
void TLiaison::Insere(int x, int y, TNoeud* pPointSuivant) {
  TPoint* p = new TPoint(x, y);
  if (pPointSuivant && pPointSuivant != lPtInter.FinMarqueur() && lPtInter.GetIndex(pPointSuivant) >= 0)
    lPtInter.Insere(p, pPointSuivant);
  else lPtInter.Append(p);
}

void TLiaison::Supprime(TPoint* pPoint) { lPtInter.Supprime(pPoint); }

// A point that is not in this link is ignored. Nothing is invalidated here.
void TLiaison::SetPtXY(TPoint* pPoint, int x, int y) {
  if (!pPoint || lPtInter.GetIndex(pPoint) < 0) return;
  pPoint->x = (int16_t)x;
  pPoint->y = (int16_t)y;
}

// A square of 5 pixels each way, borders included: a point at x = 100 is hit from 95 to 105. The
// first point in link order wins.
TPoint* TLiaison::PtInPtInter(int x, int y) {
  for (TNoeud* n = lPtInter.Premier(); n && n != lPtInter.FinMarqueur(); n = n->pSuivant) {
    TPoint* p = static_cast<TPoint*>(n);
    if (x >= p->x - 5 && x <= p->x + 5 && y >= p->y - 5 && y <= p->y + 5) return p;
  }
  return nullptr;
}

void TLiaison::GetNomImage(char* nomDebut, char* nomFin) {
  if (nomDebut) CopieNom(nomDebut, pIDebut ? pIDebut->GetImageStruct().nom : "");
  if (nomFin) CopieNom(nomFin, pIFin ? pIFin->GetImageStruct().nom : "");
}

void TLiaison::GetPtImage(TImage** debut, TImage** fin) const {
  if (debut) *debut = pIDebut;
  if (fin) *fin = pIFin;
}

// Names the stations by rank, so the ranks must be up to date, as EcritStations leaves them. A
// missing station, or a connection that is not one of its station's, gives -1. nbPoints must equal
// the number of records SauveLPtInter writes, since the reader depends on it.
FicheLiaisonStruct TLiaison::GetFicheLiaison() {
  FicheLiaisonStruct f{};
  f.rangDebut = (int16_t)(pIDebut ? pIDebut->GetRang() : -1);
  f.numCDebut = (int16_t)(pIDebut ? pIDebut->GetNumConnexion(pCDebut) : -1);
  f.rangFin = (int16_t)(pIFin ? pIFin->GetRang() : -1);
  f.numCFin = (int16_t)(pIFin ? pIFin->GetNumConnexion(pCFin) : -1);
  f.nbPoints = (int16_t)lPtInter.nbNoeud();
  f.tpsTransfert = tpsTransfert;
  f.lotTransfert = lotTransfert;
  return f;
}

// Each record is zero filler followed by x and y, two 16-bit values that take the last 4 bytes;
// LitLPtInter skips the same filler.
void TLiaison::SauveLPtInter(TFicEcriture& fichier) {
  static const uint8_t zeros[TAILLE_FICHE_POINT - 4] = {};
  for (TNoeud* n = lPtInter.Premier(); n && n != lPtInter.FinMarqueur(); n = n->pSuivant) {
    TPoint* p = static_cast<TPoint*>(n);
    fichier.Ecrit(zeros, sizeof zeros);
    fichier.Ecrit16(p->x);
    fichier.Ecrit16(p->y);
  }
}

// Replaces the present points. On a short file those already read stay, so the list may hold fewer
// than nb.
void TLiaison::LitLPtInter(TFicLecture& fichier, int nb) {
  lPtInter.Vide();
  for (int i = 0; i < nb; ++i) {
    uint8_t ignore[TAILLE_FICHE_POINT - 4];
    int16_t x = 0, y = 0;
    // A short file gives no made-up points.
    if (!fichier.Lit(ignore, sizeof ignore) || !fichier.Lit16(x) || !fichier.Lit16(y)) return;
    lPtInter.Append(new TPoint(x, y));
  }
}

// The result has at least two points, which the drawing and invalidation code relies on when it
// indexes it. Both connection points must be non-null.
std::vector<POINT> TLiaison::GetPolyligne() const {
  std::vector<POINT> pts;
  pts.reserve((size_t)lPtInter.nbNoeud() + 2);
  pts.push_back(POINT{pCDebut->x, pCDebut->y});
  // Stops at the node without a successor, the end marker, which is not a TPoint.
  for (TNoeud* n = lPtInter.Premier(); n && n->pSuivant; n = n->pSuivant) {
    const TPoint* p = static_cast<const TPoint*>(n);
    pts.push_back(POINT{p->x, p->y});
  }
  pts.push_back(POINT{pCFin->x, pCFin->y});
  return pts;
}

// Middle of the last segment, which starts at the last intermediate point or, without one, at the
// start connection: from (100, 40) to (200, 80) it is (150, 60).
POINT TLiaison::GetPtLabel() const {
  int px = pCDebut->x, py = pCDebut->y;
  if (TNoeud* n = lPtInter.Dernier()) {
    px = static_cast<TPoint*>(n)->x;
    py = static_cast<TPoint*>(n)->y;
  }
  return POINT{(pCFin->x + px) / 2, (pCFin->y + py) / 2};
}

void TLiaison::DrawPolyligne(TDC& dc) {
  const std::vector<POINT> pts = GetPolyligne();
  dc.MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) dc.LineTo(pts[i].x, pts[i].y);
}

void TLiaison::PaintLiaison(TDC& dc, int modeProf) {
  Pen.Select(dc, NOIR);
  DrawPolyligne(dc);
  if (modeProf) PaintTempsLotTransfert(dc);
}

void TLiaison::PaintSelect(TDC& dc, int modeProf) {
  TPen pointille(PS_DOT, 1, RGB(0, 0, 0));
  dc.SelectObject(&pointille);
  Brush.Select(dc, NOIR);
  DrawPolyligne(dc);
  Pen.Select(dc, NOIR);  // the dotted pen must not stay selected past its life
  for (TNoeud* n = lPtInter.Premier(); n && n != lPtInter.FinMarqueur(); n = n->pSuivant) {
    const TPoint* p = static_cast<const TPoint*>(n);
    dc.Rectangle(p->x - 2, p->y - 2, p->x + 2, p->y + 2);
  }
  if (modeProf) PaintTempsLotTransfert(dc);
}

// The time stands above the label point and the batch below it.
void TLiaison::PaintTempsLotTransfert(TDC& dc) {
  char texte[32];
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  const POINT l = GetPtLabel();
  const unsigned alignement = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
  std::snprintf(texte, sizeof texte, "%d", tpsTransfert);
  dc.TextOut(l.x, l.y, texte);
  if (lotTransfert != 1) {
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    std::snprintf(texte, sizeof texte, "l : %d", lotTransfert);
    dc.TextOut(l.x, l.y + 1, texte);
  }
  dc.SetTextAlign(alignement);
}

void TLiaison::InvalidateSegment(int x1, int y1, int x2, int y2) {
  if (!pFenetre || !pFenetre->HasSurface()) return;
  // A segment may run in any direction, hence min and max; the 3-pixel margin covers the small
  // squares PaintSelect draws around the points.
  pFenetre->InvalidateRectLogique(
      RECT{std::min(x1, x2) - 3, std::min(y1, y2) - 3, std::max(x1, x2) + 3, std::max(y1, y2) + 3}, true);
}

// The batch area is invalidated even for a batch of 1, so that a label painted for a former batch
// is erased.
void TLiaison::InvalidateTempsLotTransfert() {
  if (!pFenetre || !pFenetre->HasSurface()) return;
  char texte[32];
  std::snprintf(texte, sizeof texte, "t : %d", tpsTransfert);
  const SIZE s1 = MesureTexteVariable(*pFenetre, texte);
  std::snprintf(texte, sizeof texte, "l : %d", lotTransfert);
  const SIZE s2 = MesureTexteVariable(*pFenetre, texte);
  const POINT l = GetPtLabel();
  const int w1 = (int)((unsigned)s1.cx / 2), w2 = (int)((unsigned)s2.cx / 2);
  pFenetre->InvalidateRectLogique(RECT{l.x - w1 - 1, l.y - s1.cy - 1, l.x + w1 + 1, l.y + 1}, true);
  pFenetre->InvalidateRectLogique(RECT{l.x - w2 - 1, l.y - 1, l.x + w2 + 1, l.y + s2.cy + 1}, true);
}

void TLiaison::InvalidateLiaison() {
  const std::vector<POINT> pts = GetPolyligne();
  for (size_t i = 1; i < pts.size(); ++i) InvalidateSegment(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
  InvalidateTempsLotTransfert();
}

void TLiaison::InvalidateLiaison(TPoint* pPoint) {
  const int i = pPoint ? lPtInter.GetIndex(pPoint) : -1;
  if (i >= 0) {
    // The point is at index i + 1 of the polyline; its neighbours always exist.
    const std::vector<POINT> pts = GetPolyligne();
    const size_t k = (size_t)i + 1;
    InvalidateSegment(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y);
    InvalidateSegment(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y);
  }
  // Done for any point, because moving the last one moves the label too.
  InvalidateTempsLotTransfert();
}

// Only the segment touching the station is invalidated. These are two separate tests, not an
// alternative, so a link with both ends on one station gets both.
void TLiaison::InvalidateLiaison(TImage* pImage) {
  if (!pImage) return;
  const std::vector<POINT> pts = GetPolyligne();
  if (pImage == pIDebut) {
    InvalidateSegment(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    // The label depends on the start station only when there is no intermediate point.
    if (lPtInter.IsVide()) InvalidateTempsLotTransfert();
  }
  if (pImage == pIFin) {
    InvalidateTempsLotTransfert();
    const size_t k = pts.size() - 1;
    InvalidateSegment(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y);
  }
}

// n is the node that ends the segment under test, the end marker standing for the final
// connection. px, py and pPoint are written only on a hit.
int TLiaison::PtInLiaison(int x, int y, int& px, int& py, TNoeud*& pPoint) {
  int x1 = pCDebut->x, y1 = pCDebut->y;
  TNoeud* n = lPtInter.Premier();
  // Without intermediate points, the single direct segment must still be tested.
  if (!n) n = lPtInter.FinMarqueur();
  for (;;) {
    const bool dernier = (n == lPtInter.FinMarqueur());
    const int x2 = dernier ? pCFin->x : static_cast<TPoint*>(n)->x;
    const int y2 = dernier ? pCFin->y : static_cast<TPoint*>(n)->y;
    float fx = 0, fy = 0;
    const int d = DistPtSeg((float)x, (float)y, (float)x1, (float)y1, (float)x2, (float)y2, fx, fy);
    // -1 must be excluded explicitly, as it is also below the tolerance. Since the distance is cut
    // to a whole number, 4.9 is still a hit.
    if (d != -1 && d < TOLERANCE_LIAISON) {
      px = (int)fx;
      py = (int)fy;
      // May be the end marker: the caller must check before treating it as a TPoint.
      pPoint = n;
      return 1;
    }
    if (dernier) return 0;
    x1 = x2;
    y1 = y2;
    n = n->pSuivant;
  }
}

void TListeLiaison::Invalidate(TImage* pImage) {
  for (Init(); !IsFin(); Suivant()) static_cast<TLiaison*>(Courant())->InvalidateLiaison(pImage);
}

// A link that goes leaves the screen whole: the segments away from its stations and its label
// would otherwise stay drawn until a full repaint.
void TListeLiaison::Supprime(TImage* pImage) {
  // The walk relies on TListe::Supprime() leaving the cursor where Suivant() finds the next link.
  for (Init(); !IsFin(); Suivant()) {
    TImage *debut = nullptr, *fin = nullptr;
    TLiaison* l = static_cast<TLiaison*>(Courant());
    l->GetPtImage(&debut, &fin);
    if (debut == pImage || fin == pImage) {
      // Must precede the removal: the rectangles are computed from the link's points and its
      // stations.
      l->InvalidateLiaison();
      TListe::Supprime();
    }
  }
}

void TListeLiaison::Supprime(TLiaison* pLiaison) {
  if (pLiaison) pLiaison->InvalidateLiaison();
  TListe::Supprime(static_cast<TNoeud*>(pLiaison));
}

// To be called once a station has taken another template: links whose connection point no longer
// exists there are dropped.
void TListeLiaison::MiseAjour() {
  for (Init(); !IsFin(); Suivant()) {
    TLiaison* l = static_cast<TLiaison*>(Courant());
    if (l->GetCDebut()->sens == SENS_ABSENT || l->GetCFin()->sens == SENS_ABSENT) {
      l->InvalidateLiaison();
      TListe::Supprime();
    }
  }
}

// The first link in list order wins, and the cursor stays on it.
TLiaison* TListeLiaison::PtInLiaison(int x, int y, int& px, int& py, TNoeud*& pPoint) {
  for (Init(); !IsFin(); Suivant()) {
    TLiaison* l = static_cast<TLiaison*>(Courant());
    if (l->PtInLiaison(x, y, px, py, pPoint)) return l;
  }
  return nullptr;
}

TLiaison* TListeLiaison::PtInLiaison(int x, int y) {
  int px = 0, py = 0;
  TNoeud* p = nullptr;
  return PtInLiaison(x, y, px, py, p);
}

void TListeLiaison::RAZLiaison() {
  for (Init(); !IsFin(); Suivant()) static_cast<TLiaison*>(Courant())->RAZLiaison();
}

RECT EtendueAtelier(TListeImage& images, TListeLiaison& liaisons) {
  // Starting from zero keeps the origin inside the extent: a lone station from x = 100 to 150
  // gives 0 to 190, margin included. An empty workshop gives an empty rectangle.
  RECT e{0, 0, 0, 0};
  auto ajoute = [&](const RECT& r) {
    e.left = std::min(e.left, r.left);
    e.top = std::min(e.top, r.top);
    e.right = std::max(e.right, r.right);
    e.bottom = std::max(e.bottom, r.bottom);
  };
  PourChaque<TImage>(images, [&](TImage* im) {
    const RECT r = im->GetImageRect();
    // The exits write their price and sales beyond their right edge.
    ajoute(RECT{r.left, r.top, r.right + 40, r.bottom});
  });
  // A link's label (time and batch) stands round the middle of its last segment.
  PourChaque<TLiaison>(liaisons, [&](TLiaison* l) {
    for (const POINT& p : l->GetPolyligne()) ajoute(RECT{p.x - 4, p.y - 4, p.x + 4, p.y + 4});
    const POINT m = l->GetPtLabel();
    // A fixed allowance, not a measured text, so no window is needed.
    ajoute(RECT{m.x - 30, m.y - 16, m.x + 30, m.y + 16});
  });
  return e;
}

void TLiaison::Bip(int type) const {
  // A station or link of no workshop (a dialog's preview) is never acted on: nobody to hear.
  if (pAtelier) pAtelier->Bip(type);
}

void TListeLiaison::SetAtelier(TAtelier* a) {
  atelier = a;
  PourChaque<TLiaison>(*this, [a](TLiaison* l) { l->SetPAtelier(a); });
}

// The cast is unchecked: the list may hold nothing but TLiaison nodes.
void TListeLiaison::Insertion(TNoeud* n) { static_cast<TLiaison*>(n)->SetPAtelier(atelier); }
