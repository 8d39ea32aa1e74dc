#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "programme/lots.h"
#include "support/fichiers.h"

namespace fs = std::filesystem;

namespace {

constexpr int ID = 0x1234;

// A programme file written word by word.
struct Octets {
  std::vector<uint8_t> b;
  Octets& Mot(int v) {
    b.push_back((uint8_t)(v & 0xFF));
    b.push_back((uint8_t)((v >> 8) & 0xFF));
    return *this;
  }
  Octets& Mots(std::initializer_list<int> vs) {
    for (int v : vs) Mot(v);
    return *this;
  }
  Octets& Texte(const char* s) {
    b.insert(b.end(), s, s + std::strlen(s) + 1);
    return *this;
  }
};

Octets Entete(int id = ID) {
  Octets o;
  o.Texte("PROG1").Texte("KAV 2.0").Mot(id);
  return o;
}

class FichierProgTest : public ProgTest {
 protected:
  FichierProgTest() {
    a.fen().idAtelier = ID;
    dossier = fs::temp_directory_path() /
              ("kav_prog_" + std::to_string(getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  ~FichierProgTest() override {
    std::error_code ec;
    fs::permissions(dossier, fs::perms::owner_all, ec);
    fs::remove_all(dossier, ec);
  }

  std::vector<uint8_t> Sauve() {
    TFicEcriture f;
    EXPECT_EQ(programme().EcritProgramme(f, ID, "KAV 2.0"), 0);
    return f.data;
  }
  int Lit(const std::vector<uint8_t>& b, std::string& message) {
    TFicLecture f(b);
    return programme().LitProgramme(f, ID, "KAV 2.0", message);
  }
  int NbLots() {
    return programme().listeProd.nbNoeud() + programme().listeMatiere.nbNoeud() +
           programme().listeTransfert.nbNoeud();
  }
  std::string Caption() { return a.fen().pFenMereProg->GetCaption(); }

  // A programme whose lot references all point back in the file, so that any file cut between
  // two records is a shorter valid programme.
  //   production: P1 at 10 on Tour; P2 when 2 pieces of P1 are done, on Fraise with set-up
  //   raw material: M1 when P2 is done, on Acier
  //   transfer: T1 when 4 pieces of M1 are bought, on l2, automatic; T2 at 5 on l3
  std::vector<uint8_t> Reference() {
    Octets o = Entete();
    o.Mots({2, 6, 264, 10, 1, 0});       // 16: P1
    o.Mots({2, 8, 265, 2, 2, 0, 2, 1});  // 28: P2
    o.Mots({1, 20, 263, 2, 1, 0});       // 44: M1
    o.Mots({3, 9, 265, 4, 1, 0, 1, 1});  // 56: T1
    o.Mots({3, 3, 264, 5, 2, 0});        // 72: T2
    return o.b;                          // 84
  }

  fs::path dossier;
};

}  // namespace

TEST_F(FichierProgTest, ExemplesDEnregistrements) {
  // Production lot of size 10 at minute 120 on the station at position 2, with set-up.
  TLot* p = AInstant(programme(), RecProd(fraise, 10, 1), 120);
  // Automatic transfer lot of 5 on link 0, when 3 pieces of the first production lot are done.
  QuandN(programme(), RecTransfert(l1, 5, 1), p, 3);
  std::vector<uint8_t> attendu = Entete().b;
  std::vector<uint8_t> lots = {0x02, 0x00, 0x0A, 0x00, 0x08, 0x01, 0x78, 0x00, 0x02, 0x00, 0x01, 0x00, 0x03, 0x00,
                               0x05, 0x00, 0x09, 0x01, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};
  attendu.insert(attendu.end(), lots.begin(), lots.end());
  EXPECT_EQ(Sauve(), attendu);
}

TEST_F(FichierProgTest, ProgrammeVideEtEntete) {
  std::vector<uint8_t> vide = {'P', 'R', 'O', 'G', '1', 0, 'K', 'A', 'V', ' ', '2', '.', '0', 0, 0x34, 0x12};
  EXPECT_EQ(Sauve(), vide);
  AInstant(programme(), RecMatiere(acier, 1), 0);
  std::string message;
  EXPECT_EQ(Lit(vide, message), 0);
  EXPECT_EQ(NbLots(), 0);
}

TEST_F(FichierProgTest, OrdreDesEnregistrementsEtReferences) {
  // The raw-material lot made first is written after the production lots.
  TLot* m = AInstant(programme(), RecMatiere(acier, 4), 200);
  TLot* t0 = AInstant(programme(), RecTransfert(l1, 1, 1), 0);
  TLot* t1 = AInstant(programme(), RecTransfert(l2, 2, 0), 0);
  QuandFini(programme(), RecProd(tour, 3), m);
  QuandN(programme(), RecProd(fraise, 1), t1, 3);
  QuandFini(programme(), RecTransfert(l3, 1, 1), t0);
  std::vector<uint8_t> b = Sauve();
  Octets attendu = Entete();
  attendu.Mots({2, 3, 263, 1, 0, 1, 0});
  attendu.Mots({2, 1, 265, 3, 3, 1, 2, 0});  // 265, 3 pieces, transfer lot at position 1
  attendu.Mots({1, 4, 264, 200, 0});
  attendu.Mots({3, 1, 264, 0, 0, 1});
  attendu.Mots({3, 2, 264, 0, 1, 0});
  attendu.Mots({3, 1, 263, 3, 0, 2, 1});
  EXPECT_EQ(b, attendu.b);

  // Read back, every lot is where it was and refers to the same lots; saved again, the same bytes.
  std::string message;
  ASSERT_EQ(Lit(b, message), 0) << message;
  EXPECT_EQ(Sauve(), b);
  auto* p0 = static_cast<TLot*>(programme().listeProd.GetPt(0));
  auto* m0 = static_cast<TLot*>(programme().listeMatiere.GetPt(0));
  EXPECT_EQ(p0->GetEvent()->GetEventStruct().pLot, m0);
  EXPECT_EQ(p0->GetTDebut(), 200);
  auto* p1 = static_cast<TLot*>(programme().listeProd.GetPt(1));
  EXPECT_EQ(p1->GetEvent()->GetEventStruct().pLot, programme().listeTransfert.GetPt(1));
  EXPECT_EQ(p1->GetEvent()->GetEventStruct().nbPieces, 3);
  EXPECT_EQ(static_cast<TLotProd*>(p1)->GetPoste(), fraise);
  EXPECT_EQ(static_cast<TLotTransfert*>(programme().listeTransfert.GetPt(1))->GetTransfert(), l2);
  EXPECT_EQ(l1->GetEtatProg(), 1);
  EXPECT_EQ(l2->GetEtatProg(), 2);
  EXPECT_EQ(l3->GetEtatProg(), 1);
}

TEST_F(FichierProgTest, FichierCoupeAChaqueLongueur) {
  const std::vector<uint8_t> ref = Reference();
  std::string message;
  ASSERT_EQ(Lit(ref, message), 0) << message;
  ASSERT_EQ(NbLots(), 5);
  const size_t limites[] = {16, 28, 44, 56, 72, 84};

  for (size_t lg = 0; lg < ref.size(); ++lg) {
    SCOPED_TRACE(lg);
    // What is in memory before each attempt: one raw-material lot and a lot holding l3.
    programme().InitProg();
    AInstant(programme(), RecMatiere(acier, 7), 77);
    AInstant(programme(), RecTransfert(l3, 1, 0), 0);
    programme().nomFichier = "avant.prg";
    a.fen().pFenMereProg->SetCaption("Programmation  - [avant.prg]");
    const std::vector<uint8_t> avant = Sauve();

    std::vector<uint8_t> coupe(ref.begin(), ref.begin() + (long)lg);
    int nbRecords = 0;
    bool limite = false;
    for (size_t i = 0; i < std::size(limites); ++i)
      if (limites[i] == lg) {
        limite = true;
        nbRecords = (int)i;
      }
    int r = Lit(coupe, message);
    if (limite) {
      EXPECT_EQ(r, 0) << message;
      EXPECT_EQ(NbLots(), nbRecords);
      continue;
    }
    EXPECT_EQ(r, -1);
    EXPECT_EQ(message, lg < 14 ? "Ce fichier n'est pas un fichier programme KAV "
                               : "Ce fichier programme est incomplet ou endommagé ");
    EXPECT_EQ(Sauve(), avant);
    EXPECT_EQ(l3->GetEtatProg(), 2);
    EXPECT_EQ(l2->GetEtatProg(), 0);
    EXPECT_EQ(programme().nomFichier, "avant.prg");
    EXPECT_EQ(Caption(), "Programmation  - [avant.prg]");
  }
}

TEST_F(FichierProgTest, ValeursQuiNeDesignentRien) {
  const std::vector<uint8_t> ref = Reference();
  struct Cas {
    const char* quoi;
    size_t offset;
    int valeur;
  } cas[] = {
      {"sorte de lot 0", 16, 0},
      {"sorte de lot 4", 16, 4},
      {"sorte de lot -1", 16, -1},
      {"condition 262", 20, 262},
      {"condition 266", 20, 266},
      {"condition 1264 (actions enregistrées)", 20, 1264},
      {"sorte du lot contrainte 0", 36, 0},
      {"sorte du lot contrainte 4", 36, 4},
      {"rang du lot contrainte au-delà", 38, 2},
      {"rang du lot contrainte négatif", 38, -1},
      {"lot contrainte au-delà de la liste de sa sorte", 50, 1},
      {"poste au-delà de la liste", 24, 4},
      {"poste négatif", 24, -1},
      {"production sur une sortie", 24, 3},
      {"production sur une entrée", 24, 0},
      {"matière sur un poste", 54, 1},
      {"liaison au-delà de la liste", 68, 3},
      {"liaison négative", 68, -1},
      {"sorte d'un lot suivant", 72, 9},
  };
  AInstant(programme(), RecProd(tour, 2), 33);
  const std::vector<uint8_t> avant = Sauve();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::vector<uint8_t> b = ref;
    b[c.offset] = (uint8_t)(c.valeur & 0xFF);
    b[c.offset + 1] = (uint8_t)((c.valeur >> 8) & 0xFF);
    std::string message;
    EXPECT_EQ(Lit(b, message), -1);
    EXPECT_EQ(message, "Ce fichier programme est incomplet ou endommagé ");
    EXPECT_EQ(Sauve(), avant);
  }
  // Bytes after the last record are refused too.
  std::vector<uint8_t> b = ref;
  b.push_back(3);
  std::string message;
  EXPECT_EQ(Lit(b, message), -1);
  EXPECT_EQ(Sauve(), avant);
}

TEST_F(FichierProgTest, EnteteRefusee) {
  struct Cas {
    const char* quoi;
    std::vector<uint8_t> octets;
    const char* message;
  } cas[] = {
      {"signature de programme", Octets().Texte("PROG2").Texte("KAV 2.0").Mot(ID).b,
       "Ce fichier n'est pas un fichier programme KAV "},
      {"signature de simulation", Octets().Texte("PROG1").Texte("KAV 1.0").Mot(ID).b,
       "Ce fichier n'est pas un fichier programme KAV "},
      {"autre atelier", Entete(ID + 1).b, "Ce fichier programme ne correspond pas à la simulation actuelle "},
  };
  AInstant(programme(), RecProd(tour, 2), 33);
  const std::vector<uint8_t> avant = Sauve();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::string message;
    EXPECT_EQ(Lit(c.octets, message), -1);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Sauve(), avant);
  }
}

// The workshop a programme file names, read before any workshop is there to check it against.
TEST_F(FichierProgTest, AtelierDuProgramme) {
  const std::vector<uint8_t> entete = Entete().b;
  struct Cas {
    const char* quoi;
    std::vector<uint8_t> octets;
    bool lu;
  } cas[] = {
      {"programme", Reference(), true},
      {"programme vide", Entete(-7).b, true},
      {"coupé avant l'identifiant", std::vector<uint8_t>(entete.begin(), entete.end() - 1), false},
      {"autre signature", Octets().Texte("PROG1").Texte("KAV 1.0").Mot(ID).b, false},
      {"partie", Octets().Texte("PARTIE").Texte("KAV 2.0").Mot(ID).b, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const fs::path f = dossier / "p.prg";
    EcritFichier(f, c.octets);
    int16_t id = 0;
    EXPECT_EQ(IdAtelierDuProgramme(f.string(), "KAV 2.0", id), c.lu);
    if (c.lu) {
      EXPECT_EQ(id, c.octets == Reference() ? ID : -7);
    }
  }
  int16_t id = 0;
  EXPECT_FALSE(IdAtelierDuProgramme((dossier / "absent.prg").string(), "KAV 2.0", id));
}

TEST_F(FichierProgTest, BoucleDansLeFichier) {
  // A and B wait on each other, C and E wait on A, D is at 50.
  Octets o = Entete();
  o.Mots({2, 1, 263, 2, 1, 1, 0});
  o.Mots({2, 1, 263, 2, 0, 1, 0});
  o.Mots({2, 1, 263, 2, 0, 2, 0});
  o.Mots({2, 1, 264, 50, 2, 0});
  o.Mots({2, 1, 265, 3, 2, 0, 2, 0});  // E: when 3 pieces of A are done
  std::string message;
  ASSERT_EQ(Lit(o.b, message), 0) << message;
  TLot* l[5];
  for (int i = 0; i < 5; ++i) l[i] = static_cast<TLot*>(programme().listeProd.GetPt(i));
  EXPECT_EQ(l[0]->GetTDebut(), -1);
  EXPECT_EQ(l[1]->GetTDebut(), -1);
  EXPECT_EQ(l[2]->GetTDebut(), -1);
  EXPECT_EQ(l[3]->GetTDebut(), 50);
  EXPECT_EQ(l[4]->GetTDebut(), -1);
  // Deleting A: B, with no plan, goes at the next minute; C then gets the plan it has once B
  // no longer waits (A after B, C after A, two minutes each).
  prog().pLotSelect = l[0];
  prog().SupprimeLotSelect();
  EXPECT_EQ(TexteEvent(l[1]), "à l'instant 1");
  EXPECT_EQ(TexteEvent(l[2]), "à l'instant 5");
  EXPECT_EQ(TexteEvent(l[4]), "à l'instant 9");
}

TEST_F(FichierProgTest, ChargerEtSauverParFichier) {
  const fs::path chemin = dossier / "prog.prg";
  AInstant(programme(), RecMatiere(acier, 4), 100);
  TLot* p = AInstant(programme(), RecProd(tour, 3, 1), 0);
  QuandFini(programme(), RecTransfert(l2, 3, 0), p);
  const std::vector<uint8_t> ecrit = Sauve();

  std::string message;
  a.ui().Clear();
  EXPECT_EQ(prog().Sauver_Prog(ID, "KAV 2.0", chemin.string(), message), 1);
  EXPECT_TRUE(a.ui().boxes.empty());
  EXPECT_EQ(LitFichier(chemin), ecrit);
  EXPECT_EQ(programme().nomFichier, chemin.string());
  EXPECT_EQ(Caption(), "Programmation  - [" + chemin.string() + "]");

  // Overwriting asks first; Cancel leaves the file as it was.
  programme().InitProg();
  EXPECT_EQ(Caption(), "Programmation");
  EXPECT_EQ(programme().nomFichier, "");
  a.ui().QueueAnswer(IDCANCEL);
  EXPECT_EQ(prog().Sauver_Prog(ID, "KAV 2.0", chemin.string(), message), 2);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, "Ecraser le fichier ?");
  EXPECT_EQ(a.ui().boxes[0].caption, "Enregistrer fichier programme");
  EXPECT_EQ(a.ui().boxes[0].buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(a.ui().boxes[0].icon, 0u);
  EXPECT_EQ(LitFichier(chemin), ecrit);
  EXPECT_EQ(programme().nomFichier, "");

  // Loading while the clock runs, with manual actions recorded: a question, then the file's lots,
  // the clock back at 0 and an empty record.
  a.JusquA(37);
  a.fen().pPerroquet->Append(
      new TEA(new TEInstantPile(a.fen().pPerroquet->GetPTemps()), new TABeep(&a.fen().simulation)));
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  a.ui().Clear();
  a.ui().QueueAnswer(IDCANCEL);
  EXPECT_EQ(prog().Charger_Prog(ID, "KAV 2.0", chemin.string(), message), 2);
  EXPECT_EQ(NbLots(), 0);
  EXPECT_EQ(a.Minute(), 37);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, "Le programme en cours sera perdu\n");
  EXPECT_EQ(a.ui().boxes[0].caption, "Ouvrir fichier programme");
  EXPECT_EQ(a.ui().boxes[0].buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(a.ui().boxes[0].icon, 0u);
  EXPECT_EQ(prog().Charger_Prog(ID, "KAV 2.0", chemin.string(), message), 1) << message;
  EXPECT_EQ(NbLots(), 3);
  EXPECT_EQ(Sauve(), ecrit);
  EXPECT_EQ(programme().nomFichier, chemin.string());
  EXPECT_EQ(Caption(), "Programmation  - [" + chemin.string() + "]");
  EXPECT_EQ(a.Minute(), 0);
  EXPECT_TRUE(a.fen().pPerroquet->IsVide());
  EXPECT_EQ(static_cast<TLot*>(programme().listeTransfert.GetPt(0))->GetTDebut(), 0 + 3 + 3 * 2);

  // Refusals come back as messages; nothing is shown and nothing changes.
  a.ui().Clear();
  EXPECT_EQ(prog().Charger_Prog(ID, "KAV 2.0", (dossier / "absent.prg").string(), message), -1);
  EXPECT_EQ(message, "fichier inexistant ! ");
  EXPECT_EQ(prog().Charger_Prog(ID + 1, "KAV 2.0", chemin.string(), message), -1);
  EXPECT_EQ(message, "Ce fichier programme ne correspond pas à la simulation actuelle ");
  EXPECT_TRUE(a.ui().boxes.empty());
  EXPECT_EQ(NbLots(), 3);
  EXPECT_EQ(programme().nomFichier, chemin.string());
}

TEST_F(FichierProgTest, EnregistrementEchoue) {
  const fs::path chemin = dossier / "prog.prg";
  const std::vector<uint8_t> ancien = Entete().b;
  EcritFichier(chemin, ancien);
  programme().nomFichier = "autre.prg";
  a.fen().pFenMereProg->SetCaption("Programmation  - [autre.prg]");
  AInstant(programme(), RecMatiere(acier, 4), 100);

  // A read-only file is refused before the overwrite question: the old file stays, and the
  // reason is told.
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read);
  a.ui().Clear();
  std::string message;
  EXPECT_EQ(prog().Sauver_Prog(ID, "KAV 2.0", chemin.string(), message), -1);
  EXPECT_EQ(message, "Impossible d'enregistrer le fichier " + chemin.string() + " : fichier en lecture seule");
  EXPECT_TRUE(a.ui().boxes.empty());
  EXPECT_EQ(LitFichier(chemin), ancien);
  EXPECT_EQ(programme().nomFichier, "autre.prg");
  EXPECT_EQ(Caption(), "Programmation  - [autre.prg]");
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);

  // A lot whose station is no longer in the workshop would make a file that cannot be read back.
  TEntree orpheline(&a.fen(), Entree("Orpheline", 1));
  AInstant(programme(), RecMatiere(&orpheline, 1), 0);
  EXPECT_EQ(prog().Sauver_Prog(ID, "KAV 2.0", chemin.string(), message), -1);
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(LitFichier(chemin), ancien);
  EXPECT_EQ(programme().nomFichier, "autre.prg");
  programme().InitProg();
}
