// The simulation alone, with no window: what each minute tells (end of week, the week's balance,
// bankruptcy, blocked), its observers, the runs through the pauses and the resets, and its
// stations' workshop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/poste.h"
#include "engine/transfer.h"
#include "simulation/simulation.h"
#include "support/fiches.h"

namespace {

// Writes down every outcome it is told.
class Temoin : public ObservateurSimulation {
 public:
  void FinMinute(const ResultatMinute& r) override { vus.push_back(r); }
  std::vector<ResultatMinute> vus;
};

void Tresorerie(TSimulation& s, int32_t init, int32_t depenses) {
  TresorStruct t{};
  t.tresorInit = init;
  t.depenses = depenses;
  s.tresor.SetTresorStruct(t);
}

// An entry, an operation on machine 1 and an exit, linked; ten pieces bought before the run.
struct Petit {
  Petit() {
    Tresorerie(s, 10000, 3000);
    e = new TEntree(nullptr, FicheEntree("Acier", 100));
    p = new TPoste(nullptr, FicheOperation("Tour", 1, 5, 10));
    so = new TSortie(nullptr, FicheSortie("Vente", 500));
    s.listeImage.Append(e);
    s.listeImage.Append(p);
    s.listeImage.Append(so);
    s.listeLiaison.Append(new TTransfert(nullptr, e, e->GetPConnexion(3), p, p->GetPConnexion(0)));
    s.listeLiaison.Append(new TTransfert(nullptr, p, p->GetPConnexion(3), so, so->GetPConnexion(0)));
    ImageStruct courante;
    s.listeMachine.Reconstruit(s.listeImage, courante);
  }
  TSimulation s;
  TEntree* e;
  TPoste* p;
  TSortie* so;
};

TEST(Simulation, LesSemainesDisentCeQuiSEstPasse) {
  const struct {
    int32_t init, depenses;
    unsigned semaine1, semaine2;
    int fin;
  } cas[] = {
      // Enough money: a pause at 2400, blocked at 4800.
      {10000, 3000, EV_FIN_SEMAINE | EV_PAUSE | EV_BILAN_SEMAINE,
       EV_FIN_SEMAINE | EV_PAUSE | EV_BILAN_SEMAINE | EV_BLOQUE, 4800},
      // Exactly nothing left is no bankruptcy; one short is, and ends the run at 2400.
      {3000, 1500, EV_FIN_SEMAINE | EV_PAUSE | EV_BILAN_SEMAINE,
       EV_FIN_SEMAINE | EV_PAUSE | EV_BILAN_SEMAINE | EV_BLOQUE, 4800},
      {2999, 3000, EV_FIN_SEMAINE | EV_PAUSE | EV_BILAN_SEMAINE | EV_BLOQUE | EV_FAILLITE, 0, 2400},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.init);
    TSimulation s;
    Tresorerie(s, c.init, c.depenses);
    Temoin temoin;
    s.AjouteObservateur(&temoin);
    const ResultatMinute r = s.JoueJusqua(TEMPS_FIN);
    EXPECT_EQ(r.t, c.fin);
    EXPECT_EQ(s.temps.GetTemps(), c.fin);
    ASSERT_EQ((int)temoin.vus.size(), c.fin);
    for (int t = 1; t <= c.fin; ++t) {
      const ResultatMinute& m = temoin.vus[t - 1];
      EXPECT_EQ(m.t, t);
      const unsigned attendu = t == 2400 ? c.semaine1 : t == 4800 ? c.semaine2 : 0;
      ASSERT_EQ(m.evenements, attendu) << t;
      EXPECT_EQ(m.bilanSemaine, t == 2400 ? 1 : t == 4800 ? 2 : 0) << t;
    }
    EXPECT_EQ(r.A(EV_FAILLITE), c.fin == 2400);
    EXPECT_TRUE(s.EstBloquee());
    // The week's balance is taken at its minute, after the expenses.
    EXPECT_EQ(s.bilanSemaine1.GetTemps(), 2400);
    EXPECT_EQ(s.bilanSemaine1.etatTresor.tresor, c.init - c.depenses);
    EXPECT_EQ(s.bilanSemaine2.GetTemps(), c.fin == 4800 ? 4800 : 0);
    // Blocked: nothing more is played until a reset.
    EXPECT_EQ(s.JoueJusqua(TEMPS_FIN).evenements, 0u);
    EXPECT_EQ((int)temoin.vus.size(), c.fin);
    s.RAZ(true, true);
    EXPECT_FALSE(s.EstBloquee());
    EXPECT_EQ(s.temps.GetTemps(), 0);
    EXPECT_EQ(s.tresor.tresor, c.init);
    s.JoueJusqua(10);
    EXPECT_EQ(s.temps.GetTemps(), 10);
    s.RetireObservateur(&temoin);
    s.JoueJusqua(20);
    EXPECT_EQ((int)temoin.vus.size(), c.fin + 10);
  }
  // Past the last minute, only blocked.
  TSimulation s;
  EXPECT_EQ(s.Top(4801).evenements, (unsigned)EV_BLOQUE);
  EXPECT_TRUE(s.EstBloquee());
}

TEST(Simulation, SesPostesEnDemandentASonAtelier) {
  Petit a;
  // Bought through the simulation's treasury.
  EXPECT_EQ(a.e->Achete(10), 10);
  EXPECT_EQ(a.s.tresor.tresor, 9000);
  a.s.SetSortieMax(a.so);
  EXPECT_EQ(a.so->GetSortieMax(), a.so);
  // Launched: counted by the workshop, recorded by its recorder.
  a.p->Action();
  EXPECT_EQ(a.s.GetNbLancements(), 1u);
  EXPECT_EQ(a.s.perroquet.nbNoeud(), 1);
  // The exit sells into the simulation's treasury; the machine is recorded from the walks.
  a.s.temps.SetEtatExec(PROG);
  const ResultatMinute r = a.s.JoueJusqua(200);
  EXPECT_EQ(r.evenements, 0u);
  EXPECT_GT(a.so->GetNbVendues(), 0);
  EXPECT_EQ(a.s.tresor.ventes, 500 * a.so->GetNbVendues());
  TMachine* m = a.s.listeMachine.TrouveMachine(1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetOccup(3), -1) << "setting up";
  EXPECT_EQ(m->GetOccup(12), 1) << "producing";
  // A deleted reference exit is no longer the workshop's reference.
  a.s.listeImage.Supprime(a.so);
  EXPECT_EQ(a.s.GetSortieMax(), nullptr);
}

}  // namespace
