// The file dialogs of GetNomFic in the toolkit's windows, answered as a user would: the folder
// they open in, their name field, their language and their questions.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <string>

#include "editor/fichier.h"
#include "platform/qt_dialogue.h"
#include "platform/qt_ui.h"
#include "platform/ui.h"
#include "support/attente.h"
#include "support/ui_script.h"

namespace {

// Acts on the next file dialog once it is shown, from within its modal loop.
class Guetteur : public QObject {
 public:
  std::function<void(QFileDialog&)> agit;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (agit && e->type() == QEvent::Show)
      if (auto* d = qobject_cast<QFileDialog*>(o)) {
        QTimer::singleShot(0, d, [d, a = std::move(agit)] { a(*d); });
        agit = nullptr;
      }
    return false;
  }
};

// The program's own user for the time of a test; the user acts in `agit` once the file dialog
// is open (it must close it). The test waits for the dialog itself, however long a loaded
// machine takes to build it; one still missing after a minute fails the test.
class UtilisateurReel : public ::testing::Test {
 protected:
  UtilisateurReel() {
    SetUi(&qt);
    QCoreApplication::instance()->installEventFilter(&guetteur);
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [this] {
      if (!guetteur.agit) return;
      guetteur.agit = nullptr;
      ADD_FAILURE() << "no file dialog shown within " << LIMITE_ATTENTE_MS / 1000 << " s";
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
  }
  void TearDown() override { EXPECT_FALSE(guetteur.agit) << "the last file dialog awaited never opened"; }
  ~UtilisateurReel() override {
    QCoreApplication::instance()->removeEventFilter(&guetteur);
    SetUi(&ScriptedUi());
  }
  void QuandOuvert(std::function<void(QFileDialog&)> agit) {
    EXPECT_FALSE(guetteur.agit) << "the file dialog awaited before never opened";
    guetteur.agit = [this, agit](QFileDialog& d) {
      limite.stop();
      agit(d);
    };
    limite.start(LIMITE_ATTENTE_MS);
  }
  static QString Nom(QFileDialog& d) {
    auto* e = d.findChild<QLineEdit*>("fileNameEdit");
    return e ? e->text() : QString();
  }
  static void Choisit(QFileDialog& d, const QString& nom) {
    if (auto* e = d.findChild<QLineEdit*>("fileNameEdit")) e->setText(nom);
    static_cast<QDialog&>(d).accept();  // the Save or Open button
  }
  TQtUi qt;
  QTemporaryDir tmp;
  Guetteur guetteur;
  QTimer limite;
};

}  // namespace

TEST_F(UtilisateurReel, LeNomRetenuDesigneLeMemeFichier) {
  ASSERT_TRUE(QDir(tmp.path()).mkdir("files"));
  const QString dossier = QDir(tmp.path()).absoluteFilePath("files");
  std::string chemin, titre = "*.kav";
  QuandOuvert([&](QFileDialog& d) { Choisit(d, dossier + "/ATELIER1.KAV"); });
  ASSERT_EQ(GetNomFic(nullptr, 2, chemin, TITRE_DLG_SAUVER, titre, FILTRE_KAV), 1);
  EXPECT_EQ(chemin, (dossier + "/ATELIER1.KAV").toStdString());
  EXPECT_EQ(titre, "ATELIER1.KAV");
  // Saving again: the dialog opens where the file is, with its name, and gives the same path.
  QString ouvertDans, nom;
  QuandOuvert([&](QFileDialog& d) {
    ouvertDans = d.directory().absolutePath();
    nom = Nom(d);
    static_cast<QDialog&>(d).accept();  // the Save or Open button
  });
  ASSERT_EQ(GetNomFic(nullptr, 2, chemin, TITRE_DLG_SAUVER, titre, FILTRE_KAV), 1);
  EXPECT_EQ(ouvertDans.toStdString(), dossier.toStdString());
  EXPECT_EQ(nom.toStdString(), "ATELIER1.KAV");
  EXPECT_EQ(chemin, (dossier + "/ATELIER1.KAV").toStdString());
  // The programme dialogs too: they follow the last file chosen.
  std::string cheminProg, titreProg = "*.prg";
  QuandOuvert([&](QFileDialog& d) {
    ouvertDans = d.directory().absolutePath();
    d.reject();
  });
  EXPECT_EQ(GetNomFic(nullptr, 1, cheminProg, "Ouvrir un fichier programme", titreProg,
                      "Fichiers Prog.(*.prg)|*.prg|Tous(*.*)|*.*|"),
            2);
  EXPECT_EQ(ouvertDans.toStdString(), dossier.toStdString());
  // A file opened from the command line moves them as well.
  ASSERT_TRUE(QDir(tmp.path()).mkdir("cours"));
  const QString cours = QDir(tmp.path()).absoluteFilePath("cours");
  qt.RetientFichier((cours + "/atelier.kav").toStdString());
  QuandOuvert([&](QFileDialog& d) {
    ouvertDans = d.directory().absolutePath();
    d.reject();
  });
  EXPECT_EQ(GetNomFic(nullptr, 1, chemin, TITRE_DLG_OUVRIR, titre, FILTRE_KAV), 2);
  EXPECT_EQ(ouvertDans.toStdString(), cours.toStdString());
}

TEST_F(UtilisateurReel, DialogueEnFrancaisQuiCommenceParLeMotifEtNeDemandeRien) {
  std::string chemin, titre = "*.kav";
  QString nom, voirDans;
  bool confirme = true;
  QuandOuvert([&](QFileDialog& d) {
    nom = Nom(d);
    if (auto* l = d.findChild<QLabel*>("lookInLabel")) voirDans = l->text();
    confirme = !d.testOption(QFileDialog::DontConfirmOverwrite);
    d.reject();
  });
  EXPECT_EQ(GetNomFic(nullptr, 2, chemin, TITRE_DLG_SAUVER, titre, FILTRE_KAV), 2);
  EXPECT_EQ(nom.toStdString(), "*.kav");
  EXPECT_EQ(voirDans.toStdString(), "Voir dans :");
  // The type column of its list as well.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder").toStdString(), "Dossier");
  // Only the program asks "Ecraser le fichier ?".
  EXPECT_FALSE(confirme);
}

// The list's size and date columns are written the French way too ("66 octets", not "66 bytes";
// no English month).
TEST_F(UtilisateurReel, TaillesEtDatesDeLaListeEnFrancais) {
  QFile f(QDir(tmp.path()).absoluteFilePath("ATELIER.KAV"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(66, 'x'));
  f.flush();
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 20), QTime(10, 3)), QFileDevice::FileModificationTime));
  f.close();
  kavqt::RetientChoix(f.fileName());
  auto d = kavqt::FenetreFichier(nullptr, false, TITRE_DLG_OUVRIR, TFileFilter{"Fichiers KAV(*.KAV)", "*.kav", {}},
                                 "*.kav");
  auto* vue = d->findChild<QTreeView*>("treeView");
  ASSERT_NE(vue, nullptr);
  d->show();
  // The toolkit lists the folder in a thread of its own.
  ASSERT_TRUE(AttendJusqua([vue] { return vue->model()->rowCount(vue->rootIndex()) > 0; }))
      << "the file list still empty after " << LIMITE_ATTENTE_MS / 1000 << " s";
  ASSERT_EQ(vue->model()->rowCount(vue->rootIndex()), 1);
  const QModelIndex ligne = vue->model()->index(0, 0, vue->rootIndex());
  EXPECT_EQ(ligne.data().toString().toStdString(), "ATELIER.KAV");
  EXPECT_EQ(ligne.siblingAtColumn(1).data().toString().toStdString(), "66 octets");
  EXPECT_EQ(ligne.siblingAtColumn(3).data().toString().toStdString(), "20/12/2026 10:03");
  // The type is the program's, not the system's "inconnu"; no title or text is cut.
  EXPECT_EQ(ligne.siblingAtColumn(2).data().toString().toStdString(), "Fichier KAV");
  for (int c = 1; c <= 3; ++c) {
    const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
    const int large = std::max(vue->header()->fontMetrics().horizontalAdvance(titre),
                               vue->fontMetrics().horizontalAdvance(ligne.siblingAtColumn(c).data().toString()));
    EXPECT_GE(vue->header()->sectionSize(c), large) << titre.toStdString();
  }
}

// A folder's name typed in the save dialog enters the folder and gives back the name proposed.
TEST_F(UtilisateurReel, UnDossierTapeRendLeNomPropose) {
  ASSERT_TRUE(QDir(tmp.path()).mkpath("sous"));
  kavqt::RetientChoix(QDir(tmp.path()).absoluteFilePath("atelier.kav"));
  std::string chemin, titre = "atelier.kav";
  QString dossier, nom;
  QuandOuvert([&](QFileDialog& d) {
    Choisit(d, "sous");
    // The toolkit enters the folder, then the dialog puts things back, each in its turn.
    AttendJusqua([&] { return d.directory().dirName() == "sous" && Nom(d) != "sous"; });
    dossier = d.directory().dirName();
    nom = Nom(d);
    d.reject();
  });
  EXPECT_EQ(GetNomFic(nullptr, 2, chemin, TITRE_DLG_SAUVER, titre, FILTRE_KAV), 2);
  EXPECT_EQ(dossier.toStdString(), "sous");
  EXPECT_EQ(nom.toStdString(), "atelier.kav");
}
