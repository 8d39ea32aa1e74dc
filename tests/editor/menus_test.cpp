// The usual keys and menus of a desktop program on the real main window: the desktop's standard
// keys, typed through the toolkit's own key events; the recent files; the title bar's mark of
// unsaved work.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "editor/fichier.h"
#include "editor/recents.h"
#include "planning/tfenprog.h"
#include "platform/qt_peer.h"
#include "platform/reglages.h"
#include "programme/tlot.h"
#include "support/atelier.h"
#include "support/attente.h"

namespace fs = std::filesystem;

namespace {

// Every action of the live menu, in the main bar and the one in its corner.
std::vector<QAction*> ToutesLesActions(TFenPrinc& f) {
  std::vector<QAction*> r;
  std::function<void(QWidget*)> parcourt = [&](QWidget* w) {
    for (QAction* a : w->actions()) {
      if (a->menu()) parcourt(a->menu());
      else if (!a->isSeparator()) r.push_back(a);
    }
  };
  parcourt(f.peer->menuBar);
  for (QMenuBar* coin : f.peer->menuBar->findChildren<QMenuBar*>()) parcourt(coin);
  return r;
}

std::vector<QAction*> Actions(TFenPrinc& f, int id) {
  std::vector<QAction*> r;
  for (QAction* a : ToutesLesActions(f))
    if (a->data().toInt() == id) r.push_back(a);
  return r;
}

QMainWindow* Cadre(TFenPrinc& f) { return qobject_cast<QMainWindow*>(f.peer->frame.data()); }

// The main window on screen and active, as the user has it: the keys of its menus reach it.
bool Active(TFenPrinc& f) {
  QMainWindow* c = Cadre(f);
  c->setAttribute(Qt::WA_DontShowOnScreen, false);
  f.Show(SW_SHOWNORMAL);
  c->activateWindow();
  return AttendJusqua([&] { return QApplication::activeWindow() == c; });
}

fs::path Dossier(const char* nom) {
  const fs::path d = fs::temp_directory_path() / ("kav-menus-" + std::to_string(getpid())) / nom;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

void Touche(const fs::path& p) { std::ofstream(p) << "x"; }

class ToucheDesEditions : public ::testing::TestWithParam<int> {};

}  // namespace

// Each standard action on the desktop's own key, shown in the menu; F8 for the clock is none of
// the desktop's keys nor the workshop's own; no two actions share a key (the toolkit would run
// neither).
TEST_P(ToucheDesEditions, LesTouchesDuBureau) {
  Atelier a(GetParam());
  TFenPrinc& f = a.fen();
  const bool prof = GetParam() == 1;
  struct Cas {
    int id;
    QKeySequence::StandardKey touche;
    bool prof;  // teacher edition only
  };
  const Cas cas[] = {{30, QKeySequence::Open, false},
                     {15, QKeySequence::Print, false},
                     {14, QKeySequence::Quit, false},
                     {97, QKeySequence::Save, true},
                     {31, QKeySequence::SaveAs, true}};
  for (const Cas& c : cas) {
    const std::vector<QAction*> actions = Actions(f, c.id);
    if (c.prof && !prof) {
      EXPECT_TRUE(actions.empty()) << c.id;
      continue;
    }
    ASSERT_FALSE(actions.empty()) << c.id;
    const QList<QKeySequence> attendues = QKeySequence::keyBindings(c.touche);
    // One action carries the key; the same command in another popup shows it.
    int avecTouche = 0;
    for (QAction* act : actions) {
      if (act->shortcuts().isEmpty()) {
        EXPECT_TRUE(act->text().contains('\t')) << act->text().toStdString();
        continue;
      }
      ++avecTouche;
      if (!attendues.isEmpty()) {
        EXPECT_EQ(act->shortcuts(), attendues) << c.id;
      }
    }
    EXPECT_EQ(avecTouche, 1) << c.id;
  }
  EXPECT_EQ(Actions(f, 30).size(), prof ? 2u : 1u);  // Fichier and Configuration

  const std::vector<QAction*> marche = Actions(f, ID_MARCHE_PAUSE);
  ASSERT_EQ(marche.size(), 1u);
  const QKeySequence f8(Qt::Key_F8);
  EXPECT_EQ(marche[0]->shortcut(), f8);
  for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
    EXPECT_FALSE(QKeySequence::keyBindings((QKeySequence::StandardKey)k).contains(f8)) << k;
  for (Qt::Key propre : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Shift, Qt::Key_Control})
    EXPECT_NE(f8, QKeySequence(propre));

  std::map<QKeySequence, int> prises;
  for (QAction* act : ToutesLesActions(f))
    for (const QKeySequence& k : act->shortcuts()) {
      EXPECT_FALSE(prises.count(k)) << k.toString().toStdString() << " : " << prises[k] << " et "
                                    << act->data().toInt();
      prises[k] = act->data().toInt();
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, ToucheDesEditions, ::testing::Values(1, 2));

// The keys typed on the active main window run their commands: open asks for a workshop, save
// writes the open workshop in its own file without a word, save as asks for a name, print goes
// to the workshop's page, quit asks its question, F8 plays the clock and pauses it.
TEST(Menus, LesTouchesTapeesSurLaFenetre) {
  const fs::path d = Dossier("touches");
  Atelier a;
  TFenPrinc& f = a.fen();
  ASSERT_TRUE(Active(f));
  QMainWindow* c = Cadre(f);
  auto tape = [&](QKeySequence k) {
    ASSERT_EQ(k.count(), 1);
    QTest::keyClick(c, k[0].key(), k[0].keyboardModifiers());
  };
  auto premiere = [](QKeySequence::StandardKey s, const char* usuelle) {
    const QList<QKeySequence> l = QKeySequence::keyBindings(s);
    return l.isEmpty() ? QKeySequence(usuelle) : l.first();
  };

  a.ui().QueueFileCancel();
  tape(premiere(QKeySequence::Open, "Ctrl+O"));
  ASSERT_EQ(a.ui().fileTitles.size(), 1u);
  EXPECT_EQ(a.ui().fileTitles.back(), TITRE_DLG_OUVRIR);

  // Save with no file yet asks for one.
  a.AjouteEntree("E", 10, 20, 200);
  const std::string chemin = (d / "a.kav").string();
  a.ui().QueueFileName(chemin);
  tape(premiere(QKeySequence::Save, "Ctrl+S"));
  EXPECT_EQ(a.ui().fileTitles.back(), TITRE_DLG_SAUVER);
  ASSERT_TRUE(fs::exists(chemin));
  a.AjouteSortie("S", 50, 200, 200);
  const size_t dialogues = a.ui().fileTitles.size(), boites = a.ui().boxes.size();
  const auto avant = fs::file_size(chemin);
  tape(premiere(QKeySequence::Save, "Ctrl+S"));
  EXPECT_EQ(a.ui().fileTitles.size(), dialogues);
  EXPECT_EQ(a.ui().boxes.size(), boites);
  EXPECT_GT(fs::file_size(chemin), avant);

  a.ui().QueueFileCancel();
  tape(premiere(QKeySequence::SaveAs, "Ctrl+Shift+S"));
  EXPECT_EQ(a.ui().fileTitles.size(), dialogues + 1);
  EXPECT_EQ(a.ui().fileTitles.back(), TITRE_DLG_SAUVER);

  // Print goes to the workshop's page: with no printer, the question of its PDF stand-in.
  a.ui().QueueAnswer(IDCANCEL);
  tape(premiere(QKeySequence::Print, "Ctrl+P"));
  ASSERT_FALSE(a.ui().boxes.empty());
  EXPECT_EQ(a.ui().boxes.back().caption, "KAV : Atelier");

  a.ui().QueueAnswer(IDCANCEL);
  tape(premiere(QKeySequence::Quit, "Ctrl+Q"));
  ASSERT_FALSE(a.ui().boxes.empty());
  EXPECT_EQ(a.ui().boxes.back().text, "Confirmez la sortie ?");
  EXPECT_TRUE(f.IsCreated());

  ASSERT_EQ(f.pFenTemps->pAffTemps->enMarche, 0);
  tape(QKeySequence(Qt::Key_F8));
  EXPECT_EQ(f.pFenTemps->pAffTemps->enMarche, 1);
  EXPECT_EQ(f.pFenTemps->pBoutPlay->GetEtat(), 1);  // the clock's button says so
  tape(QKeySequence(Qt::Key_F8));
  EXPECT_EQ(f.pFenTemps->pAffTemps->enMarche, 0);
  EXPECT_EQ(f.pFenTemps->pBoutPlay->GetEtat(), 0);
}

// The lists: most recent first, each file once, eight at most; the files gone are dropped when
// the list is read, and from the settings too. They are kept where the tests put the settings,
// never in the user's own.
TEST(Menus, LaListeDesFichiersRecents) {
  const fs::path d = Dossier("liste");
  EcritListeReglage("recents/ateliers", {});
  std::vector<std::string> f;
  for (int i = 0; i < 10; ++i) {
    f.push_back((d / ("a" + std::to_string(i) + ".kav")).string());
    Touche(f.back());
  }
  for (int i = 0; i < 10; ++i) RetientRecent(RECENT_ATELIER, f[i]);
  RetientRecent(RECENT_ATELIER, f[5]);  // again: it goes first, once
  EXPECT_EQ(FichiersRecents(RECENT_ATELIER),
            (std::vector<std::string>{f[5], f[9], f[8], f[7], f[6], f[4], f[3], f[2]}));
  // The kinds keep lists of their own.
  EcritListeReglage("recents/programmes", {});
  EXPECT_TRUE(FichiersRecents(RECENT_PROGRAMME).empty());

  fs::remove(f[9]);
  fs::remove(f[3]);
  const std::vector<std::string> restent{f[5], f[8], f[7], f[6], f[4], f[2]};
  EXPECT_EQ(FichiersRecents(RECENT_ATELIER), restent);
  EXPECT_EQ(LitListeReglage("recents/ateliers"), restent);

  const QString fichier = QSettings(ORGANISATION_REGLAGES, APPLICATION_REGLAGES).fileName();
  EXPECT_TRUE(fichier.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")))) << fichier.toStdString();
  EXPECT_FALSE(fichier.startsWith(QDir::homePath() + "/.config")) << fichier.toStdString();
}

// The popup made as it opens: a title and the files of each kind, the files gone left out; a
// file chosen opens through the usual command, its unsaved-work question first.
TEST(Menus, OuvrirUnFichierRecentDuMenu) {
  const fs::path d = Dossier("menu");
  for (const char* cle : {"recents/ateliers", "recents/programmes", "recents/parties"}) EcritListeReglage(cle, {});
  const std::string atelier = (d / "x&y.kav").string(), programme = (d / "p.prg").string(),
                    parti = (d / "parti.kav").string();
  {
    Atelier a;
    a.AjouteEntree("E", 10, 20, 200);
    a.ui().QueueFileName(parti);
    a.fen().WMCommand(31, 0);
    a.ui().QueueFileName(atelier);
    a.fen().WMCommand(31, 0);
    a.ui().QueueFileName(programme);
    a.fen().WMCommand(13, 0);
  }
  fs::remove(parti);
  Atelier b;
  TFenPrinc& f = b.fen();
  b.AjouteEntree("Autre", 10, 20, 200);
  b.AjouteSortie("S", 10, 200, 200);
  // Changed since it was "opened": the usual question comes first.
  static_cast<TImage*>(f.listeImage.Premier())->SetImageXY(60, 200);

  QMenu* sousMenu = nullptr;
  for (QAction* act : f.peer->menuBar->actions())
    if (act->menu())
      for (QAction* s : act->menu()->actions())
        if (s->menu() && s->text() == "Fichiers &récents") sousMenu = s->menu();
  ASSERT_NE(sousMenu, nullptr);
  emit sousMenu->aboutToShow();
  std::vector<std::string> textes;
  QAction* choix = nullptr;
  for (QAction* act : sousMenu->actions()) {
    if (act->isSeparator()) continue;
    textes.push_back(act->text().toStdString() + (act->isEnabled() ? "" : " (titre)"));
    if (act->data().toInt() == ID_RECENT + 10 * RECENT_ATELIER) choix = act;
  }
  std::string echappe = atelier;
  echappe.insert(echappe.find('&'), "&");
  EXPECT_EQ(textes, (std::vector<std::string>{"Ateliers (titre)", echappe, "Programmes (titre)", programme}));
  ASSERT_NE(choix, nullptr);

  b.ui().QueueAnswer(IDNO);  // "L'atelier a été modifié." : not saved
  b.ui().QueueAnswer(IDOK);  // "L'application en cours sera perdue"
  choix->trigger();
  ASSERT_EQ(b.ui().boxes.size(), 2u);
  EXPECT_EQ(b.ui().boxes[0].text, "L'atelier a été modifié.\nEnregistrer les modifications ?");
  EXPECT_EQ(b.ui().boxes[1].text, TEXTE_CONFIRME_CHARGEMENT);
  EXPECT_TRUE(b.ui().fileTitles.empty());  // no dialog: the file is the one chosen
  EXPECT_EQ(f.GetCaption(), "V.U.Z. - [" + atelier + "]");
  EXPECT_EQ(f.listeImage.nbNoeud(), 1);

  // The programme, made on that workshop, loads from the menu too.
  emit sousMenu->aboutToShow();
  QAction* prog = nullptr;
  for (QAction* act : sousMenu->actions())
    if (act->data().toInt() == ID_RECENT + 10 * RECENT_PROGRAMME) prog = act;
  ASSERT_NE(prog, nullptr);
  const size_t n = b.ui().boxes.size();
  prog->trigger();
  ASSERT_GT(b.ui().boxes.size(), n);
  EXPECT_EQ(b.ui().boxes.back().caption, kTitreOuvrirProg);  // "Le programme en cours sera perdu"
  EXPECT_EQ(f.pProgramme->listeMatiere.nbNoeud(), 0);
  EXPECT_TRUE(b.ui().fileTitles.empty());
}

// The title bar: the caption as the program gives it, with the toolkit's mark while something
// quitting would ask about is changed; an edit, a save, a run and a lot each give the mark its
// state, seen after the user's action (a key released) once the event loop is back.
TEST(Menus, LaMarqueDesModificationsDansLeTitre) {
  const fs::path d = Dossier("titre");
  Atelier a;
  TFenPrinc& f = a.fen();
  ASSERT_TRUE(Active(f));
  QMainWindow* c = Cadre(f);
  QWindow* w = c->windowHandle();
  ASSERT_NE(w, nullptr);
  auto titre = [&] { return w->title().toStdString(); };
  ASSERT_TRUE(AttendJusqua([&] { return titre() == "V.U.Z."; })) << titre();
  EXPECT_FALSE(f.IsModifie());

  TImage* im = a.AjouteEntree("E", 10, 20, 200);  // as if opened
  im->SetImageXY(60, 200);                        // moved: the workshop changed
  QTest::keyClick(c, Qt::Key_Shift);
  ASSERT_TRUE(AttendJusqua([&] { return f.IsModifie(); }));
  EXPECT_EQ(titre(), "V.U.Z.*");
  EXPECT_TRUE(c->isWindowModified());

  const std::string chemin = (d / "a[*].kav").string();
  a.ui().QueueFileName(chemin);
  f.WMCommand(31, 0);
  ASSERT_TRUE(AttendJusqua([&] { return !f.IsModifie(); }));
  // The caption as described, the path's own "[*]" kept as text.
  EXPECT_EQ(f.GetCaption(), "V.U.Z. - [" + chemin + "]");
  EXPECT_EQ(titre(), "V.U.Z. - [" + chemin + "]");

  // A run changes no file; a programme's lot does.
  a.JusquA(30);
  f.MisAJourModification();
  EXPECT_FALSE(f.IsModifie());
  LotStruct s{};
  s.typeLot = LOT_MATIERE;
  s.taille = 5;
  s.typeEvent = EVENT_INSTANT;
  s.instant = 3;
  s.pEntree = static_cast<TEntree*>(im);
  f.pFenProg->Ajoute(&s);
  QTest::keyClick(c, Qt::Key_Shift);
  ASSERT_TRUE(AttendJusqua([&] { return f.IsModifie(); }));
  EXPECT_EQ(titre(), "V.U.Z. - [" + chemin + "]*");
}
