#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt_dc.h"
#include "programme/lots.h"

namespace {

const COLORREF NOIR_ = RGB(0, 0, 0);

int Plan(TLot* l) { return l->GetTDebut(); }

}  // namespace

TEST_F(ProgTest, LignesDuGraphique) {
  // Machine 2 comes first in the machine list (it was met last), then machine 1, then the entry.
  EXPECT_EQ(programme().GetYMachine(2), 74);
  EXPECT_EQ(programme().GetYMachine(1), 118);
  EXPECT_EQ(programme().GetYMatiere(acier), 162);
  EXPECT_EQ(programme().GetYMachine(9), 100);
  EXPECT_EQ(programme().GetYMatiere(nullptr), 50);
  // A second entry gets the next row; the image list's cursor is left where it was.
  TEntree* cuivre = a.AjouteEntree("Cuivre", 5, 20, 200);
  TListeImage& images = a.fen().listeImage;
  images.Init();
  images.Suivant();
  TNoeud* avant = images.Courant();
  EXPECT_EQ(programme().GetYMatiere(cuivre), 206);
  EXPECT_EQ(images.Courant(), avant);
}

TEST_F(ProgTest, PlansALaCadenceLaPlusRapideLeLongDesContraintes) {
  TLot* a1 = AInstant(programme(), RecProd(fraise, 5, 1), 100);  // 30 + 5 x 4 = 50
  TLot* b = QuandN(programme(), RecProd(tour, 10), a1, 5);       // 100 + 30 + 5 x 4
  TLot* c = QuandFini(programme(), RecProd(fraise, 3, 1), b);    // 150 + 10 x 2
  TLot* m = AInstant(programme(), RecMatiere(acier, 5), 200);
  TLot* d = QuandFini(programme(), RecTransfert(l2, 5, 1), m);  // a purchase takes no time
  TLot* e = QuandFini(programme(), RecTransfert(l3, 5, 1), d);  // + the link's 7 minutes
  TLot* f = QuandN(programme(), RecMatiere(acier, 1), d, 2);    // same for part of a transfer
  programme().MisAJourTDebut();
  EXPECT_EQ(a1->GetDureeMini(), 50);
  EXPECT_EQ(Plan(a1), 100);
  EXPECT_EQ(Plan(b), 150);
  EXPECT_EQ(Plan(c), 170);
  EXPECT_EQ(Plan(d), 200);
  EXPECT_EQ(Plan(e), 207);
  EXPECT_EQ(Plan(f), 207);

  // The station's times are read at each computation.
  fraise->tpsReglage = 10;
  programme().MisAJourTDebut();
  EXPECT_EQ(Plan(b), 130);
  EXPECT_EQ(Plan(c), 150);
}

TEST_F(ProgTest, Textes) {
  l3->SetTempsTransfert(0);
  TLot* m = AInstant(programme(), RecMatiere(acier, 5), 200);
  TLot* a1 = AInstant(programme(), RecProd(fraise, 10, 1), 100);
  TLot* b = QuandN(programme(), RecProd(tour, 2), a1, 3);
  TLot* t = QuandFini(programme(), RecTransfert(l2, 5, 1), m);
  TLot* u = AInstant(programme(), RecTransfert(l3, 1, 0), 50);
  programme().MisAJourTDebut();
  struct Cas {
    TLot* lot;
    const char* court;
    const char* longue;
  } cas[] = {
      {m, "matière 1ère Acier (200 mn)",
       "matière 1ère Acier (taille = 5) ---  Lancement à l'instant 200  ==> 200 mn "},
      {a1, "production  Fraise (100 mn)",
       "production avec réglage  Fraise (taille = 10) ---  Lancement à l'instant 100  ==> 100 / 170 mn"},
      {b, "production  Tour (142 mn)",
       "production sans réglage  Tour (taille = 2) ---  Lancement quand 3 piece(s) finie(s) du lot de "
       "production  Fraise (100 mn)  ==> 142 / 146 mn"},
      {t, "transfert de Tour à Fraise (200 mn)",
       "transfert automatique de Tour à Fraise (taille = 5) ---  Lancement quand lot de matière 1ère Acier "
       "(200 mn) fini  ==> 200 / 207 mn"},
      {u, "transfert de Fraise à Vente (50 mn)",
       "transfert non-automatique de Fraise à Vente (taille = 1) ---  Lancement à l'instant 50  ==> 50 mn"},
  };
  for (const Cas& c : cas) {
    char court[TAILLE_TEXTE_COURT];
    c.lot->GetTextCourt(court, sizeof court);
    EXPECT_STREQ(court, c.court);
    EXPECT_EQ(Texte(c.lot), c.longue);
  }
}

TEST_F(ProgTest, TextesAvecDesNomsDeVingtNeufOctetsEntiers) {
  const char* n1 = "Poste d'assemblage numero 001";  // 29 bytes
  const char* n2 = "Poste d'assemblage numero 002";
  ASSERT_EQ(std::strlen(n1), 29u);
  TPoste* p1 = a.AjouteOperation(n1, 5, 1, 1, 20, 300);
  TPoste* p2 = a.AjouteOperation(n2, 6, 1, 1, 200, 300);
  TTransfert* l = a.Relie(p1, p2, 0, 1234);
  TLot* t1 = AInstant(programme(), RecTransfert(l, 1, 0), 1000);
  TLot* t2 = QuandN(programme(), RecTransfert(l, 32000, 1), t1, 32000);
  programme().MisAJourTDebut();
  std::string s = Texte(t2);
  EXPECT_GT(s.size(), 200u);
  std::string attendu = std::string("transfert automatique de ") + n1 + " à " + n2 +
                        " (taille = 32000) ---  Lancement quand 32000 piece(s) finie(s) du lot de transfert de " +
                        n1 + " à " + n2 + " (1000 mn)  ==> 2234 / 3468 mn";
  EXPECT_EQ(s, attendu);
}

TEST_F(ProgTest, EvenementsDeLot) {
  TLot* c = AInstant(programme(), RecProd(tour, 2), 100);
  TELotNFinies zero(c, 0), une(c, 1);
  TELotFini fini(c);
  // Nothing is made yet: only "0 pieces done" holds.
  EXPECT_EQ(zero.Teste(), 1);
  EXPECT_EQ(une.Teste(), 0);
  EXPECT_EQ(fini.Teste(), 0);
  EXPECT_EQ(une.GetEventStruct().typeEvent, EVENT_LOT_N_FINIES);
  EXPECT_EQ(une.GetEventStruct().nbPieces, 1);
  EXPECT_EQ(une.GetEventStruct().pLot, c);
  EXPECT_EQ(fini.GetEventStruct().typeEvent, EVENT_LOT_FINI);
  EXPECT_EQ(une.GetT(), 102);
  EXPECT_EQ(fini.GetT(), 104);
}

TEST_F(ProgTest, ModificationRefuseeQuandElleFermeUneBoucle) {
  TLot* b = AInstant(programme(), RecProd(fraise, 5, 1), 100);
  TLot* a1 = QuandFini(programme(), RecProd(tour, 4), b);
  programme().MisAJourTDebut();
  ASSERT_EQ(Plan(a1), 150);

  struct Cas {
    const char* nom;
    TLot* contrainte;
  } cas[] = {{"sur le lot qui l'attend", a1}, {"sur lui-même", b}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    a.ui().Clear();
    TEvent* ancien = b->GetEvent();
    LotStruct ls = RecProd(tour, 9, 0);
    ls.typeEvent = EVENT_LOT_FINI;
    EXPECT_EQ(programme().Modifie(b, &ls, new TELotFini(c.contrainte)), -1);
    // The model asks nobody anything: the chart tells the refusal (FenProgTest).
    EXPECT_TRUE(a.ui().boxes.empty());
    // Nothing changed, and every plan is computed again.
    EXPECT_EQ(b->GetEvent(), ancien);
    LotStruct apres = b->GetLotStruct();
    EXPECT_EQ(apres.typeEvent, EVENT_INSTANT);
    EXPECT_EQ(apres.instant, 100);
    EXPECT_EQ(apres.taille, 5);
    EXPECT_EQ(apres.pPoste, fraise);
    EXPECT_EQ(apres.avecReglage, 1);
    EXPECT_EQ(Plan(b), 100);
    EXPECT_EQ(Plan(a1), 150);
  }

  // An accepted change: the new parameters and every plan that follows from them.
  LotStruct ls = RecProd(tour, 7, 1);
  ls.typeEvent = EVENT_INSTANT;
  ls.instant = 300;
  EXPECT_EQ(programme().Modifie(b, &ls, new TEInstant(programme().GetPTemps(), 300)), 0);
  EXPECT_EQ(b->GetLotStruct().pPoste, tour);
  EXPECT_EQ(static_cast<TLotProd*>(b)->GetYLigne(), 118);
  EXPECT_EQ(Plan(b), 300);
  EXPECT_EQ(Plan(a1), 300 + 3 + 7 * 2);
}

TEST_F(ProgTest, SuivantEtPrecedentDansLOrdreDesPlans) {
  // In list order: 50, 100, 100 (the current lot), 100, 300, 5000.
  int plans[] = {50, 100, 100, 100, 300, 5000};
  TLot* l[6];
  for (int i = 0; i < 6; ++i) l[i] = AInstant(programme(), RecProd(tour, 1), plans[i]);
  TLot* m = AInstant(programme(), RecMatiere(acier, 1), 60);
  programme().MisAJourTDebut();

  EXPECT_EQ(l[2]->LotSuivant(), l[3]);
  EXPECT_EQ(l[3]->LotPrecedent(), l[2]);
  EXPECT_EQ(l[2]->LotPrecedent(), l[1]);
  EXPECT_EQ(l[1]->LotSuivant(), l[2]);
  EXPECT_EQ(l[0]->LotSuivant(), l[1]);
  EXPECT_EQ(l[0]->LotPrecedent(), nullptr);
  // Beyond the end of the simulation a lot is never a next lot; the walk stays in its kind.
  EXPECT_EQ(l[4]->LotSuivant(), nullptr);
  EXPECT_EQ(l[5]->LotPrecedent(), l[4]);
  EXPECT_EQ(m->LotSuivant(), nullptr);

  // Through the window: the selection moves, or only a beep.
  prog().pLotSelect = l[4];
  a.ui().Clear();
  prog().Suivant();
  EXPECT_EQ(prog().pLotSelect, l[4]);
  EXPECT_EQ(a.ui().BeepCount(-1), 1);
  prog().Precedent();
  EXPECT_EQ(prog().pLotSelect, l[3]);
  EXPECT_EQ(a.fen().pFenMereProg->GetText(), "Lot sélectionné : " + Texte(l[3]));
  prog().pLotSelect = nullptr;
  prog().Precedent();
  EXPECT_EQ(a.ui().BeepCount(-1), 2);
}

TEST_F(ProgTest, DestructionDUnLotContrainte) {
  TLot* c = AInstant(programme(), RecProd(fraise, 5, 1), 100);
  TLot* n = QuandN(programme(), RecTransfert(l2, 2, 1), c, 2);
  TLot* f = QuandFini(programme(), RecMatiere(acier, 3), c);
  TLot* autre = QuandFini(programme(), RecProd(tour, 1), f);
  programme().MisAJourTDebut();
  prog().pLotSelect = c;
  prog().SetEtatProg(MODIFICATION);
  prog().SupprimeLotSelect();

  EXPECT_EQ(programme().listeProd.GetIndex(c), -1);
  EXPECT_EQ(prog().pLotSelect, nullptr);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(a.fen().pFenMereProg->GetText(), "Aucun lot sélectionné");
  // Both lots launched by it keep their place in the plan, as instant launches.
  EXPECT_EQ(TexteEvent(n), "à l'instant 138");
  EXPECT_EQ(TexteEvent(f), "à l'instant 150");
  EXPECT_EQ(n->GetLotStruct().typeEvent, EVENT_INSTANT);
  // A lot launched by a lot that stays is not touched.
  EXPECT_EQ(autre->GetEvent()->GetEventStruct().pLot, f);

  // Deleting with nothing selected does nothing.
  prog().SupprimeLotSelect();
  EXPECT_EQ(
      programme().listeProd.nbNoeud() + programme().listeMatiere.nbNoeud() + programme().listeTransfert.nbNoeud(), 3);
}

TEST_F(ProgTest, LotsDeTailleNulle) {
  TLot* z = AInstant(programme(), RecProd(fraise, 0), 0);
  TLot* avant = AInstant(programme(), RecProd(tour, 1), 0);
  programme().MisAJourTDebut();
  EXPECT_EQ(z->GetDureeMini(), 0);
  // An empty hit box: it can only be reached by next and previous.
  RECT client = prog().GetClientRect();
  for (int y = 0; y < client.bottom; ++y) EXPECT_NE(prog().PtInLot(70, y), z);
  prog().pLotSelect = avant;
  prog().Precedent();
  EXPECT_EQ(prog().pLotSelect, z);

  TLot* m = QuandFini(programme(), RecMatiere(acier, 2), z);
  TLot* vide = AInstant(programme(), RecMatiere(acier, 0), 0);
  TLot* t = AInstant(programme(), RecTransfert(l2, 0, 1), 0);
  a.temps().SetEtatExec(PROG);
  tour->SetN(tour->GetPConnexion(3), 4);
  a.ui().Clear();
  a.JusquA(5);
  // The zero lot lasts as long as the set-up of its station (30 minutes set-up, then it waits).
  EXPECT_FALSE(z->IsFini());
  EXPECT_EQ(acier->GetNbAchetes(), 0);
  // A raw-material lot of nothing only beeps; a transfer lot of nothing moves nothing but keeps
  // its link out of the automatic sending.
  EXPECT_TRUE(vide->IsFini());
  EXPECT_EQ(a.ui().BeepCount(0), 1);
  EXPECT_TRUE(t->IsFini());
  EXPECT_EQ(l2->GetEtatProg(), 1);
  EXPECT_EQ(tour->GetPConnexion(3)->n, 4);
  EXPECT_EQ(fraise->GetPConnexion(0)->n, 0);
  a.JusquA(30);
  EXPECT_TRUE(z->IsFini());
  EXPECT_EQ(acier->GetNbAchetes(), 0);
  a.Message();  // the lot waiting on it goes in the next minute
  EXPECT_EQ(acier->GetNbAchetes(), 2);
  EXPECT_TRUE(m->IsFini());
}

TEST_F(ProgTest, LotDeTailleNulleSurUnPosteDejaRegle) {
  // A first lot sets the station up and stops it after one piece; it is then set up and idle.
  fraise->SetN(fraise->GetPConnexion(0), 1);
  TLot* p = AInstant(programme(), RecProd(fraise, 1, 1), 0);
  TLot* z = AInstant(programme(), RecProd(fraise, 0), 40);
  a.temps().SetEtatExec(PROG);
  a.JusquA(39);
  ASSERT_TRUE(p->IsFini());
  EXPECT_EQ(fraise->GetEtat(), ARRETE);
  EXPECT_FALSE(z->IsFini());
  a.Message();
  // Launched on a station that is already set up: finished in the same minute.
  EXPECT_EQ(fraise->GetEtat(), ATTENTE);
  EXPECT_TRUE(z->IsFini());
  EXPECT_EQ(static_cast<TLotProd*>(z)->GetNFini(), 0);
}

TEST_F(ProgTest, ModesDesLotsDeTransfertSurUneLiaisonPartagee) {
  TLot* t1 = AInstant(programme(), RecTransfert(l2, 5, 1), 0);
  EXPECT_EQ(l2->GetEtatProg(), 1);
  TLot* t2 = AInstant(programme(), RecTransfert(l2, 5, 0), 0);
  EXPECT_EQ(l2->GetEtatProg(), 2);
  // The lot set last decides.
  LotStruct ls = t1->GetLotStruct();
  EXPECT_EQ(programme().Modifie(t1, &ls, new TEInstant(programme().GetPTemps(), 10)), 0);
  EXPECT_EQ(l2->GetEtatProg(), 1);

  prog().pLotSelect = t2;
  prog().SupprimeLotSelect();
  EXPECT_EQ(l2->GetEtatProg(), 1);
  // Moving the last lot to another link gives the first one back to the automatic sending.
  ls.pTransfert = l3;
  ls.automatique = 0;
  EXPECT_EQ(programme().Modifie(t1, &ls, new TEInstant(programme().GetPTemps(), 10)), 0);
  EXPECT_EQ(l2->GetEtatProg(), 0);
  EXPECT_EQ(l3->GetEtatProg(), 2);
  prog().pLotSelect = t1;
  prog().SupprimeLotSelect();
  EXPECT_EQ(l3->GetEtatProg(), 0);

  AInstant(programme(), RecTransfert(l1, 1, 1), 0);
  AInstant(programme(), RecTransfert(l1, 1, 0), 0);
  programme().InitProg();
  EXPECT_EQ(l1->GetEtatProg(), 0);
}

TEST_F(ProgTest, TransfertAutomatiqueJusquAuLotCompletEtNonAutomatiqueEnUneFois) {
  TLot* ta = AInstant(programme(), RecTransfert(l2, 5, 1), 0);
  TLot* tn = AInstant(programme(), RecTransfert(l3, 5, 0), 0);
  a.temps().SetEtatExec(PROG);
  tour->SetN(tour->GetPConnexion(3), 3);
  fraise->SetN(fraise->GetPConnexion(3), 3);
  a.Message();
  EXPECT_EQ(ta->GetNFini(), 3);
  EXPECT_FALSE(ta->IsFini());
  EXPECT_TRUE(tn->IsFini());
  tour->SetN(tour->GetPConnexion(3), 4);
  fraise->SetN(fraise->GetPConnexion(3), 4);
  a.Message();
  // Two more complete the automatic lot; the other link is left alone.
  EXPECT_TRUE(ta->IsFini());
  EXPECT_EQ(ta->GetNFini(), 5);
  EXPECT_EQ(tour->GetPConnexion(3)->n, 2);
  EXPECT_EQ(fraise->GetPConnexion(3)->n, 4);
  EXPECT_EQ(vente->GetNbVendues(), 3);
}

// A raw-material lot at minute 0, a production lot when it is bought, and a one-batch transfer
// when two pieces are made, over the whole tick.
TEST_F(ProgTest, PetiteMarcheEnModeProgramme) {
  TLot* m = AInstant(programme(), RecMatiere(acier, 5), 0);
  TLot* p = QuandFini(programme(), RecProd(tour, 3, 1), m);
  TLot* t = QuandN(programme(), RecTransfert(l2, 2, 0), p, 2);
  programme().MisAJourTDebut();
  EXPECT_EQ(Plan(t), 0 + 3 + 2 * 2);
  a.temps().SetEtatExec(PROG);
  a.ui().Clear();

  a.Message();
  EXPECT_EQ(acier->GetNbAchetes(), 5);
  EXPECT_EQ(a.tresor().tresor, 10000 - 50);
  EXPECT_EQ(tour->GetEtat(), REGLAGE);
  EXPECT_EQ(tour->GetPConnexion(0)->n, 5);  // the automatic link delivered them
  a.JusquA(7);
  EXPECT_EQ(p->GetNFini(), 2);
  EXPECT_FALSE(t->IsFini());  // transfer lots run before production lots in a minute
  EXPECT_EQ(tour->GetPConnexion(3)->n, 2);
  a.Message();
  EXPECT_TRUE(t->IsFini());
  EXPECT_EQ(tour->GetPConnexion(3)->n, 0);
  EXPECT_EQ(l2->GetNbEnCours(), 2);
  EXPECT_EQ(a.ui().BeepCount(-1), 0);
  a.JusquA(9);
  // The third piece finishes the lot: the station is stopped, with a beep.
  EXPECT_TRUE(p->IsFini());
  EXPECT_FALSE(static_cast<TLotProd*>(p)->IsLance());
  EXPECT_EQ(tour->GetEtat(), ARRETE);
  EXPECT_EQ(a.ui().BeepCount(-1), 1);
  EXPECT_EQ(tour->GetPConnexion(0)->n, 2);
  a.JusquA(13);
  EXPECT_EQ(fraise->GetPConnexion(0)->n, 0);
  a.Message();
  EXPECT_EQ(fraise->GetPConnexion(0)->n, 2);
  // The third piece stays: its link belongs to a finished lot.
  a.JusquA(30);
  EXPECT_EQ(tour->GetPConnexion(3)->n, 1);

  // A reset puts every lot back to waiting; the same run gives the same minute 14.
  a.fen().RAZFen();
  EXPECT_FALSE(m->IsFini());
  EXPECT_FALSE(t->IsFini());
  EXPECT_EQ(p->GetNFini(), 0);
  a.temps().SetEtatExec(PROG);
  a.JusquA(14);
  EXPECT_EQ(fraise->GetPConnexion(0)->n, 2);
  EXPECT_EQ(acier->GetNbAchetes(), 5);
}

TEST_F(ProgTest, DessinEtZonesDesLots) {
  TBitmap bmp(1100, 300);
  TQtDC dc(bmp);
  RECT zone{0, 0, 1100, 300};
  // Production on machine 2 (baseline 74): size 10 with set-up 30 and 4 minutes a piece.
  TLot* p = AInstant(programme(), RecProd(fraise, 10, 1), 100);
  EXPECT_EQ(p->GetDureeMini(), 70);
  p->Paint(dc, zone, 0);
  const int y = 300 - 74;
  const COLORREF bleu = TabCouleur[BLEU];
  EXPECT_EQ(bmp.GetPixel(90, y - 6), NOIR_);   // left edge at x(100)
  EXPECT_EQ(bmp.GetPixel(104, y - 6), NOIR_);  // right edge: 70 / 5 further
  EXPECT_EQ(bmp.GetPixel(105, y - 6), TabCouleur[BLANC]);
  EXPECT_EQ(bmp.GetPixel(100, y - 6), bleu);
  EXPECT_EQ(bmp.GetPixel(93, y - 1), NOIR_);  // the set-up is hatched up to x(130) = 96
  EXPECT_EQ(bmp.GetPixel(93, y - 2), bleu);
  EXPECT_EQ(bmp.GetPixel(97, y - 1), bleu);
  EXPECT_EQ(bmp.GetPixel(90, y + 9), NOIR_);  // start tick
  // The selection mark inverts the bar under it.
  prog().pLotSelect = p;
  p->Paint(dc, zone, 0);
  EXPECT_EQ(bmp.GetPixel(92, y - 8), RGB(255, 255, 0));
  prog().pLotSelect = nullptr;
  p->Paint(dc, zone, 0);
  EXPECT_EQ(bmp.GetPixel(92, y - 8), bleu);

  // Hit boxes in chart coordinates, from the chart's bottom edge.
  const int b = prog().GetBas();  // the chart's bottom edge, below the window's when scrolled
  EXPECT_EQ(prog().PtInLot(90, b - 74 - 14), p);
  EXPECT_EQ(prog().PtInLot(103, b - 75), p);
  EXPECT_EQ(prog().PtInLot(104, b - 75), nullptr);
  EXPECT_EQ(prog().PtInLot(89, b - 75), nullptr);
  EXPECT_EQ(prog().PtInLot(90, b - 74), nullptr);

  // Raw material: a diamond on the entry's row.
  TLot* m = AInstant(programme(), RecMatiere(acier, 3), 500);
  m->Paint(dc, zone, 0);
  const int ym = 300 - 162;
  EXPECT_EQ(bmp.GetPixel(170, ym - 7), TabCouleur[VERT]);
  EXPECT_EQ(bmp.GetPixel(163, ym - 7), NOIR_);
  EXPECT_EQ(prog().PtInLot(163, b - 162 - 7), m);
  EXPECT_EQ(prog().PtInLot(177, b - 162 - 7), nullptr);

  // Transfer: departure from machine 1's row, arrival on machine 2's 7 minutes later; the boxes
  // are those of the last drawing.
  TLot* t = AInstant(programme(), RecTransfert(l2, 5, 1), 200);
  auto* tt = static_cast<TLotTransfert*>(t);
  EXPECT_TRUE(tt->GetRectDepart().IsEmpty());
  t->Paint(dc, zone, 0);
  RECT d = tt->GetRectDepart(), r = tt->GetRectArrivee();
  EXPECT_EQ(d.left, 107);
  EXPECT_EQ(d.top, 300 - 118 - 28);
  EXPECT_EQ(d.bottom, 300 - 118 - 14);
  EXPECT_GT(d.right, 120);
  EXPECT_EQ(r.left, 108);
  EXPECT_EQ(r.bottom, 300 - 74 + 14);
  EXPECT_EQ(r.Width(), d.Width());
  EXPECT_EQ(bmp.GetPixel(110, 300 - 118 - 20), NOIR_);  // the departure arrow
  EXPECT_EQ(t->PtInLot(d.left, d.top), 1);
  EXPECT_EQ(t->PtInLot(r.right - 1, r.bottom - 1), 1);
  EXPECT_EQ(t->PtInLot(d.right, d.top), 0);
  // Towards an exit there is no arrival.
  TLot* v = AInstant(programme(), RecTransfert(l3, 5, 0), 200);
  v->Paint(dc, zone, 1);
  EXPECT_TRUE(static_cast<TLotTransfert*>(v)->GetRectArrivee().IsEmpty());
  EXPECT_FALSE(static_cast<TLotTransfert*>(v)->GetRectDepart().IsEmpty());
}

TEST_F(ProgTest, AjouteUnLotALInstantOuAttendSaContrainte) {
  LotStruct ls = RecProd(tour, 4, 0);
  ls.typeEvent = EVENT_INSTANT;
  ls.instant = 60;
  prog().Ajoute(&ls);
  ASSERT_NE(prog().pLotSelect, nullptr);
  EXPECT_EQ(programme().listeProd.nbNoeud(), 1);
  EXPECT_EQ(prog().pLotSelect->GetTDebut(), 60);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);

  LotStruct lf = RecMatiere(acier, 2);
  lf.typeEvent = EVENT_LOT_FINI;
  prog().Ajoute(&lf);
  EXPECT_EQ(prog().GetEtatProg(), CREATION);
  EXPECT_EQ(prog().pLotStruct, &lf);
  EXPECT_EQ(programme().listeMatiere.nbNoeud(), 0);
  // Deleting every lot forgets the pending creation.
  programme().InitProg();
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(prog().pLotSelect, nullptr);
  EXPECT_EQ(programme().listeProd.nbNoeud(), 0);

  // A record without its station, or of no kind, makes no lot.
  LotStruct sans = RecProd(nullptr, 1);
  EXPECT_EQ(programme().ConstruitLot(&sans, new TEInstant(programme().GetPTemps(), 0)), nullptr);
  sans.typeLot = 7;
  EXPECT_EQ(programme().ConstruitLot(&sans, new TEInstant(programme().GetPTemps(), 0)), nullptr);
  EXPECT_EQ(programme().listeProd.nbNoeud(), 0);
}

TEST_F(ProgTest, LotModifieOuLibereDeSaContrainteEnCoursDeMarche) {
  // A production lot planned at minute 100, and a raw-material lot waiting for a transfer lot
  // that no minute can finish (nothing reaches its link).
  TLot* p = AInstant(programme(), RecProd(tour, 2), 100);
  TLot* c = AInstant(programme(), RecTransfert(l3, 5, 1), 0);
  TLot* m = QuandFini(programme(), RecMatiere(acier, 3), c);
  programme().MisAJourTDebut();
  a.temps().SetEtatExec(PROG);
  a.JusquA(20);
  EXPECT_EQ(p->GetRealise().tLance, -1);
  EXPECT_EQ(acier->GetNbAchetes(), 0);
  // Brought forward to minute 30 while the run goes on.
  LotStruct ls = p->GetLotStruct();
  ls.typeEvent = EVENT_INSTANT;
  ls.instant = 30;
  ASSERT_NE(programme().Modifie(p, &ls, new TEInstant(programme().GetPTemps(), 30)), -1);
  a.JusquA(31);
  EXPECT_EQ(p->GetRealise().tLance, 30);
  // The constraint lot deleted, the lot that waited on it goes at its planned start, or at once
  // when that is past.
  prog().pLotSelect = c;
  prog().SupprimeLotSelect();
  const int prevu = std::max(m->GetEvent()->GetT(), a.Minute() + 1);
  a.JusquA(prevu + 1);
  EXPECT_EQ(m->GetRealise().tLance, prevu);
  EXPECT_EQ(acier->GetNbAchetes(), 3);
}
