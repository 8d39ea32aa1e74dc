// A whole manual run through the real clock, then its replay (BIS) from the start: the replay
// ends exactly where the manual run did.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/batch.h"
#include "reports/tfenhist.h"
#include "support/atelier.h"

TEST(Scenario, RunManuelPuisBisIdentique) {
  Atelier a;
  a.Tresorerie(10000, 3000);
  TEntree* e = a.AjouteEntree("Acier", 100, 20, 100);        // output (65, 130)
  TPoste* p = a.AjouteOperation("Tour", 1, 3, 2, 150, 100);  // input (155, 130), output (215, 130)
  TSortie* s = a.AjouteSortie("Vente", 400, 300, 100);       // input (305, 130)
  TTransfert* l1 = a.Relie(e, p, 0, 2);
  a.Relie(p, s, 0, 1);
  auto clic = [&](int x, int y) { a.fen().WMLButtonDown(x, y, MK_LBUTTON); };
  auto achat = [&](const char* n) {
    a.ui().QueueInput(n);
    clic(40, 120);
  };

  // Minute 0, before the clock starts.
  achat("20");
  clic(110, 130);  // send the 20 pieces to the lathe
  clic(185, 125);  // launch production
  EXPECT_EQ(p->GetEtat(), REGLAGE);
  a.JusquA(2);
  EXPECT_EQ(l1->GetNbEnCours(), 0);
  EXPECT_EQ(p->GetPConnexion(0)->n, 20);
  a.JusquA(50);
  clic(260, 130);  // finished pieces to the exit
  a.JusquA(100);
  achat("99999");  // beyond 16 bits: clamped, then limited by the treasury
  clic(110, 130);
  a.JusquA(150);
  clic(260, 130);
  a.JusquA(2400);  // end of week 1: the clock pauses
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 0);
  a.JusquA(2500);
  a.ui().QueueInput("5");
  a.fen().WMRButtonDown(260, 130, MK_RBUTTON);  // five pieces only
  a.JusquA(2600);
  clic(260, 130);
  a.JusquA(4800);
  ASSERT_EQ(a.temps().pAffTemps->bloque, 1);
  EtatRun manuel = Releve(a);
  EXPECT_GT(manuel.tresor.ventes, 0);
  EXPECT_LT(manuel.tresor.achats, 0);
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 9);

  // BIS, confirmed: reset keeping the recorder, then the clock starts by itself.
  a.ui().QueueAnswer(IDOK);
  Clique(a.temps().pBoutBis);
  EXPECT_EQ(a.temps().GetEtatExec(), BIS);
  EXPECT_EQ(a.Minute(), 0);
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 1);
  a.JusquA(4800);
  EtatRun rejoue = Releve(a);
  EXPECT_EQ(rejoue, manuel);
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 9);
  EXPECT_EQ(a.ui().dialogsSeen.size(), 3u);  // the replay opens no dialog
}

// ------------------------------------------------------------------ generated plays

namespace {

// Everything a replay must give back: the batch's whole-state JSON (treasury, stations, transit,
// machine loads, both week balances), every machine minute, the history and each link's batch.
struct Photo {
  std::string json;
  std::vector<int> occupation;
  std::vector<int32_t> histo;
  std::vector<int> liaisons;
  bool operator==(const Photo&) const = default;
};

// The boxes shown before `debut` belong to an earlier run.
Photo Photographie(Atelier& a, size_t debut) {
  Photo p;
  bool faillite = false;
  for (size_t i = debut; i < a.ui().boxes.size(); ++i) faillite |= a.ui().boxes[i].caption == "FAILLITE";
  p.json = EtatJson(a.fen().simulation, nullptr, faillite);
  // Resets leave the week balances as they were: one taken after this minute is the previous run's.
  const size_t s1 = p.json.find("\"semaine1\":"), s2 = p.json.find(",\"semaine2\":");
  if (a.Minute() < 4800) p.json = p.json.substr(0, s2) + ",\"semaine2\":null}}";
  if (a.Minute() < 2400) p.json = p.json.substr(0, s1) + "\"semaine1\":null,\"semaine2\":null}}";
  for (int m = 0; m < a.fen().pFenMach->GetNbMachine(); ++m)
    for (int t = 0; t < 4800; ++t) p.occupation.push_back(a.fen().listeMachine.GetMachine(m)->GetOccup(t));
  p.histo.assign(a.fen().histo.tabTresor, a.fen().histo.tabTresor + TFenHisto::NB_MINUTES);
  auto& ll = a.fen().listeLiaison;
  for (int i = 0; i < ll.nbNoeud(); ++i) {
    auto* l = static_cast<TTransfert*>(ll.GetPt(i));
    p.liaisons.push_back(l->GetNbEnCours());
  }
  return p;
}

POINT Centre(TImage* im) {
  const RECT r = im->GetImageRect();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT Milieu(TLiaison* l) {
  const auto pts = l->GetPolyligne();
  return POINT{(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2};
}

struct Jeu {
  std::vector<int> minutes;  // when the student acts, in order (repeats: several clicks)
  int arret;                 // where the student stops (4800: the whole run)
  std::vector<int> photos;   // minutes at which both runs are compared on the way
};

}  // namespace

// Random manual plays made by clicks while the clock runs, each then replayed by BIS: at every
// compared minute and at the end both runs are the same, bankruptcies and week ends included.
TEST(Scenario, JeuxManuelsAleatoiresRejouesALIdentique) {
  std::mt19937 alea(20261220);
  int faillites = 0, finsDeSemaine = 0;
  for (int jeu = 0; jeu < 40; ++jeu) {
    SCOPED_TRACE("jeu " + std::to_string(jeu));
    Atelier a;
    std::uniform_int_distribution<int> tresor(200, 6000), depenses(0, 4000);
    a.Tresorerie(tresor(alea), depenses(alea));
    TEntree* acier = a.AjouteEntree("Acier", 10, 20, 20);
    TEntree* cuivre = a.AjouteEntree("Cuivre", 40, 20, 220);
    TPoste* tour = a.AjouteOperation("Tour", 1, 10, 3, 170, 20);
    TPoste* fraise = a.AjouteOperation("Fraise", 1, 15, 4, 170, 220);
    TPoste* montage = a.AjouteMontage("Montage", 2, 20, 5, 340, 110);
    TSortie* vente = a.AjouteSortie("Vente", 300, 520, 110);
    std::vector<TTransfert*> liens = {a.Relie(acier, tour, 0, 2), a.Relie(cuivre, fraise, 0, 0),
                                      a.Relie(tour, montage, 0, 1), a.Relie(fraise, montage, 1, 3),
                                      a.Relie(montage, vente, 0, 1)};
    liens[3]->SetLotTransfert(2);
    std::vector<TImage*> postes = {acier, cuivre, tour, fraise, montage};
    // A reset keeps each station's launch flag, so a replay starts with every station launched
    // in the play: the play starts so too (stations tried, then a reset that empties the record).
    for (TImage* p : {tour, fraise, montage}) {
      const POINT c = Centre(p);
      a.fen().WMLButtonDown(c.x, c.y, MK_LBUTTON);
    }
    a.ui().QueueAnswer(IDOK);
    Clique(a.temps().pBoutRAZ);
    ASSERT_EQ(a.fen().GetPerroquet()->nbNoeud(), 0);

    Jeu j;
    std::uniform_int_distribution<int> minute(0, 4800), nb(0, 60);
    for (int i = nb(alea) % 50 + 10; i > 0; --i) j.minutes.push_back(minute(alea));
    // The instants where the order of a tick matters most: before the start, the week ends.
    for (int t : {0, 2400, 4800})
      if (alea() % 2) j.minutes.push_back(t);
    std::sort(j.minutes.begin(), j.minutes.end());
    j.arret = alea() % 3 ? 4800 : minute(alea);
    // Minute 0 is left out: its clicks replay at the start of the first tick.
    for (int i = 0; i < 2 && j.arret > 0; ++i) j.photos.push_back(1 + minute(alea) % j.arret);
    std::sort(j.photos.begin(), j.photos.end());

    auto agit = [&] {
      std::uniform_int_distribution<int> quoi(0, 9), n(-5, 40);
      const int q = quoi(alea);
      if (q < 3) {  // a purchase
        a.ui().QueueInput(std::to_string(n(alea)));
        const POINT p = Centre(q == 0 ? static_cast<TImage*>(acier) : cuivre);
        a.fen().WMLButtonDown(p.x, p.y, MK_LBUTTON);
      } else if (q < 6) {  // a launch
        const POINT p = Centre(postes[2 + alea() % 3]);
        a.fen().WMLButtonDown(p.x, p.y, MK_LBUTTON);
      } else if (q < 8) {  // every waiting piece along a link
        const POINT p = Milieu(liens[alea() % liens.size()]);
        a.fen().WMLButtonDown(p.x, p.y, MK_LBUTTON);
      } else {  // a number of pieces, or some taken back
        a.ui().QueueInput(std::to_string(n(alea) / 2));
        const POINT p = Milieu(liens[alea() % liens.size()]);
        a.fen().WMRButtonDown(p.x, p.y, MK_RBUTTON);
      }
    };

    // MAN: the clicks land while the clock shows their minute, between two ticks.
    std::vector<Photo> manuel;
    size_t k = 0, ph = 0;
    auto bloque = [&] { return a.temps().pAffTemps->bloque != 0; };
    for (int t = 0;; ++t) {
      if (t > 0) {
        a.JusquA(t);
        if (a.Minute() != t) break;  // blocked: bankruptcy or the end
      }
      while (k < j.minutes.size() && j.minutes[k] == t) {
        agit();
        ++k;
      }
      while (ph < j.photos.size() && j.photos[ph] == t) {
        manuel.push_back(Photographie(a, 0));
        ++ph;
      }
      if (t == j.arret || bloque()) break;
    }
    const int fin = a.Minute();
    manuel.push_back(Photographie(a, 0));
    TresorStruct ts;
    a.tresor().GetTresorStruct(ts);
    faillites += ts.tresor < 0;
    finsDeSemaine += j.arret >= 2400 && std::count(j.minutes.begin(), j.minutes.end(), 2400) > 0;
    const size_t nbDialogues = a.ui().dialogsSeen.size();

    // BIS, confirmed: the same minutes from the start, by the recorder alone.
    a.ui().QueueAnswer(IDOK);
    Clique(a.temps().pBoutBis);
    ASSERT_EQ(a.temps().GetEtatExec(), BIS);
    const size_t debut = a.ui().boxes.size();
    std::vector<Photo> rejoue;
    for (int t : j.photos) {
      if (t > a.Minute()) a.JusquA(t);
      if (a.Minute() == t) rejoue.push_back(Photographie(a, debut));
    }
    a.JusquA(fin);
    rejoue.push_back(Photographie(a, debut));
    EXPECT_EQ(a.ui().dialogsSeen.size(), nbDialogues) << "the replay asks nothing";
    ASSERT_EQ(rejoue.size(), manuel.size());
    for (size_t i = 0; i < manuel.size(); ++i) {
      EXPECT_EQ(rejoue[i].json, manuel[i].json) << "photo " << i;
      EXPECT_TRUE(rejoue[i] == manuel[i]) << "photo " << i;
    }
  }
  // The draws do reach the cases that tell the tick's order apart.
  EXPECT_GT(faillites, 0);
  EXPECT_GT(finsDeSemaine, 0);
}

// The two plays where the replay used to land inside the tick instead of after it.
TEST(Scenario, BisRejoueLaMinuteApresToutLeTop) {
  {  // a launch at 100: the set-up counts from the next minute, nine minutes on record by 200
    Atelier a;
    TPoste* p = a.AjouteOperation("Tour", 1, 10, 5, 150, 100);
    a.JusquA(100);
    const POINT c = Centre(p);
    a.fen().WMLButtonDown(c.x, c.y, MK_LBUTTON);
    a.JusquA(200);
    auto reglage = [&] {
      int n = 0;
      for (int t = 0; t < 200; ++t) n += a.fen().listeMachine.GetMachine(0)->GetOccup(t) < 0;
      return n;
    };
    EXPECT_EQ(reglage(), 9);
    a.ui().QueueAnswer(IDOK);
    Clique(a.temps().pBoutBis);
    a.JusquA(200);
    EXPECT_EQ(reglage(), 9);
  }
  {  // a purchase at 2400 comes after the week's expenses: four pieces, and the run goes on
    Atelier a;
    a.Tresorerie(1000, 600);
    TEntree* e = a.AjouteEntree("Acier", 100, 20, 100);
    a.JusquA(2400);
    a.ui().QueueInput("10");
    const POINT c = Centre(e);
    a.fen().WMLButtonDown(c.x, c.y, MK_LBUTTON);
    a.JusquA(4000);
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run ? "BIS" : "MAN");
      TresorStruct ts;
      a.tresor().GetTresorStruct(ts);
      EXPECT_EQ(e->GetPConnexion(3)->n, 4);
      EXPECT_EQ(a.Minute(), 4000);
      EXPECT_EQ(ts.tresor, 0);
      EXPECT_EQ(a.ui().boxes.size(), 0u);  // no bankruptcy
      a.ui().QueueAnswer(IDOK);
      Clique(a.temps().pBoutBis);
      a.ui().Clear();
      a.JusquA(4000);
    }
  }
}
