// Workshop images: templates, connection points, hit tests and the composed picture.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/poste.h"
#include "foundation/outil.h"
#include "platform/gdi.h"
#include "platform/qt_dc.h"
#include "support/fiches.h"

namespace {

// Checks what a station looks like and where it can be hit, with no window: stations are built
// from records with a null parent and painted on bitmaps whose pixels are then read back. Station
// picks the class from the record's type, and Compose forces a first painting, since the
// recoloured picture does not exist before it. Geometry tests need only SetImageXY, but counter
// hits also depend on an earlier PaintImage, which measures the texts. Connection slots 0 to 2 are
// inputs and slot 3 is the output.
std::unique_ptr<TImage> Station(const ImageStruct& s) {
  switch (s.type) {
    case 1: return std::make_unique<TEntree>(nullptr, s);
    case 2: return std::make_unique<TPoste>(nullptr, s);
    default: return std::make_unique<TSortie>(nullptr, s);
  }
}

// One expected template. Points are relative to the picture's top-left corner; just the first
// nbEntrees inputs are compared, and ptSortie counts only when sortie is true.
struct CasModele {
  int modele, type;
  const char* bitmap;
  int largeur, hauteur;
  int nbEntrees;
  POINT entrees[3];
  bool sortie;
  POINT ptSortie;
};

// The picture is composed when the station is first painted.
TBitmap* Compose(TImage& im) {
  // A throwaway surface: the painting matters for its effect on the station. The bitmap returned
  // is the station's own, so the station must outlive its use.
  TBitmap ecran(200, 200);
  TQtDC dc(ecran);
  im.PaintImage(dc, 0, 0);
  return im.GetBitmap();
}

// Models 1 and 2 share type 2, so the template follows the model number and not the type. Placed
// at (100, 200), OPERAT has its input at (105, 230) and its output at (165, 230).
const CasModele kModeles[] = {
    {0, 1, "ENTREE", 50, 50, 0, {}, true, {45, 30}},
    {1, 2, "MONTAGE", 70, 90, 2, {{5, 30}, {5, 70}}, true, {65, 50}},
    {2, 2, "OPERAT", 70, 50, 1, {{5, 30}}, true, {65, 30}},
    {3, 3, "SORTIE", 50, 50, 1, {{5, 30}}, false, {}},
};

TEST(Image, LesModelesDonnentTailleEtPointsDeConnexion) {
  for (const CasModele& c : kModeles) {
    SCOPED_TRACE(c.bitmap);
    auto im = Station(Fiche(c.type, c.modele, "S", ROUGE, 1, 1, 1, 10));
    // Without its template a station shrinks to one pixel with no points, so the checks below
    // would mean nothing.
    ASSERT_TRUE(im->modeleCharge);
    EXPECT_EQ(im->GetLargeur(), c.largeur);
    EXPECT_EQ(im->GetHauteur(), c.hauteur);
    im->SetImageXY(100, 200);
    EXPECT_EQ(im->GetImageRect(), (RECT{100, 200, 100 + c.largeur, 200 + c.hauteur}));
    for (int i = 0; i < 3; ++i) {
      const ConnexionStruct* p = im->GetPConnexion(i);
      if (i < c.nbEntrees) {
        EXPECT_EQ(p->sens, SENS_ENTREE) << i;
        EXPECT_EQ(p->x, 100 + c.entrees[i].x) << i;
        EXPECT_EQ(p->y, 200 + c.entrees[i].y) << i;
      } else {
        EXPECT_EQ(p->sens, SENS_ABSENT) << i;
      }
    }
    const ConnexionStruct* s = im->GetPConnexion(3);
    if (c.sortie) {
      EXPECT_EQ(s->sens, SENS_SORTIE);
      EXPECT_EQ(s->x, 100 + c.ptSortie.x);
      EXPECT_EQ(s->y, 200 + c.ptSortie.y);
    } else {
      EXPECT_EQ(s->sens, SENS_ABSENT);
    }
  }
}

TEST(Image, LeDeplacementNeBougeQueLesPointsPresents) {
  TEntree e(nullptr, FicheEntree("E", 10));
  // Copied before any move, to compare the coordinates of the absent points afterwards.
  const ConnexionStruct absent = *e.GetPConnexion(0);
  e.SetImageXY(100, 200);
  // The second move starts from a placed station: the output must land at 130 + 45 = 175 and 180 +
  // 30 = 210, with nothing left over from the first position.
  e.SetImageXY(POINT{130, 180});
  EXPECT_EQ(e.GetImageXY(), (POINT{130, 180}));
  EXPECT_EQ(e.GetPConnexion(3)->x, 130 + 45);
  EXPECT_EQ(e.GetPConnexion(3)->y, 180 + 30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e.GetPConnexion(i)->sens, SENS_ABSENT);
    EXPECT_EQ(e.GetPConnexion(i)->x, absent.x);
    EXPECT_EQ(e.GetPConnexion(i)->y, absent.y);
  }
}

TEST(Image, LaDesignationEstDecaleeDUneLigneVersLeBas) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 1));
  p.SetImageXY(100, 200);  // 70 x 50
  // The accepted area is 100 to 169 across and 201 to 250 down: the left edge counts and the right
  // does not, while the top row is out and the row just under the picture is in.
  struct {
    int x, y, dedans;
  } cas[] = {{100, 200, 0}, {100, 201, 1}, {169, 250, 1}, {170, 250, 0}, {100, 251, 0}, {99, 225, 0}, {135, 225, 1}};
  for (auto& c : cas) EXPECT_EQ(p.PtInImage(c.x, c.y) != 0, c.dedans != 0) << c.x << "," << c.y;
}

TEST(Image, LeCarreDeConnexionVaDeCinqAvantACinqApresLePoint) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 1));
  p.SetImageXY(100, 200);  // output at (165, 230), input at (105, 230)
  ConnexionStruct* sortie = p.GetPConnexion(3);
  // Both ends of the square belong to it: around (165, 230) it covers 160 to 170 and 225 to 235,
  // so 171 and 236 miss.
  EXPECT_EQ(p.PtInConnexion(160, 230), sortie);
  EXPECT_EQ(p.PtInConnexion(165, 225), sortie);
  EXPECT_EQ(p.PtInConnexion(170, 235), sortie);
  EXPECT_EQ(p.PtInConnexion(171, 230), nullptr);
  EXPECT_EQ(p.PtInConnexion(165, 236), nullptr);
  EXPECT_EQ(p.PtInConnexion(105, 230), p.GetPConnexion(0));
  // Inside the body but far from both points: hitting the station is not enough.
  EXPECT_EQ(p.PtInConnexion(135, 215), nullptr);
  // Absent points are never matched, wherever they are.
  TPoste q(nullptr, FicheOperation("Q", 1, 1, 1));
  EXPECT_EQ(q.GetPConnexion(1)->sens, SENS_ABSENT);
  // Aims exactly at the absent point's own coordinates, where a test on distance alone would
  // match.
  EXPECT_EQ(q.PtInConnexion(q.GetPConnexion(1)->x, q.GetPConnexion(1)->y), nullptr);
}

TEST(Image, LesNumerosDeConnexionAppartiennentALeurImage) {
  TPoste a(nullptr, FicheMontage("A", 1, 1, 1));
  TPoste b(nullptr, FicheMontage("B", 1, 1, 1));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.GetNumConnexion(a.GetPConnexion(i)), i);
  // Both stations have the same layout, so the slot is found by the identity of the point and not
  // by its contents; a stranger's point gives -1.
  EXPECT_EQ(a.GetNumConnexion(b.GetPConnexion(1)), -1);
  EXPECT_EQ(a.GetPConnexion(4), nullptr);
  EXPECT_EQ(a.GetPConnexion(-1), nullptr);
}

TEST(Image, LesCompteursNeSeDesignentQueLaOuIlsOntEteDessines) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 1));
  p.SetImageXY(100, 200);
  p.SetN(p.GetPConnexion(0), 12);
  p.SetN(p.GetPConnexion(3), 4);
  // Never drawn: empty rectangles.
  EXPECT_EQ(p.PtInN(110, 230), nullptr);
  EXPECT_EQ(p.PtInN(160, 230), nullptr);

  TBitmap surface(400, 400);
  TQtDC dc(surface);
  // Painting stores the width and height of the counter texts in the points; PtInN relies on them.
  p.PaintImage(dc, 1, 0);
  const ConnexionStruct* e = p.GetPConnexion(0);
  const ConnexionStruct* s = p.GetPConnexion(3);
  // The sizes are compared with texts measured in the same font, including the space on either
  // side of the number.
  Font.Select(dc, NORMAL);
  EXPECT_EQ(e->largeurN, dc.GetTextExtent(" 12 ").cx);
  EXPECT_EQ(e->hauteurN, dc.GetTextExtent(" 12 ").cy);
  EXPECT_EQ(s->largeurN, dc.GetTextExtent(" 4 ").cx);
  // The probes below step by half the height, which must therefore not round down to nothing.
  ASSERT_GT(e->hauteurN, 2);
  // Input counter to the right of the point, output counter to its left.
  EXPECT_EQ(p.PtInN(105 + 3, 230), e);
  // The last pixel inside: the input box starts at 108, and its right and bottom edges are
  // exclusive, so one more pixel to the right misses.
  EXPECT_EQ(p.PtInN(105 + 3 + e->largeurN - 1, 230 + e->hauteurN / 2 - 1), e);
  EXPECT_EQ(p.PtInN(105 + 3 + e->largeurN, 230), nullptr);
  EXPECT_EQ(p.PtInN(105 + 2, 230), nullptr);
  EXPECT_EQ(p.PtInN(165 - 3 - 1, 230), s);
  // The output box ends at 165 - 3 = 162, exclusive: 161 hits and 162 misses.
  EXPECT_EQ(p.PtInN(165 - 3, 230), nullptr);
  EXPECT_EQ(p.PtInN(165 - 3 - s->largeurN, 230 - s->hauteurN / 2), s);

  // An exit's counters are never hit.
  TSortie x(nullptr, FicheSortie("X", 10));
  x.PaintImage(dc, 1, 0);
  // Four pixels right of the point is where a painted input counter would be hit on another
  // station.
  EXPECT_EQ(x.PtInN(x.GetPConnexion(0)->x + 4, x.GetPConnexion(0)->y), nullptr);
}

TEST(Image, LesTextesDesCompteursSontACoteDeLeursPoints) {
  // A white station has no black pixel of its own: every black pixel is counter ink.
  TPoste p(nullptr, FicheOperation("", 1, 1, 1, BLANC));
  p.SetImageXY(100, 100);
  p.SetN(p.GetPConnexion(0), 8);
  p.SetN(p.GetPConnexion(3), 5);
  TBitmap surface(300, 300);
  TQtDC dc(surface);
  // Set before painting: a transparent background leaves just the strokes of the digits, and black
  // makes them countable.
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  // The qualified call runs TImage's own painting even if TPoste overrides it, so nothing a
  // derived class adds can bring in other black pixels.
  p.TImage::PaintImage(dc, 0, 0);
  const ConnexionStruct* e = p.GetPConnexion(0);
  const ConnexionStruct* s = p.GetPConnexion(3);
  // Text boxes: the input's starts 3 right of its point, the output's ends 3 left of its
  // point; both have their bottom at the point's y + half their height.
  const RECT boiteE{e->x + 3, e->y + e->hauteurN / 2 - e->hauteurN, e->x + 3 + e->largeurN, e->y + e->hauteurN / 2};
  const RECT boiteS{s->x - 3 - s->largeurN, s->y + s->hauteurN / 2 - s->hauteurN, s->x - 3, s->y + s->hauteurN / 2};
  int encreE = 0, encreS = 0, ailleurs = 0;
  for (int yy = 0; yy < 300; ++yy)
    for (int xx = 0; xx < 300; ++xx) {
      // The mask keeps the three colour bytes, so a high byte in the pixel value cannot spoil the
      // comparison.
      if ((surface.GetPixel(xx, yy) & 0xFFFFFF) != 0) continue;
      if (boiteE.Contains(xx, yy)) ++encreE;
      else if (boiteS.Contains(xx, yy)) ++encreS;
      else ++ailleurs;
    }
  EXPECT_GT(encreE, 0);
  EXPECT_GT(encreS, 0);
  // Ink outside both boxes would mean that a text is painted where PtInN does not look for it.
  EXPECT_EQ(ailleurs, 0);
}

// Template white becomes light grey and black the station colour.
TEST(Image, LImageComposeeRecolorieLeModele) {
  for (const CasModele& c : kModeles) {
    SCOPED_TRACE(c.bitmap);
    std::unique_ptr<TBitmap> brut = LoadBitmap(c.bitmap);
    ASSERT_TRUE(brut);
    // The name is empty, so that no letter covers a recoloured pixel.
    auto im = Station(Fiche(c.type, c.modele, "", VERT_FONCE));
    // Until then it is the template's own, which nobody has drawn on.
    ASSERT_EQ(im->GetBitmap()->GetPixel(0, 0), brut->GetPixel(0, 0));
    TBitmap* compose = Compose(*im);
    ASSERT_EQ(compose->Width(), brut->Width());
    ASSERT_EQ(compose->Height(), brut->Height());
    int blancs = 0, noirs = 0, faux = 0;
    for (int yy = 0; yy < brut->Height(); ++yy)
      for (int xx = 0; xx < brut->Width(); ++xx) {
        COLORREF b = brut->GetPixel(xx, yy) & 0xFFFFFF, v = compose->GetPixel(xx, yy) & 0xFFFFFF;
        if (b == RGB(255, 255, 255)) {
          ++blancs;
          faux += v != TabCouleur[GRIS_CLAIR];
        } else if (b == RGB(0, 0, 0)) {
          ++noirs;
          // Mismatches are summed and checked once after the loops, which avoids one failure
          // message per pixel.
          faux += v != TabCouleur[VERT_FONCE];
        }
      }
    EXPECT_GT(blancs, 0);
    EXPECT_GT(noirs, 0);
    // Shows that the two branches covered the whole picture; a third colour would otherwise go
    // unchecked.
    EXPECT_EQ(blancs + noirs, brut->Width() * brut->Height()) << "the pictures are black on white";
    EXPECT_EQ(faux, 0);
  }
}

// The name is written in the complement of the station colour, centred on the bottom edge.
TEST(Image, LeNomEstCentreEnBasDansLaCouleurComplementaire) {
  // Each channel is subtracted from 255: 255 - 0, 255 - 128 and 255 - 0.
  const COLORREF complement = RGB(255, 127, 255);  // of dark green (0, 128, 0)
  TPoste p(nullptr, FicheOperation("Tour", 1, 1, 1, VERT_FONCE));
  TBitmap* b = Compose(p);
  // Bounds of the name's ink. They start inverted, so the first matching pixel sets all four, and
  // maxX still at -1 means that none was found.
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (int yy = 0; yy < b->Height(); ++yy)
    for (int xx = 0; xx < b->Width(); ++xx)
      if ((b->GetPixel(xx, yy) & 0xFFFFFF) == complement) {
        minX = std::min(minX, xx);
        maxX = std::max(maxX, xx);
        minY = std::min(minY, yy);
        maxY = std::max(maxY, yy);
      }
  ASSERT_GE(maxX, 0) << "no name drawn";
  // At least the last row stays free of ink.
  EXPECT_LE(maxY, b->Height() - 2);
  EXPECT_GT(minY, b->Height() / 2);
  // The tolerance allows for letters whose strokes do not fill their boxes evenly on both sides.
  EXPECT_NEAR((minX + maxX) / 2.0, b->Width() / 2.0, 3.0);

  // A white station gets a black name: the only black pixels are the name's.
  TPoste blanc(nullptr, FicheOperation("Tour", 1, 1, 1, BLANC));
  TPoste blancSansNom(nullptr, FicheOperation("", 1, 1, 1, BLANC));
  auto noirs = [](TBitmap* bm) {
    int n = 0;
    for (int yy = 0; yy < bm->Height(); ++yy)
      for (int xx = 0; xx < bm->Width(); ++xx) n += (bm->GetPixel(xx, yy) & 0xFFFFFF) == 0;
    return n;
  };
  EXPECT_GT(noirs(Compose(blanc)), 0);
  // The control: the same station without a name has no black, so the pixels counted just before
  // are the letters.
  EXPECT_EQ(noirs(Compose(blancSansNom)), 0);
}

TEST(Image, PaintCopieLImageASaPlace) {
  TSortie s(nullptr, FicheSortie("", 10, BLEU));
  s.SetImageXY(40, 60);
  // The background is given explicitly, since the pixels around the picture are compared with it.
  TBitmap surface(200, 200, RGB(255, 255, 255));
  TQtDC dc(surface);
  s.PaintImage(dc, 0, 0);
  // Top-left corner of the picture lies above the counter texts.
  for (int yy = 0; yy < 10; ++yy)
    for (int xx = 0; xx < 50; ++xx)
      ASSERT_EQ(surface.GetPixel(40 + xx, 60 + yy) & 0xFFFFFF, s.GetBitmap()->GetPixel(xx, yy) & 0xFFFFFF)
          << xx << "," << yy;
  // The neighbours just left of the picture and just above it must keep the background: the copy
  // does not spill over.
  EXPECT_EQ(surface.GetPixel(39, 60) & 0xFFFFFF, RGB(255, 255, 255));
  EXPECT_EQ(surface.GetPixel(40, 59) & 0xFFFFFF, RGB(255, 255, 255));
}

TEST(Image, LesCarresDeConnexionPrennentLaBrosseComplementaire) {
  TEntree e(nullptr, FicheEntree("", 10, JAUNE));  // brush 15 - 1 = 14, navy
  e.SetImageXY(10, 10);
  TBitmap surface(100, 100);
  TQtDC dc(surface);
  // The outline takes the pen already selected in the device context, so it is chosen before
  // painting.
  Pen.Select(dc, NOIR);
  e.PaintImage(dc, 1, 0);
  const int px = 10 + 45, py = 10 + 30;
  // Square (px-2, py-2)..(px+2, py+2) exclusive: outline in the pen, inside the brush.
  EXPECT_EQ(surface.GetPixel(px - 1, py - 1) & 0xFFFFFF, TabCouleur[BLEU_MARINE]);
  EXPECT_EQ(surface.GetPixel(px, py) & 0xFFFFFF, TabCouleur[BLEU_MARINE]);
  EXPECT_EQ(surface.GetPixel(px - 2, py - 2) & 0xFFFFFF, RGB(0, 0, 0));
  EXPECT_EQ(surface.GetPixel(px + 1, py + 1) & 0xFFFFFF, RGB(0, 0, 0));
}

TEST(Image, UnModeleAbsentDonneUnPointVide) {
  // No template has number 9. The station must still be usable: one pixel in size, no connection
  // points, and paintable.
  TEntree e(nullptr, Fiche(1, 9, "X", ROUGE, 0, 0, 0, 5));
  EXPECT_FALSE(e.modeleCharge);
  EXPECT_EQ(e.GetLargeur(), 1);
  EXPECT_EQ(e.GetHauteur(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.GetPConnexion(i)->sens, SENS_ABSENT);
  TBitmap surface(50, 50);
  TQtDC dc(surface);
  e.PaintImage(dc, 1, 1);
  EXPECT_EQ(e.GetBitmap()->GetPixel(0, 0) & 0xFFFFFF, TabCouleur[GRIS_CLAIR]);
  EXPECT_EQ(e.PtInConnexion(0, 0), nullptr);
  // The unknown number is kept as given and not replaced by a valid one.
  EXPECT_EQ(e.GetImageStruct().modele, 9);
}

TEST(Image, LEnregistrementGardeNomCouleurEtModele) {
  TPoste p(nullptr, FicheMontage("Montage A", 7, 12, 5, VIOLET));
  ImageStruct s = p.GetImageStruct();
  EXPECT_STREQ(s.nom, "Montage A");
  EXPECT_EQ(s.couleur, VIOLET);
  // FicheMontage sets model 1, which must come back unchanged with the name and colour.
  EXPECT_EQ(s.modele, 1);
}

TEST(Image, LesNomsSontCoupesAVingtNeufOctetsEntreDeuxCaracteres) {
  char nom[30];
  CopieNom(nom, "abcdefghijklmnopqrstuvwxyz0123456789");
  // The buffer holds 29 bytes and the terminator: 26 letters and three digits.
  EXPECT_EQ(std::string(nom), "abcdefghijklmnopqrstuvwxyz012");
  // 28 ASCII then a two-byte character: the character does not fit and is dropped whole.
  CopieNom(nom, "abcdefghijklmnopqrstuvwxyz01é");
  // 28 bytes plus the two of é would make 30. Cutting at 29 would leave half a character, so the
  // name stops at 28.
  EXPECT_EQ(std::string(nom), "abcdefghijklmnopqrstuvwxyz01");
  CopieNom(nom, "Opération");
  EXPECT_EQ(std::string(nom), "Opération");
}

TEST(Image, LEtatCopieNomEtPoints) {
  TPoste p(nullptr, FicheOperation("Fraise", 2, 1, 1, CYAN));
  p.SetImageXY(10, 20);
  p.SetN(p.GetPConnexion(0), 3);
  char nom[30];
  ConnexionStruct tab[4];
  // Starting values that differ from the expected ones, so a result left unwritten shows up.
  int type = -1, compteur = -1, etat = -1;
  CouleurEnum c = BLANC;
  p.GetEtatImage(nom, tab, &type, &compteur, &c, &etat);
  EXPECT_STREQ(nom, "Fraise");
  EXPECT_EQ(tab[0].n, 3);
  EXPECT_EQ(tab[3].x, p.GetPConnexion(3)->x);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(compteur, 0);
  EXPECT_EQ(c, CYAN);
  // A station never launched is stopped, which is a different state from inactive.
  EXPECT_EQ(etat, ARRETE);
}

TEST(ListeImage, DesignationRangEtRemiseAZero) {
  TListeImage liste;
  auto* a = new TEntree(nullptr, FicheEntree("A", 1));
  auto* b = new TPoste(nullptr, FicheOperation("B", 1, 1, 1));
  a->SetImageXY(0, 0);
  b->SetImageXY(20, 0);  // overlaps a
  a->SetRang(4);
  b->SetRang(7);
  liste.Append(a);
  liste.Append(b);
  // At x = 30 both pictures match, A covering 0 to 49 and B 20 to 89; x = 60 is in B alone.
  EXPECT_EQ(liste.PtInImage(30, 10), a);  // first in list order wins
  EXPECT_EQ(liste.PtInImage(60, 10), b);
  EXPECT_EQ(liste.PtInImage(200, 10), nullptr);
  // The lookup goes by the rank stored in the station, not by its position: two stations answer to
  // 7 and 4, and an unused rank gives null.
  EXPECT_EQ(liste.GetPImage(7), b);
  EXPECT_EQ(liste.GetPImage(4), a);
  EXPECT_EQ(liste.GetPImage(5), nullptr);

  a->SetN(a->GetPConnexion(3), 9);
  b->SetN(b->GetPConnexion(0), 2);
  b->SetN(b->GetPConnexion(3), 1);
  // Init goes to the first node and Suivant to the second, a place that a walk through the list
  // would disturb if it used the shared cursor.
  liste.Init();
  liste.Suivant();  // the cursor on b
  liste.RAZImage();
  EXPECT_EQ(a->GetN(a->GetPConnexion(3)), 0);
  EXPECT_EQ(b->GetN(b->GetPConnexion(0)), 0);
  EXPECT_EQ(b->GetN(b->GetPConnexion(3)), 0);
  EXPECT_EQ(liste.Courant(), b) << "the queries leave the cursor alone";
}

}  // namespace

// A station's name and machine number stay readable on its colour: the complement of olive
// (light blue) and black on navy give way to black or white; where the usual colours read
// well they stay (a yellow name on blue).
TEST(Image, TextesLisiblesSurLaCouleurDuPoste) {
  struct Cas {
    ImageStruct fiche;
    bool machine;  // the machine number's band at the top, else the name's at the bottom
    // The ink that must appear in the band, and the one that must not because it would be hard to
    // read on the station's colour.
    COLORREF attendu, illisible;
  };
  const Cas cas[] = {
      {FicheOperation("Contrôle", 1, 2, 3, BLEU_MARINE), true, RGB(255, 255, 255), RGB(0, 0, 0)},
      {FicheSortie("Export", 10, OLIVE), false, RGB(0, 0, 0), RGB(127, 127, 255)},
      {FicheOperation("Tournage", 1, 2, 3, BLEU), false, RGB(255, 255, 0), RGB(0, 0, 0)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fiche.nom);
    std::unique_ptr<TImage> im;
    if (c.fiche.type == 2) im = std::make_unique<TPoste>(nullptr, c.fiche);
    else im = std::make_unique<TSortie>(nullptr, c.fiche);
    im->SetImageXY(10, 10);
    TBitmap s(200, 120);
    TQtDC dc(s);
    im->PaintImage(dc, 0, 0);
    const RECT r = im->GetImageRect();
    // Looks at 14 rows along the top or bottom edge, so the other text of the station does not
    // enter the counts.
    const int haut = c.machine ? r.top : r.bottom - 14, bas = c.machine ? r.top + 14 : r.bottom;
    int bons = 0, mauvais = 0;
    for (int y = haut; y < bas; ++y)
      for (int x = r.left + 10; x < r.right - 10; ++x) {
        bons += (s.GetPixel(x, y) & 0xFFFFFF) == c.attendu;
        mauvais += (s.GetPixel(x, y) & 0xFFFFFF) == c.illisible;
      }
    // More than a few stray pixels must have the expected colour, otherwise a missing text would
    // pass the check on the unreadable one.
    EXPECT_GT(bons, 10);
    EXPECT_EQ(mauvais, 0);
  }
}
