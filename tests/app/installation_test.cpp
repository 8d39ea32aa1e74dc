// The program as a packager installs it: the tree `cmake --install` lays out in a DESTDIR, the
// desktop's own validators on it, the MIME database built from it, and the Debian package.
// The validators come from tools/bootstrap.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <set>

#include "platform/resources.h"

namespace {

struct Resultat {
  int code = -1;
  QString out, err;
};

Resultat Lance(const QString& programme, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               const QString& dossier = QString()) {
  QProcess p;
  p.setProcessEnvironment(env);
  if (!dossier.isEmpty()) p.setWorkingDirectory(dossier);
  p.start(programme, args);
  Resultat r;
  if (!p.waitForFinished(300000)) {
    r.err = programme + " : " + p.errorString();
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

const int kTailles[] = {16, 32, 48, 64, 128, 256};

// What the install puts in place, relative to DESTDIR, with the prefix /usr.
std::set<QString> FichiersAttendus() {
  std::set<QString> r = {
      "usr/bin/kav",
      "usr/bin/kav-etudiant",
      "usr/lib/kav/kav-fenetres",  // the window program the two become
      "usr/share/applications/kav.desktop",
      "usr/share/applications/kav-etudiant.desktop",
      "usr/share/mime/packages/kav.xml",
      "usr/share/metainfo/" KAV_ID_APPSTREAM ".metainfo.xml",
      "usr/share/man/man1/kav.1.gz",
      "usr/share/man/man1/kav-etudiant.1.gz",
      "usr/share/kav/examples/atelier.kav",
      "usr/share/kav/examples/atelier.prg",
      "usr/share/kav/examples/atelier.jeu",
      "usr/share/doc/kav/README.md",
      "usr/share/doc/kav/copyright",
      "usr/share/doc/kav/changelog.gz",
  };
  for (int t : kTailles) {
    const QString d = QString("usr/share/icons/hicolor/%1x%1/").arg(t);
    r.insert(d + "apps/kav.png");
    r.insert(d + "mimetypes/application-x-kav-atelier.png");
    r.insert(d + "mimetypes/application-x-kav-programme.png");
    r.insert(d + "mimetypes/application-x-kav-jeu.png");
  }
  return r;
}

// Regular files under a folder, relative to it.
std::set<QString> FichiersSous(const QString& racine) {
  std::set<QString> r;
  for (QDirIterator it(racine, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    r.insert(QDir(racine).relativeFilePath(it.next()));
  return r;
}

// A key of a desktop entry's main group.
QString Cle(const QString& chemin, const QString& cle) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (const QString& l : QString::fromUtf8(f.readAll()).split('\n'))
    if (l.startsWith(cle + "=")) return l.mid(cle.size() + 1);
  return {};
}

bool Outil(const char* nom) { return !QStandardPaths::findExecutable(nom).isEmpty(); }

#define OUTIL_REQUIS(nom) ASSERT_TRUE(Outil(nom)) << nom << " manque : tools/bootstrap l'installe"

class Installation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    destdir = std::make_unique<QTemporaryDir>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", destdir->path());
    install = Lance(KAV_CMAKE, {"--install", KAV_BUILD_DIR, "--prefix", "/usr"}, env);
  }
  static void TearDownTestSuite() { destdir.reset(); }
  void SetUp() override { ASSERT_EQ(install.code, 0) << install.err.toStdString(); }
  static QString Chemin(const QString& relatif) { return destdir->path() + "/" + relatif; }
  // A MIME database in donnees/mime built from the given descriptions (by default the installed
  // one alone).
  static Resultat BaseMime(const QString& donnees, QStringList descriptions = {}) {
    if (descriptions.isEmpty()) descriptions = {Chemin("usr/share/mime/packages/kav.xml")};
    QDir().mkpath(donnees + "/mime/packages");
    for (const QString& d : descriptions)
      if (!QFile::copy(d, donnees + "/mime/packages/" + QFileInfo(d).fileName())) return {};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_DIRS", donnees);
    return Lance("update-mime-database", {donnees + "/mime"}, env);
  }

  static std::unique_ptr<QTemporaryDir> destdir;
  static Resultat install;
};
std::unique_ptr<QTemporaryDir> Installation::destdir;
Resultat Installation::install;

}  // namespace

// Exactly the expected files; the programs run from there; the icons are the program's own.
TEST_F(Installation, ArbreInstalle) {
  EXPECT_EQ(FichiersSous(destdir->path()), FichiersAttendus());

  for (const char* programme : {"kav", "kav-etudiant"}) {
    const QString chemin = Chemin(QString("usr/bin/") + programme);
    EXPECT_TRUE(QFileInfo(chemin).isExecutable()) << programme;
    Resultat v = Lance(chemin, {"--version"});
    EXPECT_EQ(v.code, 0) << programme;
    EXPECT_EQ(v.out, QString(programme) + " " KAV_VERSION "\n");
  }
  // The installed examples run as they are.
  Resultat batch = Lance(Chemin("usr/bin/kav"),
                         {"--batch", Chemin("usr/share/kav/examples/atelier.kav"), "--programme",
                          Chemin("usr/share/kav/examples/atelier.prg"), "--until", "60", "--json"});
  EXPECT_EQ(batch.code, 0) << batch.err.toStdString();
  EXPECT_TRUE(batch.out.contains("\"minute\":60")) << batch.out.toStdString();

  // The 32-pixel picture is the main window's icon pixel for pixel; every size is square.
  const QImage ressource = QImage(FindXpm("ICON_KAV")).convertToFormat(QImage::Format_ARGB32);
  for (int t : kTailles) {
    for (const char* nom : {"apps/kav", "mimetypes/application-x-kav-atelier",
                            "mimetypes/application-x-kav-programme", "mimetypes/application-x-kav-jeu"}) {
      const QImage i(Chemin(QString("usr/share/icons/hicolor/%1x%1/%2.png").arg(t).arg(nom)));
      EXPECT_EQ(i.size(), QSize(t, t)) << nom << " " << t;
      EXPECT_TRUE(i.hasAlphaChannel()) << nom << " " << t;
    }
  }
  const QImage i32 =
      QImage(Chemin("usr/share/icons/hicolor/32x32/apps/kav.png")).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(i32, ressource);
}

// The desktop entries, the MIME description and the metainfo pass the desktop's validators, and
// name what the tree holds.
TEST_F(Installation, ValidateursDuBureau) {
  OUTIL_REQUIS("desktop-file-validate");
  OUTIL_REQUIS("update-mime-database");
  OUTIL_REQUIS("appstreamcli");
  for (const char* entree : {"kav", "kav-etudiant"}) {
    const QString d = Chemin(QString("usr/share/applications/%1.desktop").arg(entree));
    Resultat v = Lance("desktop-file-validate", {d});
    EXPECT_EQ(v.code, 0) << v.out.toStdString() << v.err.toStdString();
    EXPECT_FALSE(v.out.contains("error") || v.out.contains("warning")) << v.out.toStdString();
    EXPECT_EQ(Cle(d, "Exec"), QString(entree) + " %f");
    EXPECT_EQ(Cle(d, "Icon"), "kav");
    // Each type in one entry: the one that opens it on a double click (workshops and programmes
    // in the teacher edition, plays in the student's), whatever order the desktop reads them in.
    EXPECT_EQ(Cle(d, "MimeType"), std::string(entree) == "kav"
                                      ? "application/x-kav-atelier;application/x-kav-programme;"
                                      : "application/x-kav-jeu;");
    EXPECT_EQ(Cle(d, "Categories"), "Education;Science;");
  }

  // The MIME description builds a database without a complaint.
  QTemporaryDir base;
  Resultat mime = BaseMime(base.path());
  EXPECT_EQ(mime.code, 0) << mime.err.toStdString();
  EXPECT_TRUE(mime.err.isEmpty()) << mime.err.toStdString();

  const QString metainfo = Chemin("usr/share/metainfo/" KAV_ID_APPSTREAM ".metainfo.xml");
  Resultat as = Lance("appstreamcli", {"validate", "--no-net", metainfo});
  EXPECT_EQ(as.code, 0) << as.out.toStdString() << as.err.toStdString();

  // The newest release is this version; the launchables, binaries and captures exist.
  QFile f(metainfo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader x(&f);
  QString premiereVersion, id, licence;
  int launchables = 0, binaires = 0, captures = 0;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    if (x.name() == u"release" && premiereVersion.isEmpty())
      premiereVersion = x.attributes().value("version").toString();
    if (x.name() == u"id" && id.isEmpty()) id = x.readElementText();
    if (x.name() == u"project_license") licence = x.readElementText();
    if (x.name() == u"launchable") {
      ++launchables;
      EXPECT_TRUE(QFile::exists(Chemin("usr/share/applications/" + x.readElementText()))) << "launchable";
    } else if (x.name() == u"binary") {
      ++binaires;
      EXPECT_TRUE(QFile::exists(Chemin("usr/bin/" + x.readElementText()))) << "binary";
    } else if (x.name() == u"image") {
      ++captures;
      const QSize taille(x.attributes().value("width").toInt(), x.attributes().value("height").toInt());
      const QString nom = x.readElementText().section('/', -1);
      EXPECT_EQ(QImage(KAV_SOURCE_DIR "/data/captures/" + nom).size(), taille) << nom.toStdString();
    }
  }
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  EXPECT_EQ(premiereVersion, KAV_VERSION);
  // Named after its id; its licence is the one LICENSE states.
  EXPECT_EQ(id, KAV_ID_APPSTREAM);
  EXPECT_EQ(licence, KAV_LICENCE_ID);
  EXPECT_EQ(launchables, 2);
  EXPECT_EQ(binaires, 2);
  EXPECT_GE(captures, 1);
}

// The package's papers: the copyright file in Debian's machine-readable format states LICENSE
// (its identifier and its whole text), and the changelog's newest entry is this version, as the
// metainfo's newest release is.
TEST_F(Installation, CopyrightEtChangelog) {
  QFile licence(KAV_SOURCE_DIR "/LICENSE"), copyright(Chemin("usr/share/doc/kav/copyright"));
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
  const QStringList lignes = QString::fromUtf8(copyright.readAll()).split('\n');
  EXPECT_TRUE(
      lignes.value(0).startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
  EXPECT_TRUE(lignes.contains("Files: *"));
  EXPECT_TRUE(lignes.contains("License: " KAV_LICENCE_ID));
  EXPECT_TRUE(lignes.contains(" All rights reserved."));
  // Every line of LICENSE past its identifier, indented (an empty one as " .").
  const QStringList texte = QString::fromUtf8(licence.readAll()).trimmed().split('\n').mid(2);
  const int debut = lignes.indexOf(" " + texte.value(0));
  ASSERT_GE(debut, 0);
  for (int i = 0; i < texte.size(); ++i)
    EXPECT_EQ(lignes.value(debut + i), texte[i].isEmpty() ? " ." : " " + texte[i]) << i;

  OUTIL_REQUIS("gzip");
  Resultat changelog = Lance("gzip", {"-dc", Chemin("usr/share/doc/kav/changelog.gz")});
  ASSERT_EQ(changelog.code, 0) << changelog.err.toStdString();
  EXPECT_TRUE(changelog.out.startsWith("kav (" KAV_VERSION ") ")) << changelog.out.toStdString();
  EXPECT_TRUE(changelog.out.contains("\n -- ")) << "ligne de signature";
}

// make uninstall takes away every file make install put there, and the program's own folders,
// and nothing beside them.
TEST_F(Installation, Desinstallation) {
  QTemporaryDir racine;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DESTDIR", racine.path());
  ASSERT_EQ(Lance(KAV_CMAKE, {"--install", KAV_BUILD_DIR, "--prefix", "/usr"}, env).code, 0);
  QDir().mkpath(racine.path() + "/usr/share/applications");
  QFile autre(racine.path() + "/usr/share/applications/autre.desktop");
  ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
  autre.close();
  ASSERT_EQ(FichiersSous(racine.path()).size(), FichiersAttendus().size() + 1);
  // The build folder named as make names it, from the folder above it.
  const QFileInfo build(KAV_BUILD_DIR);
  Resultat r = Lance(
      KAV_CMAKE, {"-DBUILD=" + build.fileName(), "-DPREFIX=/usr", "-P", KAV_SOURCE_DIR "/cmake/desinstalle.cmake"},
      env, build.absolutePath());
  ASSERT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(FichiersSous(racine.path()), std::set<QString>{"usr/share/applications/autre.desktop"});
  EXPECT_FALSE(QFileInfo::exists(racine.path() + "/usr/share/kav"));
  EXPECT_FALSE(QFileInfo::exists(racine.path() + "/usr/share/doc/kav"));
}

// The database built from the installed description recognises the three kinds of file by their
// first bytes, even renamed .bin; without it the same files are nothing in particular.
TEST_F(Installation, TypesReconnusParLeurContenu) {
  OUTIL_REQUIS("update-mime-database");
  QTemporaryDir base;
  ASSERT_EQ(BaseMime(base.path() + "/donnees").code, 0);
  // The system's database as it is without the package: on a machine where KAV is installed
  // the system's own one knows our types already.
  QStringList systeme;
  for (const QFileInfo& d : QDir("/usr/share/mime/packages").entryInfoList({"*.xml"}, QDir::Files))
    if (d.fileName() != "kav.xml") systeme << d.filePath();
  ASSERT_FALSE(systeme.isEmpty()) << "/usr/share/mime/packages vide : tools/bootstrap installe shared-mime-info";
  ASSERT_EQ(BaseMime(base.path() + "/systeme", systeme).code, 0);

  const QString exemples = Chemin("usr/share/kav/examples/");
  const QString f = base.path() + "/";
  ASSERT_TRUE(QFile::copy(exemples + "atelier.kav", f + "atelier.kav"));
  ASSERT_TRUE(QFile::copy(exemples + "atelier.kav", f + "atelier.bin"));
  ASSERT_TRUE(QFile::copy(exemples + "atelier.prg", f + "programme.prg"));
  ASSERT_TRUE(QFile::copy(exemples + "atelier.prg", f + "programme.bin"));
  ASSERT_TRUE(QFile::copy(exemples + "atelier.jeu", f + "partie.jeu"));
  ASSERT_TRUE(QFile::copy(exemples + "atelier.jeu", f + "partie.bin"));
  QFile autre(f + "autre.bin");
  ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
  autre.write(QByteArray("KAV 1.0\0\0\0", 10));
  autre.close();
  const QStringList fichiers = {f + "atelier.kav", f + "atelier.bin", f + "programme.prg", f + "programme.bin",
                                f + "partie.jeu",  f + "partie.bin",  f + "autre.bin"};

  auto types = [&](const QString& donnees) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_DIRS", donnees);
    env.insert("XDG_DATA_HOME", base.path() + "/personnel");
    Resultat r = Lance(KAV_TYPE_MIME_BINARY, fichiers, env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return r.out.toStdString();
  };
  // Ours beside the system's database, as on a desktop with the package installed.
  EXPECT_EQ(types(base.path() + "/donnees:" + base.path() + "/systeme"),
            "application/x-kav-atelier\napplication/x-kav-atelier\napplication/x-kav-programme\n"
            "application/x-kav-programme\napplication/x-kav-jeu\napplication/x-kav-jeu\napplication/octet-stream\n");
  EXPECT_EQ(types(base.path() + "/systeme"),
            "application/octet-stream\napplication/octet-stream\napplication/octet-stream\n"
            "application/octet-stream\napplication/octet-stream\napplication/octet-stream\n"
            "application/octet-stream\n");
}

// `make package` builds the .deb: every installed file is in it, nothing else, and the
// dependencies were computed from the programs' libraries.
TEST_F(Installation, PaquetDebian) {
  if (!Outil("dpkg-deb") || !Outil("dpkg-shlibdeps")) GTEST_SKIP() << "pas d'outils Debian sur cette machine";
  QTemporaryDir sortie;
  Resultat cpack = Lance(KAV_CPACK,
                         {"--config", KAV_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", sortie.path()});
  ASSERT_EQ(cpack.code, 0) << cpack.out.toStdString() << cpack.err.toStdString();
  const QStringList debs = QDir(sortie.path()).entryList({"kav_*.deb"}, QDir::Files);
  ASSERT_EQ(debs.size(), 1) << cpack.out.toStdString();
  const QString deb = sortie.path() + "/" + debs[0];
  EXPECT_TRUE(debs[0].startsWith("kav_" KAV_VERSION "_")) << debs[0].toStdString();

  Resultat contenu = Lance("dpkg-deb", {"-c", deb});
  ASSERT_EQ(contenu.code, 0) << contenu.err.toStdString();
  std::set<QString> dansLePaquet;
  for (const QString& l : contenu.out.split('\n', Qt::SkipEmptyParts))
    if (l.startsWith('-')) dansLePaquet.insert(l.section(' ', -1).mid(2));  // "./usr/bin/kav"
  EXPECT_EQ(dansLePaquet, FichiersSous(destdir->path()));

  auto champ = [&](const char* nom) { return Lance("dpkg-deb", {"-f", deb, nom}).out.trimmed(); };
  EXPECT_EQ(champ("Package"), "kav");
  EXPECT_EQ(champ("Version"), KAV_VERSION);
  EXPECT_FALSE(champ("Maintainer").isEmpty());
  EXPECT_EQ(champ("Section"), "education");
  const QString depends = champ("Depends");
  for (const char* d : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "fonts-dejavu-extra"})
    EXPECT_TRUE(depends.contains(d)) << d << " absent de : " << depends.toStdString();
}
