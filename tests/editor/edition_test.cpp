// The workshop editor in teacher mode, through the main window's mouse and key handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <ctime>

#include "editor/bdmodale.h"
#include "editor/edition.h"
#include "planning/tfenprog.h"
#include "platform/qt_peer.h"
#include "platform/saisie_simulee.h"
#include "reports/tfenhist.h"
#include "support/atelier.h"

namespace {

class Edition : public ::testing::Test {
 protected:
  void SetUp() override {
    f().WMCommand(42, 0);
    ASSERT_EQ(f().prof, 1);
    a.ui().Clear();
  }
  TFenPrinc& f() { return a.fen(); }
  void Presse(int x, int y) { f().WMLButtonDown(x, y, MK_LBUTTON); }
  void Lache(int x, int y) { f().WMLButtonUp(x, y, 0); }
  void Clic(int x, int y) {
    Presse(x, y);
    Lache(x, y);
  }
  void Glisse(int x, int y) { f().WMMouseMove(x, y, MK_LBUTTON); }
  // A production lot on the station, so that clearing the programme shows.
  void AjouteLot(TPoste* p) {
    lot = LotStruct{};
    lot.typeLot = LOT_PROD;
    lot.taille = 1;
    lot.typeEvent = 264;
    lot.instant = 10;
    lot.pPoste = p;
    f().pFenProg->Ajoute(&lot);
    ASSERT_EQ(NbLots(), 1);
  }
  int NbLots() {
    TProgramme* p = f().pProgramme;
    return p->listeProd.nbNoeud() + p->listeMatiere.nbNoeud() + p->listeTransfert.nbNoeud();
  }
  // The identifier drawn by a change made between the two instants.
  static bool IdDuMoment(int16_t id, std::time_t avant, std::time_t apres) {
    return id == TirageIdAtelier(avant) || id == TirageIdAtelier(apres);
  }
  // "Créer Poste" with the template chosen in the dialog, confirmed.
  void CreePoste(int modele) {
    a.ui().QueueDialog([modele](TDialog& d) {
      d.Item(ID_LISTE_MODELE)->UserSelect(modele);
      d.Notify(IDOK, BN_CLICKED);
      return IDOK;
    });
    f().WMCommand(32, 0);
  }

  Atelier a;
  LotStruct lot;
};

TEST(IdAtelier, MemeSecondeMemeIdentifiant) {
  for (std::time_t t : {std::time_t(0), std::time_t(1), std::time_t(1700000000), std::time_t(1700000001)}) {
    const int16_t id = TirageIdAtelier(t);
    EXPECT_EQ(id, TirageIdAtelier(t));
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 32767);
  }
  EXPECT_NE(TirageIdAtelier(1700000000), TirageIdAtelier(1700000001));
}

TEST_F(Edition, PoseDUnPosteSurLaGrilleOuNon) {
  struct Cas {
    bool grille;
    POINT attendu;
  } cas[] = {{true, {35, 60}}, {false, {37, 62}}};
  for (const Cas& c : cas) {
    TPoste* p = a.AjouteOperation("P", 1, 2, 3, 300, 300);
    AjouteLot(p);
    if (f().grille != (c.grille ? 1 : 0)) f().WMCommand(40, 0);
    ASSERT_EQ(f().grille, c.grille ? 1 : 0);
    const int avant = f().listeImage.nbNoeud();
    CreePoste(2);
    EXPECT_EQ(f().etat, POSE_POSTE);
    EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
    f().WMMouseMove(37, 62, 0);
    EXPECT_EQ(f().modeCurseur, CURSEUR_CROIX);
    const std::time_t t0 = std::time(nullptr);
    Presse(37, 62);
    const std::time_t t1 = std::time(nullptr);
    ASSERT_EQ(f().listeImage.nbNoeud(), avant + 1);
    auto* nouveau = static_cast<TImage*>(f().listeImage.Premier());  // at the front of the list
    EXPECT_EQ(nouveau->GetImageXY(), c.attendu);
    EXPECT_EQ(nouveau->GetImageStruct().type, 2);
    EXPECT_EQ(f().etat, REPOS);
    EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
    EXPECT_TRUE(IdDuMoment(f().idAtelier, t0, t1));
    EXPECT_EQ(NbLots(), 0);
    // The machine list follows: the new station's machine is there.
    EXPECT_EQ(f().pFenMach->GetNbMachine(), 1);
    f().listeImage.Vide();
    f().DimensionneFenMach();
  }
}

TEST_F(Edition, GlisserUnPosteDeDeuxPixelsNeLeBougePas) {
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 100, 100);
  AjouteLot(p);
  f().idAtelier = 1234;
  Presse(120, 120);
  EXPECT_EQ(f().etat, POSTE_DEPLACE);
  EXPECT_EQ(f().pImageSel, p);
  Glisse(122, 120);
  EXPECT_EQ(p->GetImageXY(), (POINT{100, 100}));
  Glisse(123, 120);
  EXPECT_EQ(p->GetImageXY(), (POINT{105, 100}));
  EXPECT_EQ(p->GetPConnexion(0)->x, 110);  // the connections follow
  // The reference of the drag is snapped too: 125 from now on.
  Glisse(127, 122);
  EXPECT_EQ(p->GetImageXY(), (POINT{105, 100}));
  Glisse(128, 123);
  EXPECT_EQ(p->GetImageXY(), (POINT{110, 105}));
  // A move without the button does nothing.
  f().WMMouseMove(200, 200, 0);
  EXPECT_EQ(p->GetImageXY(), (POINT{110, 105}));
  Lache(128, 123);
  EXPECT_EQ(f().etat, POSTE_SELECT);
  EXPECT_EQ(f().idAtelier, 1234);
  EXPECT_EQ(NbLots(), 1);
}

// A stray Delete with nothing selected loses no lot and keeps the identifier that the saved
// programmes name, after a press on nothing as after a station let go by Escape.
TEST_F(Edition, SupprSansSelectionGardeLeProgrammeEtLIdentifiant) {
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 100, 100);
  AjouteLot(p);
  f().idAtelier = -7;  // no draw gives a negative identifier
  f().WMKeyUp(VK_DELETE);
  Clic(600, 400);
  f().WMKeyUp(VK_DELETE);
  Clic(120, 120);
  ASSERT_EQ(f().etat, POSTE_SELECT);
  f().WMKeyDown(VK_ESCAPE);
  f().WMKeyUp(VK_DELETE);
  EXPECT_EQ(NbLots(), 1);
  EXPECT_EQ(f().idAtelier, -7);
  EXPECT_EQ(f().listeImage.nbNoeud(), 1);
  EXPECT_TRUE(a.ui().beeps.empty());
}

// What the programme chart shows after a station's or a link's dialog is what a full repaint
// draws: the new name of an entry's row, the plans of the new times.
TEST_F(Edition, LeProgrammeSuitLesDialoguesDesPostesEtDesLiaisons) {
  TEntree* e = a.AjouteEntree("Acier", 10, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
  TTransfert* l = a.Relie(e, p, 0, 5);
  LotStruct lots[3];
  lots[0] = LotStruct{LOT_PROD, 20, 264, 10, 0, nullptr, nullptr, p, 1, 0};
  lots[1] = LotStruct{LOT_MATIERE, 20, 264, 0, 0, e, nullptr, nullptr, 0, 0};
  lots[2] = LotStruct{LOT_TRANSFERT, 20, 264, 5, 0, nullptr, l, nullptr, 0, 1};
  for (LotStruct& ls : lots) f().pFenProg->Ajoute(&ls);
  ASSERT_EQ(NbLots(), 3);
  TFenProg* prog = f().pFenProg;
  f().Show(SW_SHOWNORMAL);
  f().pFenMereProg->MoveWindow(0, 300, 700, 300);
  TraiteEvenementsEnAttente();
  auto pixels = [prog] {
    prog->UpdateWindow();
    std::vector<COLORREF> v;
    const TBitmap& s = prog->Surface();
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) v.push_back(s.GetPixel(x, y));
    return v;
  };
  auto repeint = [&] {
    prog->Invalidate(true);
    return pixels();
  };
  repeint();
  struct Cas {
    const char* quoi;
    POINT clic;
    int champ;
    const char* texte;
  } cas[] = {{"temps de production", {170, 110}, 206, "60"},
             {"nom de l'entrée", {40, 110}, 200, "Minerai de fer"},
             {"temps de transfert", {110, 130}, 232, "90"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::vector<COLORREF> avant = pixels();
    a.ui().QueueDialog([c](TDialog& d) {
      d.Item(c.champ)->UserSetText(c.texte);
      d.Notify(IDOK, BN_CLICKED);
      return IDOK;
    });
    f().WMLButtonDblClk(c.clic.x, c.clic.y, MK_LBUTTON);
    ASSERT_EQ(NbLots(), 3);  // no change of structure
    const std::vector<COLORREF> montre = pixels();
    EXPECT_NE(montre, avant);
    EXPECT_EQ(montre, repeint());
  }
}

TEST_F(Edition, SupprDUnPosteAvecSesLiaisonsEtSaSortieMaxi) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
  TSortie* s = a.AjouteSortie("S", 50, 300, 100);
  a.Relie(e, p);
  a.Relie(p, s);
  a.fen().simulation.SetSortieMax(s);
  Clic(320, 110);
  ASSERT_EQ(f().etat, POSTE_SELECT);
  f().WMKeyUp(VK_DELETE);
  EXPECT_EQ(a.fen().simulation.GetSortieMax(), nullptr);
  EXPECT_EQ(f().listeImage.nbNoeud(), 2);
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 1);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(a.ui().BeepCount(0), 1);
  // The operation station and its machine go as well.
  Clic(170, 110);
  f().WMKeyUp(VK_DELETE);
  EXPECT_EQ(f().listeImage.nbNoeud(), 1);
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 0);
  EXPECT_EQ(f().pFenMach->GetNbMachine(), 0);
}

TEST_F(Edition, TracerUneLiaisonDUneSortieVersUneEntree) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);          // output (65, 130)
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);  // input (155, 130), output (215, 130)
  AjouteLot(p);
  TBitmap& surface = a.Peint();
  const COLORREF sol = surface.GetPixel(100, 200);
  ASSERT_EQ(sol, TabCouleur[GRIS_CLAIR]);
  const COLORREF elastique = RGB(255 ^ 192, 255 ^ 192, 255 ^ 192);

  // Released beside any input: no link, the rubber band goes.
  Presse(65, 130);
  EXPECT_EQ(f().etat, LIAISON_TRACE);
  EXPECT_EQ(f().pImageSel, e);
  Glisse(65, 250);
  EXPECT_EQ(surface.GetPixel(65, 200), elastique);
  Lache(65, 250);
  EXPECT_EQ(surface.GetPixel(65, 200), sol);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 0);
  // Released on an output: no link either.
  Presse(65, 130);
  Glisse(215, 130);
  Lache(215, 130);
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 0);
  EXPECT_EQ(NbLots(), 1);
  EXPECT_TRUE(a.ui().beeps.empty());

  // Released on an input (anywhere in its connection square).
  Presse(64, 131);
  Glisse(120, 180);
  EXPECT_EQ(surface.GetPixel(92, 155), elastique);
  Glisse(158, 127);
  EXPECT_EQ(surface.GetPixel(92, 155), sol);  // the old band was erased
  const std::time_t t0 = std::time(nullptr);
  Lache(158, 127);
  const std::time_t t1 = std::time(nullptr);
  ASSERT_EQ(f().listeLiaison.nbNoeud(), 1);
  auto* l = static_cast<TLiaison*>(f().listeLiaison.Premier());
  EXPECT_EQ(l->GetCDebut(), e->GetPConnexion(3));
  EXPECT_EQ(l->GetCFin(), p->GetPConnexion(0));
  EXPECT_EQ(l->GetLotTransfert(), 1);
  EXPECT_EQ(a.ui().BeepCount(0), 1);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(NbLots(), 0);
  EXPECT_TRUE(IdDuMoment(f().idAtelier, t0, t1));
  a.Peint();
  EXPECT_EQ(surface.GetPixel(110, 130), TabCouleur[NOIR]);
}

// Pressing the output of the selected station: its frame goes and the band, drawn over the
// screen as it then is, leaves nothing behind when the event loop repaints in between.
TEST_F(Edition, ElastiqueDepuisLePosteSelectionne) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);  // output (65, 130)
  TBitmap& surface = a.Peint();
  const TBitmap propre(surface);
  Clic(40, 110);
  f().UpdateWindow();
  ASSERT_EQ(f().etat, POSTE_SELECT);
  EXPECT_NE(surface.GetPixel(21, 101), propre.GetPixel(21, 101));  // the inverted frame
  Presse(69, 134);                                                 // inside the output's square, a few pixels off it
  f().UpdateWindow();
  Glisse(40, 200);
  f().UpdateWindow();
  Lache(40, 200);
  f().UpdateWindow();
  EXPECT_EQ(f().etat, REPOS);
  RECT r = e->GetImageRect();
  int differents = 0;
  for (int y = r.top - 2; y < r.bottom + 80; ++y)
    for (int x = r.left - 2; x < r.right + 2; ++x) differents += surface.GetPixel(x, y) != propre.GetPixel(x, y);
  EXPECT_EQ(differents, 0);
}

TEST_F(Edition, PointsDUneLiaisonAuClavierEtALaSouris) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);          // output (65, 130)
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 300, 100);  // input (305, 130)
  TTransfert* l = a.Relie(e, p);
  AjouteLot(p);
  f().idAtelier = 99;
  Clic(120, 131);
  ASSERT_EQ(f().etat, LIAISON_SELECT);
  ASSERT_EQ(f().pLiaisonSel, l);

  // Control with the pointer outside the client area does nothing.
  f().SetCursorPos(-20, 50);
  f().WMKeyDown(VK_CONTROL);
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);

  f().SetCursorPos(200, 200);
  f().WMKeyDown(VK_CONTROL);
  EXPECT_EQ(f().modeCurseur, CURSEUR_PLUS);
  Clic(102, 131);
  Clic(151, 128);
  Clic(199, 130);
  EXPECT_EQ(f().etat, LIAISON_SELECT);
  f().WMKeyUp(VK_CONTROL);
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
  std::vector<POINT> attendu = {{65, 130}, {100, 130}, {150, 130}, {200, 130}, {305, 130}};
  EXPECT_EQ(l->GetPolyligne(), attendu);

  // A press on a point with the arrow drags it, snapped.
  Presse(152, 132);
  EXPECT_EQ(f().etat, POINT_DEPLACE);
  Glisse(163, 171);
  Lache(163, 171);
  EXPECT_EQ(f().etat, LIAISON_SELECT);
  attendu[2] = {165, 170};
  EXPECT_EQ(l->GetPolyligne(), attendu);

  // Shift: a press on a point deletes it; a press elsewhere on the link deletes nothing.
  f().WMKeyDown(VK_SHIFT);
  EXPECT_EQ(f().modeCurseur, CURSEUR_MOINS);
  Clic(250, 130);
  EXPECT_EQ(l->GetPolyligne().size(), 5u);
  Clic(103, 129);  // on the link and inside the point's square
  f().WMKeyUp(VK_SHIFT);
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
  attendu.erase(attendu.begin() + 1);
  EXPECT_EQ(l->GetPolyligne(), attendu);

  // None of this changes the workshop's structure.
  EXPECT_EQ(f().idAtelier, 99);
  EXPECT_EQ(NbLots(), 1);
}

TEST_F(Edition, SupprDUneLiaisonSelectionnee) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 300, 100);
  a.Relie(e, p);
  Clic(120, 131);
  ASSERT_EQ(f().etat, LIAISON_SELECT);
  f().WMKeyUp(VK_DELETE);
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 0);
  EXPECT_EQ(f().listeImage.nbNoeud(), 2);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(a.ui().BeepCount(0), 1);
}

TEST_F(Edition, ChoixDeLaSortieMaxi) {
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
  TSortie* s1 = a.AjouteSortie("S1", 50, 300, 100);
  TSortie* s2 = a.AjouteSortie("S2", 50, 400, 100);
  struct Cas {
    POINT clic;
    TSortie* attendue;
    int bips;
  } cas[] = {{{170, 110}, nullptr, 0}, {{320, 110}, s1, 1}, {{500, 300}, nullptr, 0}, {{420, 120}, s2, 1}};
  for (const Cas& c : cas) {
    a.fen().simulation.SetSortieMax(s2);
    a.ui().Clear();
    a.ui().QueueAnswer(IDOK);
    f().WMCommand(33, 0);
    ASSERT_EQ(a.ui().boxes.size(), 1u);
    EXPECT_EQ(a.ui().boxes[0].text, "Sortie Maxi actuelle : S2 .Cliquez une autre sortie");
    EXPECT_EQ(f().etat, CHOIX_SORTIE);
    EXPECT_EQ(f().modeCurseur, CURSEUR_CROIX);
    Clic(c.clic.x, c.clic.y);
    EXPECT_EQ(a.fen().simulation.GetSortieMax(), c.attendue);
    EXPECT_EQ(a.ui().BeepCount(0), c.bips);
    EXPECT_EQ(f().etat, REPOS);
    EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
  }
  // Cancel leaves the reference exit and returns to rest.
  a.ui().QueueAnswer(IDCANCEL);
  f().WMCommand(33, 0);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
  EXPECT_EQ(a.fen().simulation.GetSortieMax(), s2);
  (void)p;
}

TEST_F(Edition, CreerPosteAnnuleApresSortieMaxi) {
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
  a.ui().QueueAnswer(IDOK);
  f().WMCommand(33, 0);
  ASSERT_EQ(f().modeCurseur, CURSEUR_CROIX);
  f().WMCommand(32, 0);  // no script: the dialog is cancelled
  ASSERT_EQ(a.ui().dialogsSeen.size(), 1u);
  EXPECT_EQ(a.ui().dialogsSeen[0].name, "SAISIE_OPER");
  EXPECT_EQ(f().etat, REPOS);
  // The cross of the exit choice has gone with it: presses select again, none is ignored.
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
  Clic(170, 110);
  EXPECT_EQ(f().etat, POSTE_SELECT);
  Clic(600, 400);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(f().listeImage.nbNoeud(), 1);
  // A double click opens the operation dialog of the station under the pointer.
  f().WMLButtonDblClk(170, 110, MK_LBUTTON);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 2u);
  EXPECT_EQ(a.ui().dialogsSeen[1].name, "SAISIE_OPER");
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(p->GetImageXY(), (POINT{150, 100}));
}

TEST_F(Edition, DoubleClicSurUnPoste) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);
  TPoste* m = a.AjouteMontage("M", 4, 2, 3, 150, 100);  // inputs (155, 130) and (155, 170)
  TSortie* s = a.AjouteSortie("S", 50, 300, 100);
  a.Relie(e, m, 0);
  a.Relie(e, m, 1);
  a.Relie(m, s);
  AjouteLot(m);
  f().idAtelier = 5;
  auto saisie = [&](std::function<void(TDialog&)> f) {
    a.ui().QueueDialog([f](TDialog& d) {
      f(d);
      d.Notify(IDOK, BN_CLICKED);
      return IDOK;
    });
  };

  // A new name, or a new price, changes nothing of the structure.
  saisie([](TDialog& d) { d.Item(ID_NOM_OPER)->UserSetText("Presse"); });
  Presse(170, 110);
  Lache(170, 110);
  f().WMLButtonDblClk(170, 110, MK_LBUTTON);
  Lache(170, 110);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_STREQ(m->GetImageStruct().nom, "Presse");
  saisie([](TDialog& d) { d.Item(ID_PRIX)->UserSetText("75"); });
  f().WMLButtonDblClk(320, 110, MK_LBUTTON);
  EXPECT_EQ(s->GetImageStruct().prix, 75);
  EXPECT_EQ(f().idAtelier, 5);
  EXPECT_EQ(NbLots(), 1);
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 3);
  EXPECT_EQ(f().listeImage.nbNoeud(), 3);

  // Assembly to operation: same station, the link on its lost second input goes.
  saisie([](TDialog& d) { d.Item(ID_LISTE_MODELE)->UserSelect(2); });
  f().WMLButtonDblClk(170, 110, MK_LBUTTON);
  EXPECT_NE(f().idAtelier, 5);
  EXPECT_EQ(NbLots(), 0);
  EXPECT_EQ(f().listeImage.nbNoeud(), 3);
  EXPECT_EQ(m->GetImageStruct().modele, 2);
  EXPECT_EQ(m->GetImageXY(), (POINT{150, 100}));
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 2);

  // Operation to exit: a new station of the new type in its place, without the links.
  a.fen().simulation.SetSortieMax(s);
  saisie([](TDialog& d) { d.Item(ID_LISTE_MODELE)->UserSelect(3); });
  f().WMLButtonDblClk(170, 110, MK_LBUTTON);
  ASSERT_EQ(f().listeImage.nbNoeud(), 3);
  auto* nouveau = static_cast<TImage*>(f().listeImage.Premier());
  EXPECT_EQ(nouveau->GetImageStruct().type, 3);
  EXPECT_EQ(nouveau->GetImageXY(), (POINT{150, 100}));
  EXPECT_EQ(f().listeLiaison.nbNoeud(), 0);
  EXPECT_EQ(f().pFenMach->GetNbMachine(), 0);
  EXPECT_EQ(a.fen().simulation.GetSortieMax(), s);  // another exit: it stays the reference
}

TEST_F(Edition, DoubleClicSurUneLiaison) {
  TEntree* e = a.AjouteEntree("bidule", 10, 20, 100);
  TPoste* p = a.AjouteOperation("PERCAGE", 1, 2, 3, 300, 100);
  TTransfert* l = a.Relie(e, p, 0, 4);
  f().idAtelier = 5;
  a.ui().QueueDialog([](TDialog& d) {
    EXPECT_EQ(d.GetItemText(230), "Poste de début: bidule");
    EXPECT_EQ(d.GetItemText(231), "Poste de fin: PERCAGE");
    d.Item(232)->UserSetText("15");
    d.Notify(IDOK, BN_CLICKED);
    return IDOK;
  });
  Clic(120, 130);
  f().WMLButtonDblClk(120, 130, MK_LBUTTON);
  Lache(120, 130);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 1u);
  EXPECT_EQ(a.ui().dialogsSeen[0].name, "SAISIE_LIAISON");
  EXPECT_EQ(l->GetTempsTransfert(), 15);
  EXPECT_EQ(f().etat, LIAISON_SELECT);
  EXPECT_EQ(f().pLiaisonSel, l);
  EXPECT_EQ(f().idAtelier, 5);
}

TEST_F(Edition, ClicDroitEtDoubleClicHorsModeProf) {
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 300, 100);
  a.Relie(e, p);
  f().WMRButtonDown(120, 130, MK_RBUTTON);
  EXPECT_TRUE(a.ui().boxes.empty());
  EXPECT_TRUE(a.ui().beeps.empty());
  EXPECT_TRUE(a.ui().dialogsSeen.empty());
  f().WMCommand(42, 0);
  ASSERT_EQ(f().prof, 0);
  f().WMLButtonDblClk(120, 130, MK_LBUTTON);
  f().WMLButtonDblClk(320, 110, MK_LBUTTON);
  EXPECT_TRUE(a.ui().dialogsSeen.empty());
}

// A deleted station takes its recorded actions with it, and those of its links: the replay
// then runs only what is left.
TEST_F(Edition, UnPosteSupprimeNEstJamaisRejoue) {
  f().WMCommand(42, 0);  // student clicks first
  a.Tresorerie(10000, 0);
  TEntree* e = a.AjouteEntree("E", 100, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
  TEntree* e2 = a.AjouteEntree("E2", 100, 20, 300);
  a.Relie(e, p);
  a.ui().QueueInput("4");
  f().WMLButtonDown(40, 120, MK_LBUTTON);   // buy 4 at E
  f().WMLButtonDown(110, 130, MK_LBUTTON);  // send them to P
  f().WMLButtonDown(170, 110, MK_LBUTTON);  // launch P
  a.ui().QueueInput("3");
  f().WMLButtonDown(40, 320, MK_LBUTTON);  // buy 3 at E2
  ASSERT_EQ(f().GetPerroquet()->nbNoeud(), 4);
  a.JusquA(5);

  f().WMCommand(42, 0);
  Clic(170, 110);
  f().WMKeyUp(VK_DELETE);
  ASSERT_EQ(f().listeImage.nbNoeud(), 2);
  EXPECT_EQ(f().GetPerroquet()->nbNoeud(), 2);  // the purchases stay
  f().WMCommand(42, 0);

  a.ui().QueueAnswer(IDOK);
  a.temps().pBoutBis->WMLButtonDown(2, 2, MK_LBUTTON);
  a.temps().pBoutBis->WMLButtonUp(2, 2, 0);
  ASSERT_EQ(a.temps().GetEtatExec(), BIS);
  a.JusquA(10);
  EXPECT_EQ(e->GetNbAchetes(), 4);
  EXPECT_EQ(e2->GetNbAchetes(), 3);
  EXPECT_EQ(e->GetPConnexion(3)->n, 4);  // nothing was sent: the link went with P
}

}  // namespace

// A deleted station's bent link leaves nothing on screen: every segment and the label go, at
// either end, with only what was invalidated repainted.
TEST_F(Edition, SupprDUnPosteEffaceToutesSesLiaisonsCoudees) {
  for (const bool debut : {true, false}) {
    SCOPED_TRACE(debut ? "poste de départ" : "poste d'arrivée");
    Atelier b;
    b.fen().WMCommand(42, 0);
    TEntree* e = b.AjouteEntree("E", 10, 20, 100);          // output (65, 130)
    TPoste* p = b.AjouteOperation("P", 1, 2, 3, 300, 300);  // input (305, 330)
    TTransfert* l = b.Relie(e, p);
    l->Insere(200, 130, l->FinPtInter());
    l->Insere(200, 330, l->FinPtInter());
    TBitmap& surface = b.Peint();
    const COLORREF sol = surface.GetPixel(400, 200);
    const POINT milieux[] = {{130, 130}, {200, 230}, {260, 330}};
    for (POINT m : milieux) ASSERT_EQ(surface.GetPixel(m.x, m.y), TabCouleur[NOIR]);
    const POINT clic = debut ? POINT{30, 110} : POINT{330, 310};
    b.fen().WMLButtonDown(clic.x, clic.y, MK_LBUTTON);
    b.fen().WMLButtonUp(clic.x, clic.y, 0);
    b.fen().UpdateWindow();
    ASSERT_EQ(b.fen().etat, POSTE_SELECT);
    b.fen().WMKeyUp(VK_DELETE);
    ASSERT_EQ(b.fen().listeLiaison.nbNoeud(), 0);
    b.fen().UpdateWindow();
    for (POINT m : milieux) EXPECT_EQ(surface.GetPixel(m.x, m.y), sol) << m.x << "," << m.y;
    // The label "t : 1" / "l : 1" by the last segment's middle is gone too.
    const POINT label = {252, 330};
    int encre = 0;
    for (int y = label.y - 14; y < label.y + 14; ++y)
      for (int x = label.x - 14; x < label.x + 14; ++x) encre += surface.GetPixel(x, y) != sol;
    EXPECT_EQ(encre, 0);
  }
}

// "Créer Poste" and "Sortie Maxi" are editing commands: chosen outside teacher mode they switch
// it on (check mark included), so that the next click places the station or chooses the exit.
TEST(EditionHorsModeProf, CreerPosteEtSortieMaxiPassentEnModeProf) {
  Atelier a;
  TFenPrinc& f = a.fen();
  ASSERT_EQ(f.prof, 0);
  // The keys were another window's: Escape must reach the workshop while the station waits.
  f.Show(SW_SHOWNORMAL);
  QApplication::setActiveWindow(f.peer->frame);
  f.pFenHisto->SetFocus();
  ASSERT_FALSE(f.HasFocus());
  a.ui().QueueDialog([](TDialog& d) {
    d.Notify(IDOK, BN_CLICKED);
    return IDOK;
  });
  f.WMCommand(32, 0);
  EXPECT_TRUE(f.HasFocus());
  EXPECT_EQ(f.prof, 1);
  EXPECT_TRUE(f.GetMenu()->IsChecked(42));
  EXPECT_EQ(f.etat, POSE_POSTE);
  f.WMLButtonDown(200, 200, MK_LBUTTON);
  EXPECT_EQ(f.listeImage.nbNoeud(), 1);

  f.WMCommand(42, 0);
  ASSERT_EQ(f.prof, 0);
  a.ui().QueueAnswer(IDOK);
  f.WMCommand(33, 0);
  EXPECT_EQ(f.prof, 1);
  EXPECT_EQ(f.etat, CHOIX_SORTIE);
  EXPECT_EQ(f.modeCurseur, CURSEUR_CROIX);
}

// Escape gives up a station waiting to be placed, an exit to be chosen and a selection; the
// frame of the station selected by a double click whose dialog was cancelled goes too.
TEST_F(Edition, EchapEtAnnulerNeLaissentNiPoseNiCadre) {
  CreePoste(2);
  ASSERT_EQ(f().etat, POSE_POSTE);
  f().WMMouseMove(200, 200, 0);
  ASSERT_EQ(f().modeCurseur, CURSEUR_CROIX);
  f().WMKeyDown(VK_ESCAPE);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);
  Clic(200, 200);
  EXPECT_EQ(f().listeImage.nbNoeud(), 0);

  a.ui().QueueAnswer(IDOK);
  f().WMCommand(33, 0);
  ASSERT_EQ(f().etat, CHOIX_SORTIE);
  f().WMKeyDown(VK_ESCAPE);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(f().modeCurseur, CURSEUR_FLECHE);

  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
  TBitmap& surface = a.Peint();
  const TBitmap propre(surface);
  auto cadres = [&] {
    f().UpdateWindow();
    const RECT r = p->GetImageRect();
    int differents = 0;
    for (int y = r.top - 2; y < r.bottom + 2; ++y)
      for (int x = r.left - 2; x < r.right + 2; ++x) differents += surface.GetPixel(x, y) != propre.GetPixel(x, y);
    return differents;
  };
  Clic(170, 110);
  ASSERT_EQ(f().etat, POSTE_SELECT);
  ASSERT_GT(cadres(), 0);
  f().WMKeyDown(VK_ESCAPE);
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(cadres(), 0);

  Presse(170, 110);
  Lache(170, 110);
  f().UpdateWindow();
  f().WMLButtonDblClk(170, 110, MK_LBUTTON);  // no script: "Annule"
  Lache(170, 110);
  ASSERT_EQ(a.ui().dialogsSeen.back().name, "SAISIE_OPER");
  EXPECT_EQ(f().etat, REPOS);
  EXPECT_EQ(cadres(), 0);
}

// A station placed by a click near the edge of the workshop shows whole where it was put, even
// when the scroll bars it brings cover that edge.
TEST_F(Edition, UnPostePoseAuBordResteEnVue) {
  f().Show(SW_SHOWNORMAL);
  const RECT rc = f().GetClientRect();
  ASSERT_EQ(f().Scroller->YRange, 0);
  for (POINT clic : {POINT{rc.right - 20, 100}, POINT{100, rc.bottom - 10}, POINT{rc.right - 20, rc.bottom - 10}}) {
    CreePoste(2);
    ASSERT_EQ(f().etat, POSE_POSTE);
    Clic(clic.x, clic.y);
    auto* nouveau = static_cast<TImage*>(f().listeImage.Premier());
    const RECT r = nouveau->GetImageRect(), vu = f().GetClientRect();
    const int dx = f().Scroller->XPos * f().Scroller->XUnit, dy = f().Scroller->YPos * f().Scroller->YUnit;
    EXPECT_LE(r.right - dx, vu.right) << clic.x << "," << clic.y;
    EXPECT_LE(r.bottom - dy, vu.bottom) << clic.x << "," << clic.y;
    EXPECT_GE(r.left - dx, 0) << clic.x << "," << clic.y;
    EXPECT_GE(r.top - dy, 0) << clic.x << "," << clic.y;
    f().Scroller->ScrollTo(0, 0);
  }
}

// Stations beyond the visible area: the workshop gets scroll bars that reach them; drawing,
// invalidation and clicks follow the scroll position. Without such stations there are no bars.
TEST_F(Edition, AtelierDefileJusquAuxPostesHorsDeLaZoneVisible) {
  f().Show(SW_SHOWNORMAL);
  QScrollBar* hbar = f().peer->box->hbar;
  QScrollBar* vbar = f().peer->box->vbar;
  a.AjouteEntree("E", 10, 20, 100);
  f().MisAJourDefilement();
  EXPECT_EQ(f().Scroller->XRange, 0);
  EXPECT_EQ(f().Scroller->YRange, 0);
  EXPECT_FALSE(hbar->isVisible());
  EXPECT_FALSE(vbar->isVisible());
  // Without bars the drawing takes the whole area.
  EXPECT_EQ(f().GetClientRect().right, f().peer->box->width());
  EXPECT_EQ(f().GetClientRect().bottom, f().peer->box->height());

  const RECT rc = f().GetClientRect();
  TPoste* loin = a.AjouteOperation("Loin", 1, 2, 3, rc.right + 300, rc.bottom + 200);
  const RECT r = loin->GetImageRect();
  EXPECT_TRUE(hbar->isVisible());
  EXPECT_TRUE(vbar->isVisible());
  const RECT vu = f().GetClientRect();  // less the bars
  EXPECT_GE(f().Scroller->XRange, r.right - vu.right);
  EXPECT_GE(f().Scroller->YRange, r.bottom - vu.bottom);
  f().Scroller->ScrollTo(f().Scroller->XRange, f().Scroller->YRange);
  const int dx = f().Scroller->XPos, dy = f().Scroller->YPos;
  TBitmap& surface = a.Peint();
  const COLORREF sol = TabCouleur[GRIS_CLAIR];
  auto encre = [&] {
    int n = 0;
    for (int y = r.top - dy; y < r.bottom - dy; ++y)
      for (int x = r.left - dx; x < r.right - dx; ++x) n += surface.GetPixel(x, y) != sol;
    return n;
  };
  EXPECT_GT(encre(), 100);  // the station, at its place less the scroll offset
  // A click where it shows selects it; Delete takes it away and its place is repainted.
  Clic((r.left + r.right) / 2 - dx, (r.top + r.bottom) / 2 - dy);
  ASSERT_EQ(f().etat, POSTE_SELECT);
  EXPECT_EQ(f().pImageSel, loin);
  f().WMKeyUp(VK_DELETE);
  ASSERT_EQ(f().listeImage.nbNoeud(), 1);
  f().UpdateWindow();
  EXPECT_EQ(encre(), 0);
  EXPECT_FALSE(hbar->isVisible());
  EXPECT_FALSE(vbar->isVisible());
}

// The window made small enough for the bars, then large again: the bars go and the workshop
// takes their room back, to the window's edges (the child-window area lays itself out again).
TEST_F(Edition, LesBarresPartiesLAtelierReprendToutLaPlace) {
  a.AjouteEntree("E", 10, 600, 400);
  f().Show(SW_SHOWNORMAL);
  TApplication::ProcessMessages();
  QWidget* fenetre = f().peer->frame->window();
  auto* box = f().peer->box;
  fenetre->resize(400, 300);
  TApplication::ProcessMessages();
  ASSERT_TRUE(box->hbar->isVisible());
  ASSERT_TRUE(box->vbar->isVisible());
  fenetre->resize(1000, 800);
  TApplication::ProcessMessages();
  EXPECT_FALSE(box->hbar->isVisible());
  EXPECT_FALSE(box->vbar->isVisible());
  const QSize vu = f().peer->mdi->viewport()->size();
  EXPECT_EQ(vu.width(), box->width());
  EXPECT_EQ(vu.height(), box->height());
  EXPECT_EQ(f().peer->surface.Width(), vu.width());
  EXPECT_EQ(f().peer->surface.Height(), vu.height());
  EXPECT_EQ(f().GetClientRect().right, box->width());
  EXPECT_EQ(f().GetClientRect().bottom, box->height());
}
