/*
 * One pass over the minutes draws all the marks of the axis, its steps of ten minutes (two pixels)
 * landing on each multiple of 480, 100 and 500.
 */
#include "foundation/echelle.h"

#include <cstdio>

void EchelleTemps(TDC& dc, int x0, int axe, const std::function<void(int x, int y0, int y1)>& marque,
                  const std::function<void(int x)>& grille) {
  char texte[16];
  for (int m = 0; m <= 4800; m += 10) {
    const int x = m / 5 + x0;
    if (m % 480 == 0) {
      marque(x, axe, axe + 6);
      std::snprintf(texte, sizeof texte, "%d", m / 480);
      dc.SetTextAlign(TA_CENTER | TA_TOP);
      dc.TextOut(x, axe + 10, texte);
    }
    if (m % 100 == 0) {
      marque(x, axe - 3, axe);
      if (grille) grille(x);
    }
    // Multiples of 500 are multiples of 100 too, so this mark, axe - 6 to axe - 4, continues the
    // one just drawn from axe - 3.
    if (m % 500 == 0) {
      marque(x, axe - 6, axe - 4);
      if (m != 0) {
        std::snprintf(texte, sizeof texte, "%d", m);
        dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
        dc.TextOut(x, axe - 10, texte);
      }
    }
  }
}
