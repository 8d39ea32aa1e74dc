// The workshop as the main window paints it: stations, then links over them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/capture.h"
#include "support/atelier.h"

TEST(PeintureAtelier, StationsCompteursEtLiaisons) {
  Atelier a;
  a.Tresorerie(10000, 1000);
  TEntree* e = a.AjouteEntree("Acier", 100, 20, 250);
  TPoste* p = a.AjouteOperation("Tour", 1, 3, 2, 150, 250);
  TPoste* m = a.AjouteMontage("Montage", 2, 5, 4, 300, 250);
  TSortie* s = a.AjouteSortie("Vente", 400, 450, 270);
  a.Relie(e, p, 0, 2);
  a.Relie(p, m, 0, 1);
  a.Relie(m, s, 0, 1);
  e->Achete(12);
  p->LanceProd();
  a.JusquA(3);
  TBitmap& b = a.Peint();
  if (const char* f = std::getenv("KAV_CAPTURE")) CaptureFenetre(&a.fen(), f);

  // Station bodies: black of the template became the station colour, white became light grey.
  auto couleurs = [&](TImage* im) {
    bool couleur = false, gris = false;
    RECT r = im->GetImageRect();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        COLORREF c = b.GetPixel(x, y);
        couleur |= c == TabCouleur[im->GetCouleur()];
        gris |= c == TabCouleur[GRIS_CLAIR];
      }
    return couleur && gris;
  };
  EXPECT_TRUE(couleurs(e));
  EXPECT_TRUE(couleurs(p));
  EXPECT_TRUE(couleurs(m));
  EXPECT_TRUE(couleurs(s));
  // The link from the lathe to the assembly crosses the empty floor in black.
  EXPECT_EQ(b.GetPixel(250, 280), TabCouleur[NOIR]);
  // Between stations and links the floor is the window's light grey.
  EXPECT_EQ(b.GetPixel(100, 400), TabCouleur[GRIS_CLAIR]);
}
