// The file commands of the menus, through the scripted user's file dialogs and boxes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/fichier.h"
#include "planning/tfenprog.h"
#include "platform/fichier.h"
#include "programme/tlot.h"
#include "support/atelier.h"
#include "support/fichiers.h"

namespace {

std::string Temp(const char* nom) {
  auto d = std::filesystem::temp_directory_path() / ("kav-cmd-" + std::to_string(getpid()));
  std::filesystem::create_directories(d);
  return (d / nom).string();
}

}  // namespace

TEST(CommandesFichier, EnregistrerPuisOuvrirUnAtelier) {
  const std::string f = Temp("a.kav");
  std::remove(f.c_str());
  {
    Atelier a;
    a.Tresorerie(7000, 100);
    a.AjouteEntree("E", 10, 20, 200);
    a.AjouteSortie("S", 50, 200, 200);
    a.ui().QueueFileName(f);
    a.fen().WMCommand(31, 0);
    EXPECT_TRUE(a.ui().boxes.empty());  // a new file: no overwrite question
    EXPECT_EQ(a.fen().GetCaption(), "V.U.Z. - [" + f + "]");
    EXPECT_EQ(a.ui().fileTitles.back(), "Sauver un fichier de simulation");
    // Saving again over it asks first; Cancel keeps the file as it is.
    a.ui().QueueFileName(f);
    a.ui().QueueAnswer(IDCANCEL);
    a.fen().WMCommand(31, 0);
    ASSERT_EQ(a.ui().boxes.size(), 1u);
    EXPECT_EQ(a.ui().boxes[0].text, "Ecraser le fichier ?");
    EXPECT_EQ(a.ui().boxes[0].caption, "Enregistrer fichier simulation");
  }
  Atelier b;
  b.ui().QueueFileName(f);
  b.ui().QueueAnswer(IDOK);
  b.fen().WMCommand(30, 0);
  ASSERT_EQ(b.ui().boxes.size(), 1u);
  EXPECT_EQ(b.ui().boxes[0].text, "L'application en cours sera perdue");
  EXPECT_EQ(b.fen().listeImage.nbNoeud(), 2);
  EXPECT_EQ(b.tresor().tresorInit, 7000);
  EXPECT_EQ(b.fen().titreOuvrirFic, "a.kav");  // the command remembers the title

  // A file that is not a workshop is refused with its message.
  b.ui().QueueFileName(KAV_SOURCE_DIR "/README.md");
  b.fen().WMCommand(30, 0);
  EXPECT_EQ(b.ui().boxes.back().text, "Ce fichier n'est pas un fichier KAV ");
  EXPECT_EQ(b.fen().listeImage.nbNoeud(), 2);
  // Cancelling the dialog does nothing.
  size_t n = b.ui().boxes.size();
  b.ui().QueueFileCancel();
  b.fen().WMCommand(30, 0);
  EXPECT_EQ(b.ui().boxes.size(), n);
}

TEST(CommandesFichier, SauverPuisChargerUnProgramme) {
  const std::string f = Temp("p.prg");
  std::remove(f.c_str());
  Atelier a;
  TEntree* e = a.AjouteEntree("E", 10, 20, 200);
  LotStruct s{};
  s.typeLot = LOT_MATIERE;
  s.taille = 5;
  s.typeEvent = EVENT_INSTANT;
  s.instant = 3;
  s.pEntree = e;
  a.fen().pFenProg->Ajoute(&s);
  ASSERT_EQ(a.fen().pProgramme->listeMatiere.nbNoeud(), 1);
  a.ui().QueueFileName(f);
  a.fen().WMCommand(13, 0);
  EXPECT_EQ(a.ui().fileTitles.back(), "Sauver un fichier programme");
  a.fen().pProgramme->InitProg();
  a.ui().QueueFileName(f);
  a.ui().QueueAnswer(IDOK);  // "Le programme en cours sera perdu"
  a.fen().WMCommand(12, 0);
  EXPECT_EQ(a.ui().fileTitles.back(), "Ouvrir un fichier programme");
  EXPECT_EQ(a.fen().pProgramme->listeMatiere.nbNoeud(), 1);
  // A programme of another workshop is refused.
  a.fen().idAtelier = (int16_t)(a.fen().idAtelier + 1);
  a.ui().QueueFileName(f);
  a.fen().WMCommand(12, 0);
  EXPECT_EQ(a.ui().boxes.back().text, "Ce fichier programme ne correspond pas à la simulation actuelle ");
  EXPECT_EQ(a.ui().boxes.back().caption, "Ouvrir fichier programme");
}

// A folder cannot be replaced: both save commands say so at once, without asking to overwrite
// it, in boxes of one style.
TEST(CommandesFichier, EnregistrerSurUnDossierEstRefuseSansQuestion) {
  const std::string dossier = Temp("dossier.kav");
  std::filesystem::create_directories(dossier);
  Atelier a;
  a.AjouteEntree("E", 10, 20, 200);
  a.ui().QueueFileName(dossier);
  a.fen().WMCommand(31, 0);
  a.ui().QueueFileName(dossier);
  a.fen().WMCommand(13, 0);
  ASSERT_EQ(a.ui().boxes.size(), 2u);
  EXPECT_EQ(a.ui().boxes[0].text,
            "Impossible d'enregistrer le fichier " + dossier + " : ce nom est celui d'un dossier");
  EXPECT_EQ(a.ui().boxes[0].caption, "Enregistrer fichier simulation");
  EXPECT_EQ(a.ui().boxes[1].text,
            "Impossible d'enregistrer le fichier " + dossier + " : ce nom est celui d'un dossier");
  EXPECT_EQ(a.ui().boxes[1].caption, "Enregistrer fichier programme");
  for (const auto& b : a.ui().boxes) {
    EXPECT_EQ(b.icon, (unsigned)MB_ICONEXCLAMATION);
    EXPECT_EQ(b.buttons, (unsigned)MB_OK);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dossier));
  EXPECT_EQ(a.fen().GetCaption(), "V.U.Z.");
  // Nor is a folder opened as a workshop.
  a.ui().QueueFileName(dossier);
  a.fen().WMCommand(30, 0);
  ASSERT_EQ(a.ui().boxes.size(), 3u);
  EXPECT_EQ(a.ui().boxes[2].text, "Impossible d'ouvrir le fichier " + dossier + " : ce nom est celui d'un dossier");
  EXPECT_EQ(a.fen().listeImage.nbNoeud(), 1);
}

// A name typed without an extension is saved with its kind's; the overwrite question is asked of
// that name. A name with an extension is kept as typed.
TEST(CommandesFichier, UnNomSansExtensionRecoitCelleDuGenreDeFichier) {
  struct Cas {
    int commande;
    const char* extension;
    std::string TFenPrinc::*titre;
  } cas[] = {{31, ".kav", &TFenPrinc::titreEnregistrerFic},
             {13, ".prg", &TFenPrinc::titreSauverProg},
             {91, ".jeu", &TFenPrinc::titreSauverJeu}};
  for (const Cas& c : cas) {
    const std::string nu = Temp(("sans" + std::to_string(c.commande)).c_str());
    const std::string complet = nu + c.extension, autre = nu + ".dat";
    for (const std::string& f : {nu, complet, autre}) std::remove(f.c_str());
    Atelier a;
    a.AjouteEntree("E", 10, 20, 200);
    a.ui().QueueFileName(nu);
    a.fen().WMCommand(c.commande, 0);
    EXPECT_TRUE(a.ui().boxes.empty()) << c.extension;
    EXPECT_TRUE(std::filesystem::exists(complet)) << c.extension;
    EXPECT_FALSE(std::filesystem::exists(nu)) << c.extension;
    EXPECT_EQ(a.fen().*c.titre, std::filesystem::path(complet).filename().string());
    // The same bare name again: the file it designates exists, and is asked about.
    a.ui().QueueFileName(nu);
    a.ui().QueueAnswer(IDCANCEL);
    a.fen().WMCommand(c.commande, 0);
    ASSERT_EQ(a.ui().boxes.size(), 1u) << c.extension;
    EXPECT_EQ(a.ui().boxes[0].text, "Ecraser le fichier ?");
    // Another extension stays.
    a.ui().QueueFileName(autre);
    a.fen().WMCommand(c.commande, 0);
    EXPECT_TRUE(std::filesystem::exists(autre)) << c.extension;
    EXPECT_FALSE(std::filesystem::exists(autre + c.extension)) << c.extension;
  }
}

namespace {

// The atomic save's steps replaced for one test, the system's own again after it.
struct EtapesRemplacees {
  explicit EtapesRemplacees(EtapesSauvegarde e) { RemplaceEtapesSauvegarde(std::move(e)); }
  ~EtapesRemplacees() { RemplaceEtapesSauvegarde({}); }
};

}  // namespace

// A flush to disk that fails loses what was written: each save command says why, keeps the old
// file, and leaves nothing beside it; the workshop keeps its caption.
TEST(CommandesFichier, UneSynchronisationQuiEchoueEstDite) {
  const struct {
    int commande;
    const char* nom;
  } cas[] = {{31, "sync.kav"}, {13, "sync.prg"}, {91, "sync.jeu"}};
  for (const auto& c : cas) {
    const std::filesystem::path f = Temp(c.nom);
    const std::filesystem::path dossier = f.parent_path();
    EcritFichier(f, {'a', 'n', 'c', 'i', 'e', 'n'});
    auto avant = std::distance(std::filesystem::directory_iterator(dossier), {});
    Atelier a;
    a.AjouteEntree("E", 10, 20, 200);
    EtapesRemplacees etapes({[](int) {
                               errno = EIO;
                               return -1;
                             },
                             {}});
    a.ui().QueueFileName(f.string());
    a.ui().QueueAnswer(IDOK);  // "Ecraser le fichier ?"
    a.fen().WMCommand(c.commande, 0);
    ASSERT_EQ(a.ui().boxes.size(), 2u) << c.nom;
    EXPECT_NE(a.ui().boxes[1].text.find("erreur d'entrée-sortie sur le disque"), std::string::npos)
        << a.ui().boxes[1].text;
    EXPECT_EQ(a.ui().boxes[1].icon, (unsigned)MB_ICONEXCLAMATION);
    EXPECT_EQ(LitTexte(f), "ancien") << c.nom;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), {}), avant) << c.nom;
    EXPECT_EQ(a.fen().GetCaption(), "V.U.Z.");
  }
}

// A file that cannot be read is told as it is: missing with the texts of each kind of file, else
// named with its reason (a folder, a pipe or a device is no file of the program); the save boxes
// name the file as well, and a folder that refuses the new file is named.
TEST(CommandesFichier, LesRaisonsDUneLectureImpossible) {
  const std::string dossier = Temp("lectures");
  std::filesystem::create_directories(dossier + "/rep.kav");
  ::unlink((dossier + "/tube").c_str());
  ASSERT_EQ(::mkfifo((dossier + "/tube").c_str(), 0644), 0);
  const struct {
    int commande;
    const char* absent;
    const char* titre;
  } commandes[] = {{30, "Fichier inexistant", "Ouvrir fichier simulation"},
                   {12, "fichier inexistant ! ", "Ouvrir fichier programme"},
                   {90, "fichier inexistant ! ", "Ouvrir fichier partie"}};
  const std::pair<std::string, std::string> chemins[] = {
      {dossier + "/absent", ""},
      {dossier + "/rep.kav", "ce nom est celui d'un dossier"},
      {dossier + "/tube", "ce n'est pas un fichier ordinaire"},
      {"/dev/null", "ce n'est pas un fichier ordinaire"},
  };
  for (const auto& c : commandes)
    for (const auto& [chemin, raison] : chemins) {
      SCOPED_TRACE(std::to_string(c.commande) + " " + chemin);
      Atelier a;
      a.ui().QueueFileName(chemin);
      a.fen().WMCommand(c.commande, 0);
      ASSERT_FALSE(a.ui().boxes.empty());
      const auto& b = a.ui().boxes.back();
      EXPECT_EQ(b.text,
                raison.empty() ? std::string(c.absent) : "Impossible d'ouvrir le fichier " + chemin + " : " + raison);
      EXPECT_EQ(b.caption, c.titre);
      EXPECT_EQ(b.icon, (unsigned)MB_ICONEXCLAMATION);
    }
}
