// The command line, read once for the window and the batch run; its help, its errors and the man
// page that documents it.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include "app/ligne_commande.h"
#include "planning/tfenprog.h"
#include "platform/fichier.h"
#include "programme/jeu.h"
#include "support/atelier.h"
#include "support/processus.h"

namespace {

struct Lu {
  int code;
  LigneDeCommande l;
  std::string message;
};

Lu Lit(const std::vector<std::string>& args) {
  Lu r;
  r.code = LitLigneDeCommande(args, r.l, r.message);
  return r;
}

// A run's outputs as text, for the checks of the help and the errors.
struct ExecutionTexte {
  int code;
  QString out, err;
};

ExecutionTexte LanceTexte(const char* programme, const QStringList& args) {
  const Execution e = Lance(programme, args);
  return {e.code, QString::fromStdString(e.out), QString::fromStdString(e.err)};
}

}  // namespace

TEST(LigneDeCommande, BatchEtSesOptions) {
  Lu r = Lit({"--batch", "a.kav", "--programme", "p.prg", "--until", "60", "--programme", "q.prg", "--json",
              "--paralleles", "3"});
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.l.action, LigneDeCommande::Batch);
  EXPECT_EQ(r.l.batch.atelier, "a.kav");
  EXPECT_EQ(r.l.batch.programmes, (std::vector<std::string>{"p.prg", "q.prg"}));
  EXPECT_EQ(r.l.batch.jusqua, 60);
  EXPECT_TRUE(r.l.batch.json);
  EXPECT_EQ(r.l.batch.paralleles, 3);

  Lu defaut = Lit({"--batch", "a.kav"});
  ASSERT_EQ(defaut.code, 0);
  EXPECT_EQ(defaut.l.batch.jusqua, 4800);
  EXPECT_FALSE(defaut.l.batch.json);
  EXPECT_EQ(defaut.l.batch.paralleles, 0);
  EXPECT_TRUE(defaut.l.batch.programmes.empty());
  EXPECT_TRUE(defaut.l.batch.jeux.empty());
  EXPECT_FALSE(defaut.l.batch.classement);

  Lu jeux = Lit({"--batch", "a.kav", "--jeu", "x.jeu", "--classement", "--jeu", "y.jeu"});
  ASSERT_EQ(jeux.code, 0) << jeux.message;
  EXPECT_EQ(jeux.l.batch.jeux, (std::vector<std::string>{"x.jeu", "y.jeu"}));
  EXPECT_TRUE(jeux.l.batch.classement);
}

TEST(LigneDeCommande, Fenetre) {
  Lu r = Lit({"a.kav", "--fermer-apres", "300", "b.prg", "--capture", "x.png"});
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.l.action, LigneDeCommande::Fenetre);
  EXPECT_EQ(r.l.fichiers, (std::vector<std::string>{"a.kav", "b.prg"}));
  EXPECT_EQ(r.l.fermerApres, 300);
  EXPECT_EQ(r.l.capture, "x.png");

  Lu vide = Lit({});
  ASSERT_EQ(vide.code, 0);
  EXPECT_EQ(vide.l.action, LigneDeCommande::Fenetre);
  EXPECT_TRUE(vide.l.fichiers.empty());
  EXPECT_EQ(vide.l.fermerApres, -1);

  // After "--", a file whose name begins with a dash.
  Lu tiret = Lit({"--", "-atelier.kav"});
  ASSERT_EQ(tiret.code, 0) << tiret.message;
  EXPECT_EQ(tiret.l.fichiers, (std::vector<std::string>{"-atelier.kav"}));

  EXPECT_EQ(Lit({"-h"}).l.action, LigneDeCommande::Aide);
  EXPECT_EQ(Lit({"--batch", "a.kav", "--help"}).l.action, LigneDeCommande::Aide);
  EXPECT_EQ(Lit({"--version"}).l.action, LigneDeCommande::Version);
}

TEST(LigneDeCommande, ErreursEnFrancais) {
  struct Cas {
    std::vector<std::string> args;
    const char* message;
  } cas[] = {
      {{"--bizarre"}, "option inconnue : --bizarre"},
      {{"-x"}, "option inconnue : -x"},
      {{"--batch"}, "--batch : valeur manquante"},
      {{"--batch", "a.kav", "--until"}, "--until : valeur manquante"},
      {{"--batch", "a.kav", "--until", "5000"}, "--until : minute entre 0 et 4800 attendue, pas « 5000 »"},
      {{"--batch", "a.kav", "--until", "12mn"}, "--until : minute entre 0 et 4800 attendue, pas « 12mn »"},
      {{"--batch", "a.kav", "--paralleles", "0"}, "--paralleles : nombre entre 1 et 1024 attendu, pas « 0 »"},
      {{"--batch", "a.kav", "--json=oui"}, "--json ne prend pas de valeur"},
      {{"--batch", "a.kav", "--batch", "b.kav"}, "un seul atelier par commande"},
      {{"--batch", "a.kav", "b.prg"}, "argument inattendu : b.prg"},
      {{"--batch", "a.kav", "--fermer-apres", "10"}, "--fermer-apres ne s'emploie pas avec --batch"},
      {{"--json"}, "--json ne s'emploie qu'avec --batch FICHIER.kav"},
      {{"a.kav", "--programme", "p.prg"}, "--programme ne s'emploie qu'avec --batch FICHIER.kav"},
      {{"--capture", "x.png"}, "--capture s'emploie avec --fermer-apres"},
      {{"--fermer-apres", "-5"}, "--fermer-apres : durée en millisecondes attendue, pas « -5 »"},
      {{"a.kav", "b.prg", "c.prg"}, "trop de fichiers : un atelier et son programme au plus"},
      {{"--batch", "a.kav", "--jeu", "x.jeu", "--programme", "p.prg"},
       "--jeu et --programme ne vont pas ensemble : une commande rejoue des parties ou lance des programmes"},
      {{"--jeu", "x.jeu"}, "--jeu ne s'emploie qu'avec --batch FICHIER.kav"},
      {{"--batch", "a.kav", "--classement=1"}, "--classement ne prend pas de valeur"},
  };
  for (auto& c : cas) {
    Lu r = Lit(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.message, c.message);
  }
}

// Both programs: the help lists every option, the version is the project's, and a usage error
// is one French line on the error output, the synopsis, and status 2.
TEST(LigneDeCommande, AideVersionEtErreurDesDeuxProgrammes) {
  for (const char* programme : {KAV_BINARY, KAV_ETUDIANT_BINARY}) {
    const QString nom = QString(programme).section('/', -1);
    const ExecutionTexte aide = LanceTexte(programme, {"--help"});
    EXPECT_EQ(aide.code, 0);
    for (const std::string& o : NomsDesOptions())
      EXPECT_TRUE(aide.out.contains(QString::fromStdString("--" + o))) << nom.toStdString() << " --" << o;
    EXPECT_TRUE(aide.out.startsWith("Usage : " + nom + " ")) << aide.out.toStdString();

    const ExecutionTexte version = LanceTexte(programme, {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, nom + " " KAV_VERSION "\n");

    const ExecutionTexte erreur = LanceTexte(programme, {"--bizarre"});
    EXPECT_EQ(erreur.code, 2);
    EXPECT_TRUE(erreur.out.isEmpty());
    EXPECT_TRUE(erreur.err.startsWith(nom + " : option inconnue : --bizarre\nUsage : ")) << erreur.err.toStdString();
    EXPECT_TRUE(erreur.err.contains(nom + " --help")) << erreur.err.toStdString();
  }
}

// The man page has one entry per option of the program, and names no other.
TEST(LigneDeCommande, PageDeManuelConformeAuxOptions) {
  QFile f(KAV_SOURCE_DIR "/data/kav.1");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lignes = QString::fromUtf8(f.readAll()).split('\n');
  const QRegularExpression option(R"(\\-\\-([a-z]+(?:\\-[a-z]+)*))");
  std::set<std::string> entrees, citees;
  for (int i = 0; i < lignes.size(); ++i) {
    for (auto m = option.globalMatch(lignes[i]); m.hasNext();) {
      const std::string nom = m.next().captured(1).replace("\\-", "-").toStdString();
      citees.insert(nom);
      if (i > 0 && lignes[i - 1] == ".TP") entrees.insert(nom);
    }
  }
  const std::vector<std::string> noms = NomsDesOptions();
  const std::set<std::string> table(noms.begin(), noms.end());
  EXPECT_EQ(entrees, table);
  EXPECT_EQ(citees, table);
}

// A file given alone, as the file manager passes it: a programme opens with the workshop made for
// it, found beside it among other files; without one, the user is told what to open first.
namespace {

int NbLots(TFenPrinc& f) {
  return f.pProgramme->listeProd.nbNoeud() + f.pProgramme->listeMatiere.nbNoeud() +
         f.pProgramme->listeTransfert.nbNoeud();
}

// A folder holding the example's programme, a file that only looks like a workshop, and the
// example's workshop when avecAtelier.
std::string Dossier(QTemporaryDir& d, bool avecAtelier) {
  const QString dir = d.path() + "/";
  QFile::copy(KAV_SOURCE_DIR "/examples/atelier.prg", dir + "plan.prg");
  QFile faux(dir + "autre.kav");
  faux.open(QIODevice::WriteOnly);
  faux.write("KAV 2.0");
  faux.close();
  if (avecAtelier) QFile::copy(KAV_SOURCE_DIR "/examples/atelier.kav", dir + "usine.kav");
  return dir.toStdString();
}

}  // namespace

TEST(FichierSeul, ProgrammeOuvertAvecSonAtelier) {
  QTemporaryDir d;
  const std::string dir = Dossier(d, true);
  Atelier a;
  EXPECT_TRUE(OuvreFichierSeul(a.fen(), dir + "plan.prg"));
  EXPECT_EQ(std::string(a.fen().nomFichier), dir + "usine.kav");
  EXPECT_EQ(NbLots(a.fen()), 20);
  EXPECT_TRUE(a.ui().boxes.empty());
  // The next file dialogs open in their folder.
  EXPECT_EQ(a.ui().fichiersRetenus, (std::vector<std::string>{dir + "usine.kav", dir + "plan.prg"}));
}

// The files opened from the command line are those the file dialogs propose, as their captions
// show them, in the dialogs of both directions.
TEST(FichierSeul, LesDialoguesProposentLesFichiersOuverts) {
  QTemporaryDir d;
  const std::string dir = Dossier(d, true);
  QFile::copy(KAV_SOURCE_DIR "/examples/atelier.jeu", QString::fromStdString(dir) + "partie.jeu");
  Atelier a;
  ASSERT_TRUE(OuvreFichiersDeLaLigne(a.fen(), dir + "usine.kav", dir + "plan.prg"));
  ASSERT_TRUE(OuvreFichierSeul(a.fen(), dir + "partie.jeu"));
  std::vector<std::string> proposes;
  a.ui().onFile = [&](bool, const std::string&, std::string& nom) {
    proposes.push_back(nom);
    return false;
  };
  for (int commande : {31, 30, 13, 12, 91, 90}) a.fen().WMCommand(commande, 0);
  a.ui().onFile = nullptr;
  EXPECT_EQ(proposes,
            (std::vector<std::string>{"usine.kav", "usine.kav", "plan.prg", "plan.prg", "partie.jeu", "partie.jeu"}));
}

TEST(FichierSeul, ProgrammeSansSonAtelier) {
  QTemporaryDir d;
  const std::string dir = Dossier(d, false);
  Atelier a;
  EXPECT_FALSE(OuvreFichierSeul(a.fen(), dir + "plan.prg"));
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].caption, "Ouvrir fichier programme");
  EXPECT_EQ(a.ui().boxes[0].text, "Le programme " + dir +
                                      "plan.prg a été fait pour un atelier qui n'est pas dans "
                                      "son dossier.\nOuvrez d'abord cet atelier (Fichier, Charger Simulation), puis "
                                      "chargez le programme.");
  EXPECT_EQ(std::string(a.fen().nomFichier), "");
  EXPECT_EQ(NbLots(a.fen()), 0);
}

// A play given alone (a double click on a .jeu) opens with its workshop, found beside it, and
// waits in the recorder for BIS; without its workshop the user is told what to open first.
TEST(FichierSeul, PartieOuverteAvecSonAtelierOuRefusee) {
  for (bool avecAtelier : {true, false}) {
    QTemporaryDir d;
    const std::string dir = Dossier(d, avecAtelier);
    QFile::copy(KAV_SOURCE_DIR "/examples/atelier.jeu", QString::fromStdString(dir) + "partie.jeu");
    Atelier a;
    EXPECT_EQ(OuvreFichierSeul(a.fen(), dir + "partie.jeu"), avecAtelier);
    std::vector<ActionJeu> actions;
    ASSERT_EQ(LitPerroquet(*a.fen().pPerroquet, a.fen().listeImage, a.fen().listeLiaison, actions), 0);
    if (avecAtelier) {
      EXPECT_EQ(std::string(a.fen().nomFichier), dir + "usine.kav");
      EXPECT_TRUE(a.ui().boxes.empty());
      TFicLecture f;
      ASSERT_TRUE(f.Ouvre(dir + "partie.jeu"));
      std::vector<ActionJeu> attendues;
      std::string message;
      ASSERT_EQ(VerifieJeu(f.data, a.fen().listeImage, a.fen().listeLiaison, a.fen().idAtelier, a.fen().signature,
                           attendues, message),
                0);
      EXPECT_FALSE(attendues.empty());
      EXPECT_EQ(actions, attendues);
      EXPECT_EQ(a.temps().GetTemps(), 0);
      EXPECT_EQ(a.ui().fichiersRetenus, (std::vector<std::string>{dir + "usine.kav", dir + "partie.jeu"}));
    } else {
      ASSERT_EQ(a.ui().boxes.size(), 1u);
      EXPECT_EQ(a.ui().boxes[0].caption, kTitreOuvrirJeu);
      EXPECT_EQ(a.ui().boxes[0].text,
                "La partie " + dir +
                    "partie.jeu a été jouée sur un atelier qui n'est pas "
                    "dans son dossier.\nOuvrez d'abord cet atelier (Fichier, Charger Simulation), "
                    "puis chargez la partie.");
      EXPECT_TRUE(actions.empty());
      EXPECT_EQ(std::string(a.fen().nomFichier), "");
    }
  }
}

TEST(FichierSeul, AtelierSeulOuFichierQuelconque) {
  Atelier a;
  EXPECT_TRUE(OuvreFichierSeul(a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav"));
  EXPECT_EQ(std::string(a.fen().nomFichier), KAV_SOURCE_DIR "/examples/atelier.kav");
  EXPECT_EQ(NbLots(a.fen()), 0);
  EXPECT_EQ(a.ui().fichiersRetenus, std::vector<std::string>{KAV_SOURCE_DIR "/examples/atelier.kav"});
  // Anything else is refused as a workshop would be, with the simulation file's message.
  a.ui().Clear();
  EXPECT_FALSE(OuvreFichierSeul(a.fen(), KAV_SOURCE_DIR "/README.md"));
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_TRUE(a.ui().fichiersRetenus.empty()) << "a file refused moves no dialog";
  EXPECT_EQ(std::string(a.fen().nomFichier), KAV_SOURCE_DIR "/examples/atelier.kav");
}

// The program given the example's programme alone, as a double click in the file manager does.
TEST(FichierSeul, LeProgrammeOuvreSonAtelier) {
  const Execution e = LanceFenetre(KAV_BINARY, {KAV_SOURCE_DIR "/examples/atelier.prg", "--fermer-apres", "500"});
  EXPECT_EQ(e.code, 0) << e.err;
  const QString out = QString::fromStdString(e.out);
  EXPECT_TRUE(out.startsWith("V.U.Z. - [" KAV_SOURCE_DIR "/examples/atelier.kav]")) << out.toStdString();
  EXPECT_TRUE(out.contains("Programmation  - [" KAV_SOURCE_DIR "/examples/atelier.prg]")) << out.toStdString();
}
