// The search for a good programme: what it finds on a workshop whose best programme is known,
// never worse than its start, the same file for the same seed and runs whatever the threads, a
// stopped search keeping its best, and every programme it returns replaying to its figures, also
// through the program's command line and its batch.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <atomic>
#include <string>
#include <vector>

#include "app/ligne_commande.h"
#include "engine/fichier_atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "optimiseur/optimiseur.h"
#include "platform/fichier.h"
#include "simulation/simulation.h"
#include "support/fiches.h"
#include "support/processus.h"

namespace {

std::vector<uint8_t> Octets(const std::string& chemin) {
  TFicLecture f;
  EXPECT_TRUE(f.Ouvre(chemin)) << chemin;
  return f.data;
}

const std::string kExemple = KAV_SOURCE_DIR "/examples/atelier.kav";
const std::string kExemplePrg = KAV_SOURCE_DIR "/examples/atelier.prg";

// The programme file's figures, read into a fresh simulation and played as the batch plays it.
Note Rejoue(const std::vector<uint8_t>& atelier, const std::vector<uint8_t>& programme) {
  Evaluateur e;
  std::string m;
  EXPECT_TRUE(e.Charge(atelier, m)) << m;
  EXPECT_TRUE(e.Lit(programme, m)) << m;
  return e.Joue();
}

OptionsRecherche Essais(long n, uint64_t graine = 1, int fils = 1) {
  OptionsRecherche o;
  o.essais = n;
  o.graine = graine;
  o.fils = fils;
  return o;
}

// One entry (10 a piece), one operation of 1000 minutes a piece with no set-up, one exit (500 a
// piece). Two weeks hold 4800 minutes: the machine makes four pieces and no fifth, so the best is
// to buy exactly four and launch the station at once, in two lots (a purchase and a launch: no
// programme sells anything with fewer). Treasury 1000 - 4 x 10 + 4 x 500 - 2 x 100 = 2760.
std::vector<uint8_t> AtelierAQuatrePieces() {
  TSimulation s;
  TresorStruct t{};
  t.tresorInit = 1000;
  t.depenses = 100;
  s.tresor.SetTresorStruct(t);
  auto* e = new TEntree(nullptr, FicheEntree("Acier", 10));
  auto* p = new TPoste(nullptr, FicheOperation("Tour", 1, 0, 1000));
  auto* so = new TSortie(nullptr, FicheSortie("Vente", 500));
  s.listeImage.Append(e);
  s.listeImage.Append(p);
  s.listeImage.Append(so);
  s.listeLiaison.Append(new TTransfert(nullptr, e, e->GetPConnexion(3), p, p->GetPConnexion(0)));
  s.listeLiaison.Append(new TTransfert(nullptr, p, p->GetPConnexion(3), so, so->GetPConnexion(0)));
  TFicEcriture f;
  WINDOWPLACEMENT placement[6]{};
  EXPECT_TRUE(EcritFichierAtelier(f, 77, placement, t, s.listeImage, s.listeLiaison));
  return f.data;
}

TEST(Optimiseur, TrouveLeMeilleurProgrammeConnuALaMain) {
  const std::vector<uint8_t> atelier = AtelierAQuatrePieces();
  const ResultatRecherche r = Optimise(atelier, nullptr, Essais(400, 3, 2));
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_FALSE(r.note.faillite);
  EXPECT_EQ(r.note.tresor, 2760);
  EXPECT_EQ(r.note.pieces, 4);
  EXPECT_EQ(r.note.lots, 2);
  EXPECT_EQ(r.essais, 400);
  EXPECT_EQ(Rejoue(atelier, r.programme), r.note);
}

// From a programme of the generated workshop and from the example's: the result is at least the
// start, and its file replays to what is reported.
TEST(Optimiseur, JamaisPireQueLeDepartEtRejoueCeQuIlAnnonce) {
  const struct {
    std::string atelier, programme;
  } cas[] = {
      {KAV_SOURCE_DIR "/tests/donnees/grand/atelier.kav", KAV_SOURCE_DIR "/tests/donnees/grand/programme-2.prg"},
      {kExemple, kExemplePrg},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.atelier);
    const std::vector<uint8_t> atelier = Octets(c.atelier), depart = Octets(c.programme);
    const ResultatRecherche r = Optimise(atelier, &depart, Essais(120, 5, 2));
    ASSERT_EQ(r.code, 0) << r.message;
    EXPECT_EQ(r.depart, Rejoue(atelier, depart));
    EXPECT_FALSE(Meilleure(r.depart, r.note));
    EXPECT_EQ(Rejoue(atelier, r.programme), r.note);
  }
  // The example's start, 65 400, is beaten within a few hundred runs.
  const std::vector<uint8_t> atelier = Octets(kExemple), depart = Octets(kExemplePrg);
  const ResultatRecherche r = Optimise(atelier, &depart, Essais(600));
  EXPECT_EQ(r.depart.tresor, 65400);
  EXPECT_GT(r.note.tresor, 65400);
}

TEST(Optimiseur, MemeGraineEtMemesEssaisMemeFichierQuelsQueSoientLesFils) {
  const std::vector<uint8_t> atelier = Octets(kExemple);
  const ResultatRecherche seul = Optimise(atelier, nullptr, Essais(500, 9, 1));
  const ResultatRecherche trois = Optimise(atelier, nullptr, Essais(500, 9, 3));
  ASSERT_EQ(seul.code, 0);
  EXPECT_FALSE(seul.programme.empty());
  EXPECT_EQ(seul.programme, trois.programme);
  EXPECT_EQ(seul.note, trois.note);
  // Another seed goes elsewhere.
  const ResultatRecherche autre = Optimise(atelier, nullptr, Essais(500, 10, 3));
  EXPECT_NE(autre.programme, seul.programme);
}

// Stopped from outside after its first generations, the search returns the best it had, which
// replays to its figures.
TEST(Optimiseur, ArreteeRendLeMeilleurTrouve) {
  const std::vector<uint8_t> atelier = Octets(kExemple), depart = Octets(kExemplePrg);
  std::atomic<bool> arret{false};
  OptionsRecherche o = Essais(1000000, 2, 2);
  o.arret = &arret;
  Note vue;
  long generations = 0;
  o.progres = [&](const ProgresRecherche& p) {
    vue = p.meilleure;
    if (++generations == 5) arret = true;
  };
  const ResultatRecherche r = Optimise(atelier, &depart, o);
  ASSERT_EQ(r.code, 0);
  EXPECT_LT(r.essais, 1000);
  EXPECT_EQ(r.note, vue);
  EXPECT_FALSE(Meilleure(r.depart, r.note));
  EXPECT_EQ(Rejoue(atelier, r.programme), r.note);
}

TEST(Optimiseur, FichiersRefuses) {
  const std::vector<uint8_t> atelier = Octets(kExemple);
  const std::vector<uint8_t> pasUnAtelier = {'K', 'A', 'V'};
  EXPECT_EQ(Optimise(pasUnAtelier, nullptr, Essais(10)).code, 1);
  // A programme of another workshop.
  const std::vector<uint8_t> autre = Octets(KAV_SOURCE_DIR "/tests/donnees/grand/programme-2.prg");
  const ResultatRecherche r = Optimise(atelier, &autre, Essais(10));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.departRefuse);
}

TEST(Optimiseur, LigneDeCommande) {
  LigneDeCommande l;
  std::string m;
  ASSERT_EQ(LitLigneDeCommande({"--optimiser", "a.kav", "--programme", "p.prg", "--essais", "50", "--graine", "4",
                                "--sortie", "b.prg", "--json", "--paralleles", "2"},
                               l, m),
            0)
      << m;
  EXPECT_EQ(l.action, LigneDeCommande::Optimiser);
  EXPECT_EQ(l.optimiseur.atelier, "a.kav");
  EXPECT_EQ(l.optimiseur.programme, "p.prg");
  EXPECT_EQ(l.optimiseur.essais, 50);
  EXPECT_EQ(l.optimiseur.graine, 4u);
  EXPECT_EQ(l.optimiseur.sortie, "b.prg");
  EXPECT_TRUE(l.optimiseur.json);
  EXPECT_EQ(l.optimiseur.paralleles, 2);
  ASSERT_EQ(LitLigneDeCommande({"--optimiser", "a.kav", "--sortie", "b.prg"}, l, m), 0) << m;
  EXPECT_EQ(l.optimiseur.secondes, 30);
  EXPECT_EQ(l.optimiseur.essais, 0);
  EXPECT_TRUE(l.optimiseur.programme.empty());

  const struct {
    std::vector<std::string> args;
    const char* message;
  } refus[] = {
      {{"--optimiser", "a.kav"}, "--optimiser demande --sortie MEILLEUR.prg"},
      {{"--optimiser", "a.kav", "--sortie", "b.prg", "--secondes", "5", "--essais", "9"},
       "--secondes et --essais ne vont pas ensemble : la recherche s'arrête à une durée ou à un nombre de simulations"},
      {{"--optimiser", "a.kav", "--sortie", "b.prg", "--programme", "p.prg", "--programme", "q.prg"},
       "--optimiser part d'un seul programme"},
      {{"--optimiser", "a.kav", "--sortie", "b.prg", "--until", "60"},
       "--until ne s'emploie qu'avec --batch FICHIER.kav"},
      {{"--batch", "a.kav", "--essais", "9"}, "--essais ne s'emploie qu'avec --optimiser FICHIER.kav"},
      {{"--batch", "a.kav", "--optimiser", "b.kav"}, "--optimiser ne s'emploie pas avec --batch"},
      {{"--optimiser", "a.kav", "--sortie", "b.prg", "--essais", "0"},
       "--essais : nombre de simulations attendu, pas « 0 »"},
  };
  for (const auto& c : refus) {
    EXPECT_EQ(LitLigneDeCommande(c.args, l, m), 2) << c.message;
    EXPECT_EQ(m, c.message);
  }
}

// The program: the result as one JSON object, the file it writes graded by the batch to the same
// treasury; a refused workshop is status 1, a usage error 2.
TEST(Optimiseur, LeProgrammeEcritCeQueLeBatchRejoue) {
  QTemporaryDir d;
  const QString sortie = d.path() + "/meilleur.prg";
  const Execution e = Lance({"--optimiser", QString::fromStdString(kExemple), "--programme",
                             QString::fromStdString(kExemplePrg), "--essais", "300", "--sortie", sortie, "--json"});
  ASSERT_EQ(e.code, 0) << e.err;
  const size_t t = e.out.find("\"tresor\":");
  ASSERT_NE(t, std::string::npos) << e.out;
  const int tresor = std::stoi(e.out.substr(t + 9));
  EXPECT_GT(tresor, 65400);
  EXPECT_NE(e.out.find("\"depart\":65400"), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("\"essais\":300"), std::string::npos) << e.out;
  EXPECT_NE(e.err.find("meilleure trésorerie"), std::string::npos) << e.err;

  const Execution b = Lance({"--batch", QString::fromStdString(kExemple), "--programme", sortie, "--json"});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_NE(b.out.find("\"tresor\":" + std::to_string(tresor) + ",\"tresorInit\""), std::string::npos) << b.out;

  EXPECT_EQ(Lance({"--optimiser", d.path() + "/absent.kav", "--essais", "5", "--sortie", sortie}).code, 1);
  EXPECT_EQ(Lance({"--optimiser", QString::fromStdString(kExemple), "--essais", "5"}).code, 2);
}

}  // namespace
