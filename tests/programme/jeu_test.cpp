// Play files: the recorder written and read back, tied to its workshop, and every damaged or
// foreign file refused before the current play is touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "programme/jeu.h"
#include "support/atelier.h"
#include "support/fichiers.h"

namespace fs = std::filesystem;

namespace {

// The two bytes differ, so a wrong byte order would show in the file: 0x2468 is stored as 0x68,
// 0x24.
constexpr int ID = 0x2468;

// Entry (0), lathe (1), exit (2); links entry -> lathe (0), lathe -> exit (1).
class JeuTest : public ::testing::Test {
 protected:
  JeuTest() {
    a.fen().idAtelier = ID;
    e = a.AjouteEntree("Acier", 10, 20, 100);
    p = a.AjouteOperation("Tour", 1, 3, 2, 150, 100);
    s = a.AjouteSortie("Vente", 40, 300, 100);
    l0 = a.Relie(e, p);
    l1 = a.Relie(p, s);
    dossier = fs::temp_directory_path() /
              ("kav_jeu_" + std::to_string(getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  ~JeuTest() override { fs::remove_all(dossier); }

  TPerroquet& perroquet() { return *a.fen().GetPerroquet(); }
  void Enregistre(int t, TAction* action) {
    perroquet().Append(new TEA(new TEInstantPile(perroquet().GetPTemps(), t), action));
  }
  // One pair of each kind, as the manual operations record them.
  void JeuType() {
    Enregistre(0, new TAMatiere(e, 20));
    Enregistre(0, new TATransfertTout(l0));
    Enregistre(0, new TALanceProd(p));
    Enregistre(120, new TATransfert(l1, 7));
  }
  std::vector<ActionJeu> Lignes() {
    std::vector<ActionJeu> v;
    EXPECT_EQ(LitPerroquet(perroquet(), a.fen().listeImage, a.fen().listeLiaison, v), 0);
    return v;
  }
  std::string Chemin(const char* nom) { return (dossier / nom).string(); }

  Atelier a;
  TEntree* e;
  TPoste* p;
  TSortie* s;
  TTransfert *l0, *l1;
  fs::path dossier;
};

}  // namespace

TEST_F(JeuTest, EcritLesLignesOctetParOctet) {
  Enregistre(120, new TALanceProd(p));
  Enregistre(300, new TATransfert(l1, 7));
  std::string message;
  ASSERT_EQ(a.fen().SauveJeu(Chemin("a.jeu"), message), 1) << message;
  const std::vector<uint8_t> b = LitFichier(Chemin("a.jeu"));
  const std::vector<uint8_t> attendu = {'J', 'E', 'U',  '1', 0,    'K',  'A', 'V', ' ',
                                        '2', '.', '0',  0,   0x68, 0x24, 2,   0,   // idAtelier, two rows
                                        1,   0,   120,  0,   1,    0,    0,   0,   // launch on station 1 at 120
                                        3,   0,   0x2C, 1,   1,    0,    7,   0};  // 7 pieces on link 1 at 300
  ASSERT_EQ(b.size(), attendu.size() + 4);                                         // and the checksum
  EXPECT_TRUE(std::equal(attendu.begin(), attendu.end(), b.begin()));
  EXPECT_EQ(b, EcritJeu(Lignes(), ID, "KAV 2.0"));
}

TEST_F(JeuTest, RelitLaPartieEtRevientALaMinuteZero) {
  JeuType();
  const std::vector<ActionJeu> avant = Lignes();
  std::string message;
  ASSERT_EQ(a.fen().SauveJeu(Chemin("a.jeu"), message), 1);
  a.JusquA(50);
  perroquet().Vide();
  Enregistre(40, new TALanceProd(p));

  ASSERT_EQ(a.fen().ChargeJeu(Chemin("a.jeu"), message), 1) << message;
  EXPECT_TRUE(a.ui().boxes.empty());  // the command asks, before its dialog
  EXPECT_EQ(Lignes(), avant);
  EXPECT_EQ(a.Minute(), 0);
  // The loaded pairs act on this workshop's own objects.
  auto* premiere = static_cast<TEA*>(perroquet().Premier());
  ASSERT_NE(dynamic_cast<TAMatiere*>(premiere->GetA()), nullptr);
  EXPECT_EQ(static_cast<TAMatiere*>(premiere->GetA())->GetEntree(), e);
  EXPECT_EQ(premiere->GetE()->GetEventStruct().typeEvent, EVENT_INSTANT_PILE);

  // Refused at the caller's question: the play stays as it is.
  perroquet().Vide();
  Enregistre(40, new TALanceProd(p));
  EXPECT_EQ(a.fen().ChargeJeu(Chemin("a.jeu"), message, [] { return false; }), 2);
  EXPECT_EQ(perroquet().nbNoeud(), 1);
}

// "Charger la partie" asks before its file dialog, and only when a play would go: a changed play
// is offered to be saved, a play as saved is said to be lost, an empty recorder (a run of PROG
// has emptied it, the clock past minute 0) asks nothing.
TEST_F(JeuTest, LaQuestionDeLaPartiePerdueAvantLeDialogue) {
  JeuType();
  std::string message;
  ASSERT_EQ(a.fen().SauveJeu(Chemin("a.jeu"), message), 1);
  const std::string perdue = "La partie enregistrée en cours sera perdue\n";
  const std::string modifiee = "La partie enregistrée a été modifiée.\nSauver la partie ?";
  struct Cas {
    const char* nom;
    std::function<void()> prepare;
    std::vector<std::string> questions;
    unsigned boutons;
  };
  const Cas cas[] = {
      {"the play as saved", [] {}, {perdue}, MB_OKCANCEL},
      {"a changed play", [&] { Enregistre(30, new TALanceProd(p)); }, {modifiee}, MB_YESNOCANCEL},
      {"emptied by a run of PROG",
       [&] {
         // What the clock's PROG button does once its question is answered.
         a.fen().pFenTemps->SetEtatExec(PROG);
         a.fen().RAZFenPrinc();
         a.JusquA(50);
       },
       {},
       0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ASSERT_EQ(a.fen().ChargeJeu(Chemin("a.jeu"), message, [] { return true; }), 1);
    c.prepare();
    const int minute = a.Minute();
    // Cancelled at the question: no dialog, nothing changes.
    a.ui().Clear();
    if (!c.questions.empty()) {
      a.ui().QueueAnswer(IDCANCEL);
      const size_t pairs = perroquet().nbNoeud();
      a.fen().WMCommand(90, 0);
      EXPECT_TRUE(a.ui().fileTitles.empty());
      EXPECT_EQ(perroquet().nbNoeud(), pairs);
      EXPECT_EQ(a.Minute(), minute);
    }
    // Answered: the question, then the dialog, then the play of the file at minute 0.
    a.ui().Clear();
    std::vector<size_t> dialoguesAvant;
    a.ui().onBox = [&](const TScriptedUi::Box&) {
      dialoguesAvant.push_back(a.ui().fileTitles.size());
      return c.boutons == MB_YESNOCANCEL ? IDNO : IDOK;
    };
    a.ui().QueueFileName(Chemin("a.jeu"));
    a.fen().WMCommand(90, 0);
    a.ui().onBox = nullptr;
    std::vector<std::string> textes;
    for (const auto& b : a.ui().boxes) {
      textes.push_back(b.text);
      EXPECT_EQ(b.icon, (unsigned)MB_ICONQUESTION);
      EXPECT_EQ(b.buttons, c.boutons);
    }
    EXPECT_EQ(textes, c.questions);
    EXPECT_EQ(dialoguesAvant, std::vector<size_t>(c.questions.size(), 0));
    EXPECT_EQ(a.ui().fileTitles, std::vector<std::string>{"Ouvrir un fichier partie"});
    EXPECT_EQ(perroquet().nbNoeud(), 4);
    EXPECT_EQ(a.Minute(), 0);
  }
}

TEST_F(JeuTest, FichiersRefusesLaPartieEnCoursReste) {
  JeuType();
  const std::vector<ActionJeu> lignes = Lignes();
  const std::vector<uint8_t> sain = EcritJeu(lignes, ID, "KAV 2.0");
  const std::string pasUnJeu = "Ce fichier n'est pas un fichier de partie KAV ";
  const std::string autre = "Ce fichier de partie ne correspond pas à la simulation actuelle ";
  const std::string endommage = "Ce fichier de partie est incomplet ou endommagé ";
  // EcritJeu writes the row without judging it and adds a matching checksum, so a refusal comes
  // from the check of the row, not from the checksum.
  auto ligne = [&](ActionJeu l) { return EcritJeu({l}, ID, "KAV 2.0"); };
  auto coupe = [&](size_t n) { return std::vector<uint8_t>(sain.begin(), sain.end() - (long)n); };
  // Flipping the lowest bit always changes the byte, and the stored checksum is left as it was.
  auto altere = [&](size_t pos) {
    std::vector<uint8_t> v = sain;
    v[pos] ^= 0x01;
    return v;
  };
  std::vector<uint8_t> allonge = sain;
  allonge.push_back(0);
  // Signature and workshop number are right; only the leading tag differs from that of a play
  // file.
  std::vector<uint8_t> programme = {'P', 'R', 'O', 'G', '1', 0, 'K', 'A', 'V', ' ', '2', '.', '0', 0, 0x68, 0x24};
  struct Cas {
    const char* nom;
    std::vector<uint8_t> octets;
    std::string message;
  };
  // Offsets into the file: tag and signature 0 to 12, workshop 13 and 14, row count 15 and 16,
  // first row from 17. So 14 bytes stop in the middle of the workshop number, byte 19 is the first
  // row's minute (0 becomes 1) and byte 23 its quantity (20 becomes 21). Cutting 12 bytes removes
  // one row of 8 and the checksum of 4.
  const Cas cas[] = {
      {"a programme file", programme, pasUnJeu},
      {"another signature", EcritJeu(lignes, ID, "KAV 1.0"), pasUnJeu},
      {"another workshop", EcritJeu(lignes, ID + 1, "KAV 2.0"), autre},
      {"cut in the header", std::vector<uint8_t>(sain.begin(), sain.begin() + 14), endommage},
      {"last byte missing", coupe(1), endommage},
      {"last row and checksum missing", coupe(12), endommage},
      {"one byte more", allonge, endommage},
      {"a minute changed", altere(19), endommage},
      {"a quantity changed", altere(23), endommage},
      {"the checksum changed", altere(sain.size() - 1), endommage},
      // Rows with a right checksum that name nothing of this workshop.
      {"launch on an entry", ligne({0, JEU_LANCE_PROD, 0, 0}), endommage},
      {"purchase at the lathe", ligne({0, JEU_MATIERE, 1, 5}), endommage},
      {"station beyond the list", ligne({0, JEU_LANCE_PROD, 3, 0}), endommage},
      {"link beyond the list", ligne({0, JEU_TRANSFERT_TOUT, 2, 0}), endommage},
      {"unknown kind", ligne({0, 5, 0, 0}), endommage},
      {"minute after the two weeks", ligne({4801, JEU_LANCE_PROD, 1, 0}), endommage},
      {"negative minute", ligne({-1, JEU_LANCE_PROD, 1, 0}), endommage},
      {"quantity on a launch", ligne({0, JEU_LANCE_PROD, 1, 3}), endommage},
  };
  // Away from minute 0, a refused load that reset the clock would be noticed.
  a.JusquA(30);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritFichier(Chemin("x.jeu"), c.octets);
    std::string message;
    // Cleared for each file, so that a box seen below can only come from this load.
    a.ui().Clear();
    EXPECT_EQ(a.fen().ChargeJeu(Chemin("x.jeu"), message), -1);
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(a.ui().boxes.empty());  // refused before the question
    EXPECT_EQ(Lignes(), lignes);
    EXPECT_EQ(a.Minute(), 30);
  }
  std::string message;
  EXPECT_EQ(a.fen().ChargeJeu(Chemin("absent.jeu"), message), -1);
  EXPECT_EQ(message, "fichier inexistant ! ");
  // The edge values are accepted.
  EcritFichier(Chemin("bords.jeu"), EcritJeu({{4800, JEU_MATIERE, 0, -3}, {0, JEU_TRANSFERT, 1, 0}}, ID, "KAV 2.0"));
  // Minute 4800 is the last one accepted, a purchase may have a negative quantity, and rows need
  // not be in order of minute. The play and the clock at 30 call for the question, which the
  // function passed here answers with yes.
  EXPECT_EQ(a.fen().ChargeJeu(Chemin("bords.jeu"), message, [] { return true; }), 1) << message;
}

// The menu commands, through their file dialogs.
TEST_F(JeuTest, CommandesDuMenu) {
  JeuType();
  a.ui().QueueFileName(Chemin("menu.jeu"));
  // Command 91 saves the play and 90 opens one. The title keeps the file name without its folder.
  a.fen().WMCommand(91, 0);
  ASSERT_TRUE(fs::exists(Chemin("menu.jeu")));
  EXPECT_EQ(a.fen().titreSauverJeu, "menu.jeu");

  // Saving over it asks first.
  a.ui().QueueFileName(Chemin("menu.jeu"));
  a.ui().QueueAnswer(IDCANCEL);
  a.fen().WMCommand(91, 0);
  EXPECT_EQ(a.ui().boxes.back().text, "Ecraser le fichier ?");
  EXPECT_EQ(a.ui().boxes.back().caption, "Enregistrer fichier partie");

  // The file on disk still carries the old number, so the load must fail on the workshop check.
  a.fen().idAtelier = ID + 1;  // the workshop changed since
  a.ui().QueueFileName(Chemin("menu.jeu"));
  a.fen().WMCommand(90, 0);
  ASSERT_FALSE(a.ui().boxes.empty());
  EXPECT_EQ(a.ui().boxes.back().text, "Ce fichier de partie ne correspond pas à la simulation actuelle ");
  EXPECT_EQ(a.ui().boxes.back().caption, "Ouvrir fichier partie");
  EXPECT_EQ(a.ui().boxes.back().icon, (unsigned)MB_ICONEXCLAMATION);
  EXPECT_EQ(perroquet().nbNoeud(), 4);
}

// A pair moved to another minute goes after the pairs of that minute, the only pair of the play
// as well.
TEST_F(JeuTest, UnePaireChangeDeMinute) {
  Enregistre(0, new TAMatiere(e, 20));
  ASSERT_NE(ModifieEA(perroquet(), static_cast<TEA*>(perroquet().GetPt(0)), 4800, 3, a.fen().listeImage,
                      a.fen().listeLiaison),
            nullptr);
  EXPECT_EQ(Lignes(), (std::vector<ActionJeu>{{4800, JEU_MATIERE, 0, 3}}));
  Enregistre(120, new TATransfert(l1, 7));
  Enregistre(120, new TALanceProd(p));
  ModifieEA(perroquet(), static_cast<TEA*>(perroquet().GetPt(0)), 120, 5, a.fen().listeImage, a.fen().listeLiaison);
  EXPECT_EQ(Lignes(), (std::vector<ActionJeu>{
                          {120, JEU_TRANSFERT, 1, 7}, {120, JEU_LANCE_PROD, 1, 0}, {120, JEU_MATIERE, 0, 5}}));
}
