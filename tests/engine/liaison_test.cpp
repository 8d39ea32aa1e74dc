// Links: geometry, hit tests, intermediate points, drawing and the point records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "engine/image.h"
#include "engine/liaison.h"
#include "engine/poste.h"
#include "foundation/outil.h"
#include "platform/fichier.h"
#include "platform/qt_dc.h"
#include "platform/window.h"

namespace {

// The coordinates and the direction are narrowed to 16 bits, so values passed here must lie
// between -32768 and 32767.
ConnexionStruct Cx(int x, int y, int sens) {
  ConnexionStruct c;
  c.x = (int16_t)x;
  c.y = (int16_t)y;
  c.sens = (int16_t)sens;
  return c;
}

// A link between two bare connection points, without stations or window.
struct LienNu {
  LienNu(int x1, int y1, int x2, int y2)
      : debut(Cx(x1, y1, SENS_SORTIE)), fin(Cx(x2, y2, SENS_ENTREE)), lien(nullptr, nullptr, &debut, nullptr, &fin) {}
  // The order of these members matters: the points are built before the link that receives their
  // addresses and destroyed after it. The link reads them through those pointers, so changing
  // `fin` later moves its end.
  ConnexionStruct debut, fin;
  TLiaison lien;
};

constexpr COLORREF BLANC_RGB = RGB(255, 255, 255);
constexpr COLORREF NOIR_RGB = RGB(0, 0, 0);

// The right and bottom edges are excluded, as usual for a RECT: {0, 0, 120, 100} covers exactly a
// bitmap of 120 by 100.
int PixelsNonBlancs(const TBitmap& b, RECT r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (b.GetPixel(x, y) != BLANC_RGB) ++n;
  return n;
}

}  // namespace

// The expected value is a whole number of pixels, or -1 when the foot of the perpendicular falls
// outside the segment, even for a point on the same straight line. The exact end still counts as
// inside. A zero-length segment gives -1 even for the point it sits on. For the oblique case the
// real distance is 2 / sqrt(2), about 1.41, hence 1.
TEST(DistPtSeg, CasDeReference) {
  struct Cas {
    const char* nom;
    float x, y, x1, y1, x2, y2;
    int attendu;
  } cas[] = {
      {"sur le segment", 50, 20, 10, 20, 110, 20, 0},
      {"a 4 pixels", 50, 24, 10, 20, 110, 20, 4},
      {"a 5 pixels", 50, 25, 10, 20, 110, 20, 5},
      {"au-dela de la fin, sur la droite", 115, 20, 10, 20, 110, 20, -1},
      {"avant le debut, sur la droite", 5, 20, 10, 20, 110, 20, -1},
      {"extremite exacte", 110, 20, 10, 20, 110, 20, 0},
      {"droite par l'origine", 150, 152, 100, 100, 200, 200, 1},
      {"horizontale sur y = 0", 50, 3, 10, 0, 100, 0, 3},
      {"segment de longueur nulle", 10, 10, 10, 10, 10, 10, -1},
      {"sens inverse", 50, 23, 110, 20, 10, 20, 3},
  };
  for (const Cas& c : cas) {
    float px = -99, py = -99;
    EXPECT_EQ(DistPtSeg(c.x, c.y, c.x1, c.y1, c.x2, c.y2, px, py), c.attendu) << c.nom;
  }
}

TEST(DistPtSeg, PiedDeLaPerpendiculaire) {
  float px = 0, py = 0;
  EXPECT_EQ(DistPtSeg(52, 40, 50, 10, 50, 90, px, py), 2);  // vertical segment
  EXPECT_FLOAT_EQ(px, 50);
  EXPECT_FLOAT_EQ(py, 40);
  EXPECT_EQ(DistPtSeg(150, 152, 100, 100, 200, 200, px, py), 1);
  // On the line y = x the foot has both coordinates equal to the mean of the point's own: (150 +
  // 152) / 2 = 151.
  EXPECT_FLOAT_EQ(px, 151);
  EXPECT_FLOAT_EQ(py, 151);
}

TEST(IsPtDistDroite, RectangleAutourDuSegment) {
  const fPOINT a{10, 10}, b{110, 10};
  EXPECT_TRUE(IsPtDistDroite(a, b, fPOINT{50, 14}, 5));
  EXPECT_TRUE(IsPtDistDroite(a, b, fPOINT{50, 6}, 5));
  EXPECT_FALSE(IsPtDistDroite(a, b, fPOINT{50, 16}, 5));
  // The tolerance widens the segment sideways only. This point is just 2 pixels past the end, less
  // than the tolerance of 5, and is still refused; the next one is the same case before the start.
  EXPECT_FALSE(IsPtDistDroite(a, b, fPOINT{112, 10}, 5));
  EXPECT_FALSE(IsPtDistDroite(a, b, fPOINT{8, 10}, 5));
  // Oblique, and through the origin.
  EXPECT_TRUE(IsPtDistDroite(fPOINT{100, 100}, fPOINT{200, 200}, fPOINT{150, 153}, 5));
  // The sideways distance is 10 / sqrt(2), about 7.1, beyond the tolerance of 5; the accepted
  // point above is 3 / sqrt(2), about 2.1, away.
  EXPECT_FALSE(IsPtDistDroite(fPOINT{100, 100}, fPOINT{200, 200}, fPOINT{150, 160}, 5));
}

// A click hits the link up to 4 pixels away on either side and misses at 5. The coordinates handed
// back are those of the foot on the line, not of the click, so a point inserted there leaves the
// drawn shape as it was.
TEST(TLiaison, ToleranceDuClic) {
  LienNu l(10, 20, 110, 20);
  int px = -1, py = -1;
  TNoeud* suivant = nullptr;
  EXPECT_TRUE(l.lien.PtInLiaison(50, 24, px, py, suivant));
  EXPECT_EQ(px, 50);
  EXPECT_EQ(py, 20);
  // `suivant` is the node before which a new point would go. With no intermediate point it is the
  // end marker, which can be passed straight to `Insere`.
  EXPECT_EQ(suivant, l.lien.FinPtInter());
  EXPECT_TRUE(l.lien.PtInLiaison(50, 16, px, py, suivant));
  EXPECT_FALSE(l.lien.PtInLiaison(50, 25, px, py, suivant));
  EXPECT_FALSE(l.lien.PtInLiaison(50, 15, px, py, suivant));
  EXPECT_FALSE(l.lien.PtInLiaison(114, 20, px, py, suivant));  // on the line, past the end
}

TEST(TLiaison, SegmentSurUneDroitePassantParLOrigine) {
  // `l` is declared before the list because the listed link uses its two connection points, which
  // must outlive it.
  LienNu l(100, 100, 200, 200);
  TListeLiaison liste;
  liste.Append(new TLiaison(nullptr, nullptr, &l.debut, nullptr, &l.fin));
  int px = 0, py = 0;
  TNoeud* suivant = nullptr;
  TLiaison* touche = liste.PtInLiaison(150, 152, px, py, suivant);
  ASSERT_NE(touche, nullptr);
  EXPECT_EQ(px, 151);
  EXPECT_EQ(py, 151);
  EXPECT_EQ(liste.PtInLiaison(150, 160), nullptr);
}

TEST(TLiaison, PointsIntermediairesEtMarqueurDeFin) {
  LienNu l(10, 10, 210, 10);
  // Polyline (10,10) -> (60,60) -> (160,60) -> (210,10).
  l.lien.Insere(60, 60, l.lien.FinPtInter());
  l.lien.Insere(160, 60, l.lien.FinPtInter());
  // This is a reference to the link's own list, so the counts and indexes read further down follow
  // the later insertions.
  TListe& pts = l.lien.GetLPtInter();
  ASSERT_EQ(pts.nbNoeud(), 2);
  TPoint* p1 = static_cast<TPoint*>(pts.GetPt(0));
  TPoint* p2 = static_cast<TPoint*>(pts.GetPt(1));
  EXPECT_EQ(p1->x, 60);
  EXPECT_EQ(p2->x, 160);

  int px = 0, py = 0;
  TNoeud* suivant = nullptr;
  // The click is about 1.4 pixels from the line y = x. The node returned is the one that ends the
  // segment hit, here `p1`, so inserting before it splits that very segment.
  ASSERT_TRUE(l.lien.PtInLiaison(35, 37, px, py, suivant));  // first segment
  EXPECT_EQ(suivant, p1);
  ASSERT_TRUE(l.lien.PtInLiaison(110, 62, px, py, suivant));  // middle segment
  EXPECT_EQ(suivant, p2);
  EXPECT_EQ(px, 110);
  EXPECT_EQ(py, 60);
  // This segment follows x + y = 220 and the click sums to 222, so the foot is (184, 36). These
  // are the coordinates inserted next.
  ASSERT_TRUE(l.lien.PtInLiaison(185, 37, px, py, suivant));  // last segment
  EXPECT_EQ(suivant, l.lien.FinPtInter());

  // Inserting before the end marker appends; before a point, inserts ahead of it.
  l.lien.Insere(px, py, suivant);
  EXPECT_EQ(pts.nbNoeud(), 3);
  EXPECT_EQ(static_cast<TPoint*>(pts.Dernier())->x, px);
  l.lien.Insere(30, 30, p1);
  EXPECT_EQ(pts.GetIndex(p1), 1);
  EXPECT_EQ(static_cast<TPoint*>(pts.Premier())->x, 30);
}

TEST(TLiaison, BoiteDeSelectionDUnPoint) {
  LienNu l(10, 10, 210, 10);
  l.lien.Insere(60, 60, l.lien.FinPtInter());
  TPoint* p = static_cast<TPoint*>(l.lien.GetLPtInter().Premier());
  // The box reaches 5 pixels from the point on each axis, edges included: 55 to 65 hits around 60,
  // while 54 and 66 miss.
  EXPECT_EQ(l.lien.PtInPtInter(65, 65), p);
  EXPECT_EQ(l.lien.PtInPtInter(55, 55), p);
  EXPECT_EQ(l.lien.PtInPtInter(66, 60), nullptr);
  EXPECT_EQ(l.lien.PtInPtInter(60, 54), nullptr);

  // Points of another link are neither moved nor removed.
  LienNu autre(0, 0, 50, 50);
  autre.lien.Insere(20, 30, autre.lien.FinPtInter());
  TPoint* etranger = static_cast<TPoint*>(autre.lien.GetLPtInter().Premier());
  l.lien.SetPtXY(etranger, 1, 1);
  EXPECT_EQ(etranger->x, 20);
  l.lien.Supprime(etranger);
  EXPECT_EQ(autre.lien.GetLPtInter().nbNoeud(), 1);
  l.lien.SetPtXY(p, 70, 80);
  EXPECT_EQ(p->x, 70);
  EXPECT_EQ(p->y, 80);
}

TEST(TLiaison, PointDuLibelle) {
  LienNu l(11, 21, 100, 50);
  // The label sits in the middle of the last segment: (11 + 100) / 2 gives 55 and (21 + 50) / 2
  // gives 35 in whole numbers.
  EXPECT_EQ(l.lien.GetPtLabel(), (POINT{55, 35}));
  // With a point, the last segment starts from it.
  l.lien.Insere(-31, -11, l.lien.FinPtInter());
  // The middle is now taken from (-31, -11) to (100, 50): 69 / 2 gives 34 and 39 / 2 gives 19.
  EXPECT_EQ(l.lien.GetPtLabel(), (POINT{34, 19}));
  // Sums divided with truncation toward zero.
  LienNu m(0, 0, -5, -7);
  // The negative sums tell the roundings apart: -5 / 2 gives -2 and -7 / 2 gives -3, where
  // rounding down would give -3 and -4.
  EXPECT_EQ(m.lien.GetPtLabel(), (POINT{-2, -3}));
}

TEST(TLiaison, EnregistrementDesPoints) {
  LienNu l(0, 0, 100, 100);
  l.lien.Insere(10, 20, l.lien.FinPtInter());
  l.lien.Insere(-30, 40, l.lien.FinPtInter());
  l.lien.Insere(50, -60, l.lien.FinPtInter());
  TFicEcriture ecr;
  l.lien.SauveLPtInter(ecr);
  // A point takes 14 bytes: ten zero bytes, then x and y as 16-bit values, low byte first. A
  // change to this layout would make the reading below disagree with files already written.
  ASSERT_EQ(ecr.data.size(), 3u * 14u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ecr.data[i], 0);
  EXPECT_EQ(ecr.data[10], 10);
  EXPECT_EQ(ecr.data[12], 20);
  // -30 is 0xFFE2 in 16 bits, so the low byte 0xE2 comes first and the sign shows in the 0xFF that
  // follows.
  EXPECT_EQ(ecr.data[14 + 10], (uint8_t)(-30 & 0xFF));
  EXPECT_EQ(ecr.data[14 + 11], 0xFF);

  LienNu relu(0, 0, 100, 100);
  relu.lien.Insere(1, 1, relu.lien.FinPtInter());  // replaced by the reading
  TFicLecture lec(ecr.data);
  relu.lien.LitLPtInter(lec, 3);
  std::vector<POINT> pts = relu.lien.GetPolyligne();
  // Five is the two ends plus the three points read. The point inserted beforehand would make six
  // if reading added to the list instead of replacing it.
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts[1], (POINT{10, 20}));
  EXPECT_EQ(pts[2], (POINT{-30, 40}));
  EXPECT_EQ(pts[3], (POINT{50, -60}));
  EXPECT_TRUE(lec.Fin());

  // A file cut inside the second record gives only the first point.
  std::vector<uint8_t> court(ecr.data.begin(), ecr.data.begin() + 20);
  // Twenty bytes hold one full record of 14 and 6 bytes of the next. The count of 3 asked for is
  // therefore an upper limit, and the three points already in the link are dropped as well.
  TFicLecture lecCourt(court);
  relu.lien.LitLPtInter(lecCourt, 3);
  EXPECT_EQ(relu.lien.GetLPtInter().nbNoeud(), 1);
}

TEST(TLiaison, TraitNoirDUnPixel) {
  LienNu l(10, 20, 60, 20);
  l.lien.Insere(60, 20, l.lien.FinPtInter());
  // The end is moved after the link was built, and the drawing must follow, since the link looks
  // at the connection point when it paints.
  l.fin = Cx(60, 70, SENS_ENTREE);  // then down to (60, 70)
  TBitmap b(120, 100);
  {
    TQtDC dc(b);
    l.lien.PaintLiaison(dc, 0);
  }
  for (int x = 10; x < 60; ++x) EXPECT_EQ(b.GetPixel(x, 20), NOIR_RGB) << x;
  for (int y = 20; y < 70; ++y) EXPECT_EQ(b.GetPixel(60, y), NOIR_RGB) << y;
  EXPECT_EQ(b.GetPixel(60, 70), BLANC_RGB);  // the end point is not drawn
  // Each segment leaves out its own last pixel, so the corner (60, 20) is inked only as the start
  // of the second one: 50 pixels across plus 50 down.
  EXPECT_EQ(PixelsNonBlancs(b, RECT{0, 0, 120, 100}), 50 + 50);
}

TEST(TLiaison, DessinSelectionnePointilleEtPoignees) {
  LienNu l(10, 50, 40, 90);
  l.lien.Insere(40, 50, l.lien.FinPtInter());  // (10,50) -> (40,50) -> (40,90)
  TBitmap b(100, 120);
  {
    TQtDC dc(b);
    l.lien.PaintSelect(dc, 0);
  }
  // Dotted: along the horizontal run, away from the handle, both ink and gaps.
  int noirs = 0, blancs = 0;
  // The count stops at x = 35 because the handle starts at 38, and its solid ink would be mistaken
  // for dots.
  for (int x = 10; x < 36; ++x) (b.GetPixel(x, 50) == NOIR_RGB ? noirs : blancs)++;
  EXPECT_GT(noirs, 5);
  EXPECT_GT(blancs, 5);
  // The handle: a filled black square from (38, 48) to (41, 51).
  for (int y = 48; y <= 51; ++y)
    for (int x = 38; x <= 41; ++x) EXPECT_EQ(b.GetPixel(x, y), NOIR_RGB) << x << "," << y;
  // The handle is 4 pixels wide and not centred: from 2 before the point to 1 after it, so 38 to
  // 41 around x = 40.
  EXPECT_EQ(b.GetPixel(37, 48), BLANC_RGB);
  EXPECT_EQ(b.GetPixel(42, 48), BLANC_RGB);
  EXPECT_EQ(b.GetPixel(39, 47), BLANC_RGB);
  // Nothing off the polyline but the handle.
  EXPECT_EQ(PixelsNonBlancs(b, RECT{0, 0, 100, 47}), 0);
  EXPECT_EQ(PixelsNonBlancs(b, RECT{43, 0, 100, 120}), 0);
}

TEST(TLiaison, ParametresEnAffichageProfesseur) {
  // The label: the transfer time above the label point and, for a lot other than 1,
  // "l : <lot>" below it, both centred, in the normal font.
  auto dessine = [](int lot) {
    LienNu l(20, 100, 220, 100);
    l.lien.SetTempsTransfert(7);
    l.lien.SetLotTransfert(lot);
    // The bitmap lives on the heap, so returning the pointer does not move it while `dc` still
    // refers to it. `dc`, declared last, is destroyed before the caller reads the pixels.
    auto b = std::make_unique<TBitmap>(260, 160);
    TQtDC dc(*b);
    l.lien.PaintTempsLotTransfert(dc);
    return b;
  };
  auto reference = [](const std::vector<std::pair<std::string, bool>>& textes) {
    auto b = std::make_unique<TBitmap>(260, 160);
    TQtDC dc(*b);
    Font.Select(dc, NORMAL);
    dc.SetTextColor(RGB(0, 0, 0));
    for (auto& [t, dessous] : textes) {
      dc.SetTextAlign(TA_CENTER | (dessous ? TA_TOP : TA_BOTTOM));
      // The label point is ((20 + 220) / 2, 100) = (120, 100). The time stands on row 100 and the
      // lot hangs from row 101, so the two texts do not overlap.
      dc.TextOut(120, dessous ? 101 : 100, t);
    }
    return b;
  };
  auto identiques = [](const TBitmap& a, const TBitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  };
  auto lot1 = dessine(1);
  auto lot3 = dessine(3);
  EXPECT_GT(PixelsNonBlancs(*lot1, RECT{100, 80, 140, 100}), 0);
  EXPECT_EQ(PixelsNonBlancs(*lot1, RECT{0, 101, 260, 160}), 0);
  EXPECT_TRUE(identiques(*lot1, *reference({{"7", false}})));
  EXPECT_TRUE(identiques(*lot3, *reference({{"7", false}, {"l : 3", true}})));
  // A wrong lot must give a different image; this shows that the comparison really sees the lower
  // text.
  EXPECT_FALSE(identiques(*lot3, *reference({{"7", false}, {"l : 4", true}})));
}

// ---- With stations ---------------------------------------------------------------------

namespace {

ImageStruct Station(int modele, int type, const char* nom) {
  ImageStruct s;
  s.modele = (int16_t)modele;
  s.type = (int16_t)type;
  CopieNom(s.nom, nom);
  return s;
}

// A window whose paint fills with black whatever it is asked to repaint.
class Toile : public TWindow {
 public:
  Toile() : TWindow(nullptr, "toile") {
    Attr.W = 360;
    Attr.H = 260;
  }
  // The requested rectangle is ignored and the fill goes far past the surface. What turns black is
  // then decided by the clipping to the invalidated area, which is what the tests measure.
  void Paint(TDC& dc, bool, const RECT&) override {
    TBrush noir(RGB(0, 0, 0));
    dc.FillRect(RECT{-1000, -1000, 3000, 3000}, &noir);
  }
  // The surface back to white, nothing pending.
  void Blanchit() {
    // Pending repaints are run first; otherwise they would blacken the surface again at the next
    // update and be taken for the effect of the call under test.
    UpdateWindow();
    TBitmap& b = Surface();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, BLANC_RGB);
  }
  bool Noir(int x, int y) { return Surface().GetPixel(x, y) == NOIR_RGB; }
};

}  // namespace

TEST(TListeLiaison, SuppressionAvecUneStationEtConnexionsAbsentes) {
  TEntree e(nullptr, Station(0, 1, "E"));
  TPoste p1(nullptr, Station(2, 2, "P1"));
  TPoste p2(nullptr, Station(2, 2, "P2"));
  TSortie s(nullptr, Station(3, 3, "S"));
  TListeLiaison liste;
  auto* eP1 = new TLiaison(nullptr, &e, e.GetPConnexion(3), &p1, p1.GetPConnexion(0));
  auto* p1S = new TLiaison(nullptr, &p1, p1.GetPConnexion(3), &s, s.GetPConnexion(0));
  auto* eP2 = new TLiaison(nullptr, &e, e.GetPConnexion(3), &p2, p2.GetPConnexion(0));
  liste.Append(eP1);
  liste.Append(p1S);
  liste.Append(eP2);
  // The cast selects the overload that works on a station. `p1` ends the first link and starts the
  // second, so both go and only the link from `e` to `p2` stays.
  liste.Supprime(static_cast<TImage*>(&p1));  // both ends count
  ASSERT_EQ(liste.nbNoeud(), 1);
  EXPECT_EQ(liste.Premier(), eP2);

  auto* p2S = new TLiaison(nullptr, &p2, p2.GetPConnexion(3), &s, s.GetPConnexion(0));
  liste.Append(p2S);
  // Only the connection changes here; the link `eP2` stays in the list until `MiseAjour` finds
  // that its end is absent. `p2S` leaves from connection 3 of the same station and survives.
  p2.GetPConnexion(0)->sens = SENS_ABSENT;  // its template lost that input
  liste.MiseAjour();
  ASSERT_EQ(liste.nbNoeud(), 1);
  EXPECT_EQ(liste.Premier(), p2S);
  liste.Supprime(p2S);
  EXPECT_TRUE(liste.IsVide());
}

TEST(TLiaison, FicheEtNomsDesStations) {
  TEntree e(nullptr, Station(0, 1, "Débit"));
  TPoste m(nullptr, Station(1, 2, "Montage"));
  e.SetRang(4);
  m.SetRang(7);
  TLiaison l(nullptr, &e, e.GetPConnexion(3), &m, m.GetPConnexion(1));
  l.SetTempsTransfert(12);
  l.SetLotTransfert(3);
  l.Insere(100, 100, l.FinPtInter());
  l.Insere(120, 100, l.FinPtInter());
  // The record holds no pointers: each end becomes the station's rank and the index of the
  // connection within it, the same 3 and 1 that were given to `GetPConnexion` above.
  const FicheLiaisonStruct f = l.GetFicheLiaison();
  EXPECT_EQ(f.rangDebut, 4);
  EXPECT_EQ(f.numCDebut, 3);
  EXPECT_EQ(f.rangFin, 7);
  EXPECT_EQ(f.numCFin, 1);
  EXPECT_EQ(f.nbPoints, 2);
  EXPECT_EQ(f.tpsTransfert, 12);
  EXPECT_EQ(f.lotTransfert, 3);
  // `GetNomImage` is given no buffer size, so both arrays must be long enough for the names and
  // their final zero.
  char d[30], a[30];
  l.GetNomImage(d, a);
  EXPECT_STREQ(d, "Débit");
  EXPECT_STREQ(a, "Montage");
}

TEST(TLiaison, RectanglesInvalides) {
  Toile w;
  ASSERT_TRUE(w.Create());
  ASSERT_GE(w.GetClientRect().right, 260);
  ASSERT_GE(w.GetClientRect().bottom, 180);
  TEntree e(&w, Station(0, 1, "E"));
  TPoste p(&w, Station(2, 2, "P"));
  p.SetImageXY(200, 100);  // input at (205, 130); the entry's output is at (45, 30)
  TLiaison l(&w, &e, e.GetPConnexion(3), &p, p.GetPConnexion(0));
  l.Insere(100, 30, l.FinPtInter());
  // Label: middle of (100, 30)-(205, 130).
  ASSERT_EQ(l.GetPtLabel(), (POINT{152, 80}));

  w.Blanchit();
  // The ends are given from bottom right to top left to check that they are put in order. The area
  // runs from 10 - 3 = 7 to 30 + 3 = 33 across, the right edge excluded, and likewise from 17 to
  // 43 down.
  l.InvalidateSegment(30, 40, 10, 20);
  w.UpdateWindow();
  EXPECT_TRUE(w.Noir(7, 17));
  EXPECT_TRUE(w.Noir(32, 42));
  EXPECT_FALSE(w.Noir(6, 17));
  EXPECT_FALSE(w.Noir(7, 16));
  EXPECT_FALSE(w.Noir(33, 42));
  EXPECT_FALSE(w.Noir(32, 43));

  // Start station: its segment only (the link has a point, so the label is elsewhere).
  w.Blanchit();
  l.InvalidateLiaison(static_cast<TImage*>(&e));
  w.UpdateWindow();
  EXPECT_TRUE(w.Noir(70, 30));
  EXPECT_TRUE(w.Noir(42, 27));
  // The first segment ends at x = 100, so its area stops before 103 and this pixel stays white.
  EXPECT_FALSE(w.Noir(104, 30));
  EXPECT_FALSE(w.Noir(152, 80));

  // End station: the last segment and the label.
  w.Blanchit();
  l.InvalidateLiaison(static_cast<TImage*>(&p));
  w.UpdateWindow();
  EXPECT_TRUE(w.Noir(152, 80));
  EXPECT_TRUE(w.Noir(207, 132));
  EXPECT_FALSE(w.Noir(70, 30));

  // A point of another link: only the label.
  TLiaison autre(&w, &e, e.GetPConnexion(3), &p, p.GetPConnexion(0));
  autre.Insere(10, 150, autre.FinPtInter());
  TPoint* etranger = static_cast<TPoint*>(autre.GetLPtInter().Premier());
  w.Blanchit();
  // (120, 50) lies in the area of the last segment, so its staying white shows that an unknown
  // point does not cause the segments to be repainted.
  l.InvalidateLiaison(etranger);
  w.UpdateWindow();
  EXPECT_TRUE(w.Noir(152, 80));
  EXPECT_TRUE(w.Noir(152, 81));  // the label rectangles reach one pixel below the point
  EXPECT_FALSE(w.Noir(120, 50));
  EXPECT_FALSE(w.Noir(10, 150));

  // Its own point: both segments round it.
  w.Blanchit();
  l.InvalidateLiaison(static_cast<TPoint*>(l.GetLPtInter().Premier()));
  w.UpdateWindow();
  EXPECT_TRUE(w.Noir(70, 30));
  EXPECT_TRUE(w.Noir(120, 50));
  EXPECT_TRUE(w.Noir(207, 132));
}
