// Saving: what a failed save keeps, what a good one keeps of the file it replaces, and why it
// fails, in words. Permissions are tried as an ordinary user (a child process gives up root),
// full and read-only disks on small file systems mounted in a child's own mount namespace.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/fichier.h"
#include "support/fichiers.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t PERSONNE = 65534;

void Ecrit(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << s;
}

TFicEcriture Contenu(const std::string& s) {
  TFicEcriture f;
  f.Ecrit(s.data(), s.size());
  return f;
}

mode_t Mode(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

std::set<std::string> Noms(const fs::path& dossier) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(dossier)) n.insert(e.path().filename().string());
  return n;
}

// Runs f in a child process and returns what it wrote; "" when the child died.
std::string DansEnfant(const std::function<std::string()>& f) {
  int tube[2];
  if (::pipe(tube) != 0) return "pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    const std::string r = f();
    ssize_t ignore = ::write(tube[1], r.data(), r.size());
    (void)ignore;
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string r;
  char buf[256];
  for (ssize_t n; (n = ::read(tube[0], buf, sizeof buf)) > 0;) r.append(buf, (size_t)n);
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  return WIFEXITED(statut) ? r : std::string();
}

// As an ordinary user: root gives up its rights, anyone else already is one.
bool DevientOrdinaire() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(PERSONNE) == 0 && ::setuid(PERSONNE) == 0;
}

// A private mount namespace with a tmpfs of the given options on dossier; false when this
// machine does not allow it.
bool MonteTmpfs(const fs::path& dossier, const char* options) {
  const int drapeaux = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
  if (::unshare(drapeaux) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", dossier.c_str(), "tmpfs", 0, options) == 0;
}

std::string Sauve(const TFicEcriture& f, const fs::path& p) {
  std::string raison;
  return f.SauveAtomique(p.string(), &raison) ? "ok" : raison;
}

class Sauvegarde : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/kav-sauve-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier = modele;
    // The ordinary user of the child processes must reach it.
    fs::permissions(dossier, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
  fs::path dossier;
};

TEST_F(Sauvegarde, RefusQuiGardentLeFichier) {
  const fs::path lecture = dossier / "lecture.kav";
  Ecrit(lecture, "ancien");
  fs::permissions(lecture, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(dossier / "rep.kav");
  Ecrit(dossier / "simple", "x");
  const std::set<std::string> avant = Noms(dossier);

  struct Cas {
    fs::path chemin;
    std::string raison;
  } cas[] = {
      {lecture, "fichier en lecture seule"},
      {dossier / "rep.kav", "ce nom est celui d'un dossier"},
      {dossier / "absent" / "x.kav", "dossier inexistant"},
      {dossier / "simple" / "x.kav", "un élément du chemin n'est pas un dossier"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(RefusEcriture(c.chemin.string()), c.raison) << c.chemin;
    EXPECT_EQ(Sauve(Contenu("nouveau"), c.chemin), c.raison) << c.chemin;
  }
  EXPECT_EQ(LitTexte(lecture), "ancien");
  EXPECT_EQ(Mode(lecture), 0444u);
  EXPECT_TRUE(fs::is_directory(dossier / "rep.kav"));
  EXPECT_EQ(Noms(dossier), avant);
  EXPECT_EQ(RefusEcriture((dossier / "nouveau.kav").string()), "");
}

TEST_F(Sauvegarde, EcritLaCibleDuLienSymbolique) {
  fs::create_directory(dossier / "vrai");
  Ecrit(dossier / "vrai" / "cible.kav", "ancien");
  fs::create_symlink("vrai/cible.kav", dossier / "relais.kav");  // relative to its folder
  fs::create_symlink(dossier / "relais.kav", dossier / "lien.kav");
  fs::create_symlink("vrai/nouvelle.kav", dossier / "pendant.kav");

  EXPECT_EQ(Sauve(Contenu("nouveau"), dossier / "lien.kav"), "ok");
  EXPECT_TRUE(fs::is_symlink(dossier / "lien.kav"));
  EXPECT_TRUE(fs::is_symlink(dossier / "relais.kav"));
  EXPECT_EQ(LitTexte(dossier / "vrai" / "cible.kav"), "nouveau");
  // A link to a file that does not exist yet makes the file.
  EXPECT_EQ(Sauve(Contenu("autre"), dossier / "pendant.kav"), "ok");
  EXPECT_TRUE(fs::is_symlink(dossier / "pendant.kav"));
  EXPECT_EQ(LitTexte(dossier / "vrai" / "nouvelle.kav"), "autre");
  // The read-only check is made on the target.
  fs::permissions(dossier / "vrai" / "cible.kav", fs::perms::owner_read);
  EXPECT_EQ(Sauve(Contenu("refus"), dossier / "lien.kav"), "fichier en lecture seule");
  EXPECT_EQ(LitTexte(dossier / "vrai" / "cible.kav"), "nouveau");
  EXPECT_EQ(Noms(dossier), (std::set<std::string>{"vrai", "relais.kav", "lien.kav", "pendant.kav"}));
  EXPECT_EQ(Noms(dossier / "vrai"), (std::set<std::string>{"cible.kav", "nouvelle.kav"}));
}

TEST_F(Sauvegarde, GardeModeEtProprietaire) {
  for (mode_t m : {0600u, 0640u, 0664u, 02644u}) {
    const fs::path p = dossier / ("m" + std::to_string(m));
    Ecrit(p, "ancien");
    ASSERT_EQ(::chmod(p.c_str(), m), 0);
    EXPECT_EQ(Sauve(Contenu("nouveau"), p), "ok");
    EXPECT_EQ(LitTexte(p), "nouveau");
    EXPECT_EQ(Mode(p), m) << std::oct << m;
  }
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  const fs::path p = dossier / "autrui.kav";
  Ecrit(p, "ancien");
  ASSERT_EQ(::chown(p.c_str(), PERSONNE, PERSONNE), 0);
  ASSERT_EQ(::chmod(p.c_str(), 0600), 0);
  EXPECT_EQ(Sauve(Contenu("nouveau"), p), "ok");
  struct stat st {};
  ::stat(p.c_str(), &st);
  EXPECT_EQ(st.st_uid, PERSONNE);
  EXPECT_EQ(st.st_gid, PERSONNE);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(Sauvegarde, PermissionRefuseeAUnUtilisateurOrdinaire) {
  // A file of someone else in a folder open to all: renaming over it would be allowed, writing
  // it is not.
  const fs::path commun = dossier / "commun";
  fs::create_directory(commun);
  fs::permissions(commun, fs::perms::all);
  const fs::path autrui = commun / "autrui.kav";
  Ecrit(autrui, "ancien");
  fs::permissions(autrui,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // A folder in which only its owner may write.
  const fs::path ferme = dossier / "ferme";
  fs::create_directory(ferme);
  fs::permissions(ferme, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  // A file anyone may write, in that folder: the folder refuses.
  const fs::path ouvert = ferme / "ouvert.kav";
  Ecrit(ouvert, "ancien");
  fs::permissions(ouvert, fs::perms::all);
  if (::geteuid() != 0) GTEST_SKIP() << "the files above are our own: run as root to try another user";
  const std::string r = DansEnfant([&] {
    if (!DevientOrdinaire()) return std::string("setuid");
    return Sauve(Contenu("nouveau"), autrui) + "|" + Sauve(Contenu("nouveau"), ferme / "x.kav") + "|" +
           RefusEcriture(autrui) + "|" + Sauve(Contenu("nouveau"), ouvert);
  });
  const std::string dansFerme = "permission refusée dans le dossier " + ferme.string();
  EXPECT_EQ(r, "permission refusée|" + dansFerme + "|permission refusée|" + dansFerme);
  EXPECT_EQ(LitTexte(autrui), "ancien");
  EXPECT_EQ(LitTexte(ouvert), "ancien");
  EXPECT_EQ(Noms(commun), std::set<std::string>{"autrui.kav"});
  EXPECT_EQ(Noms(ferme), std::set<std::string>{"ouvert.kav"});
}

TEST_F(Sauvegarde, DisquePleinEtLectureSeule) {
  const fs::path petit = dossier / "petit";
  fs::create_directory(petit);
  const std::string r = DansEnfant([&] {
    if (!MonteTmpfs(petit, "size=32k")) return std::string("pas de montage");
    Ecrit(petit / "a.kav", "ancien");
    const std::string plein = Sauve(Contenu(std::string(256 * 1024, 'x')), petit / "a.kav");
    std::string reste;
    for (const std::string& n : Noms(petit)) reste += n + ",";
    const std::string garde = LitTexte(petit / "a.kav");
    if (::mount("tmpfs", petit.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("pas de remontage");
    const std::string seul = Sauve(Contenu("nouveau"), petit / "a.kav") + "/" +
                             Sauve(Contenu("nouveau"), petit / "b.kav");
    return plein + "|" + reste + "|" + garde + "|" + seul + "|" + LitTexte(petit / "a.kav");
  });
  if (r == "pas de montage") GTEST_SKIP() << "no file system can be mounted here";
  EXPECT_EQ(r,
            "disque plein|a.kav,|ancien|système de fichiers en lecture seule/système de fichiers en "
            "lecture seule|ancien");
}

// Reading takes regular files only: a folder used to throw from the standard stream, a pipe
// would wait for a writer forever.
TEST_F(Sauvegarde, LectureDUnFichierOrdinaireSeulement) {
  fs::create_directory(dossier / "rep.kav");
  ASSERT_EQ(::mkfifo((dossier / "tube.kav").c_str(), 0644), 0);
  Ecrit(dossier / "lecture.kav", std::string("KAV\0", 4));
  fs::permissions(dossier / "lecture.kav", fs::perms::owner_read);
  TFicLecture f;
  EXPECT_FALSE(f.Ouvre((dossier / "rep.kav").string()));
  EXPECT_EQ(f.Raison(), "ce nom est celui d'un dossier");
  EXPECT_FALSE(f.Ouvre((dossier / "tube.kav").string()));
  EXPECT_EQ(f.Raison(), "ce n'est pas un fichier ordinaire");
  EXPECT_FALSE(f.Absent());
  EXPECT_FALSE(f.Ouvre((dossier / "absent.kav").string()));
  EXPECT_TRUE(f.Absent());
  ASSERT_TRUE(f.Ouvre((dossier / "lecture.kav").string()));
  EXPECT_EQ(f.Taille(), 4u);
  EXPECT_EQ(f.data[0], 'K');
}

// A save stopped by a kill: while its bytes go to the disk nothing but the old file is there; at
// the rename, one new file beside it at most, whatever the number of saves stopped so, and the
// next save leaves the file alone. A failed flush or rename leaves the old file and nothing else.
TEST_F(Sauvegarde, UneSauvegardeInterrompueNeLaissePasDeFichiers) {
  const fs::path f = dossier / "a.kav";
  Ecrit(f, "ancien");
  auto tue = [&](bool auRenommage) {
    return DansEnfant([&] {
      EtapesSauvegarde e;
      auto meurt = [](auto...) -> int { ::_exit(9); };
      if (auRenommage) e.renomme = meurt;
      else e.synchronise = meurt;
      RemplaceEtapesSauvegarde(e);
      return Sauve(Contenu("nouveau"), f);
    });
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tue(false), "");
  EXPECT_EQ(Noms(dossier), std::set<std::string>{"a.kav"});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tue(true), "");
  EXPECT_EQ(LitTexte(f), "ancien");
  EXPECT_LE(Noms(dossier).size(), 2u);
  EXPECT_EQ(Sauve(Contenu("nouveau"), f), "ok");
  EXPECT_EQ(Noms(dossier), std::set<std::string>{"a.kav"});
  EXPECT_EQ(LitTexte(f), "nouveau");

  const std::pair<EtapesSauvegarde, std::string> echecs[] = {
      {{[](int) {
          errno = EIO;
          return -1;
        },
        {}},
       "erreur d'entrée-sortie sur le disque"},
      {{{},
        [](const char*, const char*) {
          errno = EXDEV;
          return -1;
        }},
       "déplacement impossible entre deux systèmes de fichiers"},
  };
  for (const auto& [etapes, raison] : echecs) {
    RemplaceEtapesSauvegarde(etapes);
    const std::string r = Sauve(Contenu("perdu"), f);
    RemplaceEtapesSauvegarde({});
    EXPECT_EQ(r, raison);
    EXPECT_EQ(LitTexte(f), "nouveau");
    EXPECT_EQ(Noms(dossier), std::set<std::string>{"a.kav"});
  }
}

TEST(RaisonErreurFichier, EnFrancais) {
  const std::pair<int, const char*> cas[] = {
      {EACCES, "permission refusée"},
      {EPERM, "permission refusée"},
      {EROFS, "système de fichiers en lecture seule"},
      {ENOSPC, "disque plein"},
      {EDQUOT, "quota de disque dépassé"},
      {EISDIR, "ce nom est celui d'un dossier"},
      {ENOENT, "dossier inexistant"},
      {ENAMETOOLONG, "nom de fichier trop long"},
      {EIO, "erreur d'entrée-sortie sur le disque"},
      {EXDEV, "déplacement impossible entre deux systèmes de fichiers"},
      {EBUSY, "fichier ou dossier occupé"},
      {EOVERFLOW, "erreur système 75"},
  };
  for (const auto& [err, texte] : cas) EXPECT_EQ(RaisonErreurFichier(err), texte) << err;
}

}  // namespace

// A read-only file of someone else opens for reading: loading must never ask to write.
TEST_F(Sauvegarde, UnFichierEnLectureSeuleSeLit) {
  const fs::path lu = dossier / "lu.kav";
  Ecrit(lu, "KAV");
  fs::permissions(lu, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path ferme = dossier / "ferme.kav";
  Ecrit(ferme, "KAV");
  fs::permissions(ferme, fs::perms::owner_read | fs::perms::owner_write);
  if (::geteuid() != 0) GTEST_SKIP() << "the file is our own: run as root to try another user";
  const std::string r = DansEnfant([&] {
    if (!DevientOrdinaire()) return std::string("setuid");
    TFicLecture f;
    std::string r = f.Ouvre(lu.string()) && f.Taille() == 3 ? "lu" : "refusé";
    // One we may not read says so, and is not said missing.
    r += f.Ouvre(ferme.string()) ? "|lu" : "|" + f.Raison() + (f.Absent() ? " (absent)" : "");
    return r;
  });
  EXPECT_EQ(r, "lu|permission refusée");
}
