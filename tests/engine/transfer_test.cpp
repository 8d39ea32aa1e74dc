// Transfers along a link: batches, minimum lot, taking back, transit time, labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "engine/poste.h"
#include "engine/transfer.h"
#include "platform/qt_dc.h"
#include "platform/scripted_ui.h"
#include "support/bips.h"
#include "support/ui_script.h"

namespace {

ImageStruct Station(int modele, int type) {
  ImageStruct s;
  s.modele = (int16_t)modele;
  s.type = (int16_t)type;
  s.couleur = BLANC;
  s.tpsReglage = 1;
  s.tpsProduction = 1;
  return s;
}

// An entry feeding an operation station through one link; no window, a scripted user.
class Transfert : public ::testing::Test {
 protected:
  Transfert()
      : entree(nullptr, Station(0, 1)),
        poste(nullptr, Station(2, 2)),
        lien(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0)) {
    lien.SetPAtelier(&atelier);
  }

  int16_t& src() { return entree.GetPConnexion(3)->n; }
  int16_t& dst() { return poste.GetPConnexion(0)->n; }

  TScriptedUi& ui = ScriptedUi();
  AtelierBips atelier;  // hears the refused clicks
  TEntree entree;
  TPoste poste;
  TTransfert lien;
};

}  // namespace

TEST_F(Transfert, LotMinimumPourLeClicMaisPasPourLAutomatique) {
  EXPECT_EQ(lien.GetLotTransfert(), 1);
  lien.SetLotTransfert(5);
  src() = 4;
  lien.LanceTransfert();
  EXPECT_EQ(atelier.Nb(0), 1);
  EXPECT_EQ(src(), 4);
  EXPECT_FALSE(lien.IsEnCours());

  EXPECT_EQ(lien.Transfert(), 4);
  EXPECT_EQ(src(), 0);
  EXPECT_EQ(lien.GetNbEnCours(), 4);
  EXPECT_TRUE(lien.IsEnCours());
  // While a batch travels, the click is refused and the automatic transfer sends nothing.
  src() = 6;
  EXPECT_EQ(lien.Transfert(), 0);
  lien.LanceTransfert();
  EXPECT_EQ(atelier.Nb(0), 2);
  EXPECT_EQ(src(), 6);
}

TEST_F(Transfert, ClicAvecAssezDePieces) {
  lien.SetLotTransfert(5);
  src() = 5;
  lien.LanceTransfert();
  EXPECT_EQ(atelier.Nb(0), 0);
  EXPECT_EQ(src(), 0);
  EXPECT_EQ(lien.GetNbEnCours(), 5);
  // Nothing waiting is refused, even with a lot of 0 read from a file.
  TTransfert vide(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
  vide.SetPAtelier(&atelier);
  vide.SetLotTransfert(0);
  vide.LanceTransfert();
  EXPECT_EQ(atelier.Nb(0), 1);
  EXPECT_FALSE(vide.IsEnCours());
}

TEST_F(Transfert, TransfertDeNPieces) {
  struct Cas {
    int source, lot, demande, envoye;
  } cas[] = {
      {6, 1, 10, 6}, {6, 8, 10, 0}, {6, 1, 4, 4}, {0, 1, 3, 0}, {6, 1, 0, 0}, {0, 0, 3, 0},
  };
  for (const Cas& c : cas) {
    TTransfert l(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
    l.SetLotTransfert(c.lot);
    src() = (int16_t)c.source;
    EXPECT_EQ(l.Transfert(c.demande), c.envoye) << c.source << " " << c.lot << " " << c.demande;
    EXPECT_EQ(src(), c.source - c.envoye);
    EXPECT_EQ(l.GetNbEnCours(), c.envoye);
    EXPECT_EQ(l.IsEnCours(), c.envoye > 0 ? 1 : 0);
  }
}

TEST_F(Transfert, LesPiecesRejoignentLeLotEnRoute) {
  lien.SetTempsTransfert(3);
  src() = 10;
  EXPECT_EQ(lien.Transfert(2), 2);
  lien.Top();
  EXPECT_EQ(lien.Transfert(3), 3);
  EXPECT_EQ(lien.GetNbEnCours(), 5);
  EXPECT_EQ(lien.GetTpsEnCours(), 1);
  lien.Top();
  EXPECT_EQ(dst(), 0);
  lien.Top();
  EXPECT_EQ(dst(), 5);
  EXPECT_FALSE(lien.IsEnCours());
}

TEST_F(Transfert, ReprisePiecesALaDestination) {
  // Destination producing: the piece being worked stays.
  src() = 0;
  dst() = 2;
  poste.lance = 1;
  poste.production = 1;
  ASSERT_EQ(poste.GetEtat(), PRODUCTION);
  EXPECT_EQ(lien.Transfert(-3), -1);
  EXPECT_EQ(src(), 1);
  EXPECT_EQ(dst(), 1);
  EXPECT_FALSE(lien.IsEnCours());
  // Nothing more can be taken from a producing station holding one piece.
  EXPECT_EQ(lien.Transfert(-3), 0);
  EXPECT_EQ(src(), 1);
  EXPECT_EQ(dst(), 1);

  // Destination not producing: everything at its input can come back.
  poste.production = 0;
  poste.attente = 1;
  dst() = 2;
  EXPECT_EQ(lien.Transfert(-3), -2);
  EXPECT_EQ(src(), 3);
  EXPECT_EQ(dst(), 0);
}

TEST_F(Transfert, RepriseLivreAussiLeLotEnRoute) {
  lien.SetTempsTransfert(5);
  src() = 4;
  lien.Transfert();
  dst() = 2;
  EXPECT_EQ(lien.Transfert(-1), -1);
  EXPECT_EQ(dst(), 2 - 1 + 4);
  EXPECT_EQ(src(), 1);
  EXPECT_FALSE(lien.IsEnCours());
  EXPECT_EQ(lien.GetNbEnCours(), 0);
}

TEST_F(Transfert, TempsDeTransfertNulOuUn) {
  for (int temps : {0, 1}) {
    TTransfert l(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
    l.SetTempsTransfert(temps);
    src() = 2;
    dst() = 0;
    l.Transfert();
    l.Top();
    EXPECT_EQ(dst(), 2) << temps;
  }
}

TEST_F(Transfert, RAZPerdLesPiecesEnRouteEtGardeLEtatProg) {
  lien.SetTempsTransfert(3);
  lien.SetEtatProg(1);
  src() = 4;
  lien.Transfert();
  lien.Top();
  lien.RAZLiaison();
  EXPECT_FALSE(lien.IsEnCours());
  EXPECT_EQ(lien.GetNbEnCours(), 0);
  EXPECT_EQ(lien.GetTpsEnCours(), 0);
  EXPECT_EQ(lien.GetEtatProg(), 1);
  for (int i = 0; i < 5; ++i) lien.Top();
  EXPECT_EQ(dst(), 0);
}

TEST_F(Transfert, EtiquettesDuTransit) {
  // A horizontal link; the labels go right of its middle (120, 100), below and above.
  ConnexionStruct a, b;
  a.x = 20;
  a.y = 100;
  a.sens = SENS_SORTIE;
  b.x = 220;
  b.y = 100;
  b.sens = SENS_ENTREE;
  TTransfert l(nullptr, &entree, &a, &poste, &b);
  l.SetTempsTransfert(5);
  auto encre = [&](int modeProf, RECT r) {
    TBitmap bmp(260, 160);
    {
      TQtDC dc(bmp);
      l.PaintLiaison(dc, modeProf);
    }
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (bmp.GetPixel(x, y) != RGB(255, 255, 255)) ++n;
    return n;
  };
  const RECT dessous{121, 102, 160, 130}, dessus{121, 80, 160, 99}, tout{0, 0, 260, 160};
  EXPECT_EQ(encre(0, dessous), 0);  // idle
  EXPECT_EQ(encre(0, dessus), 0);
  const int parametres = encre(1, tout);
  EXPECT_GT(parametres, 200);  // the line and the transfer time
  a.n = 7;
  l.Transfert();
  l.Top();
  EXPECT_GT(encre(0, dessous), 0);        // minutes elapsed, framed
  EXPECT_GT(encre(0, dessus), 0);         // pieces in transit
  EXPECT_EQ(encre(1, tout), parametres);  // teacher display: no transit label
}
