// The help popup of both editions: the guide in its window, every page and picture it names
// built into the program, and the About box.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <set>

#include "platform/aide.h"
#include "platform/qt_peer.h"
#include "support/atelier.h"

namespace {

// The menu bar's actions of a command number (the main bar and the one in its corner).
std::vector<QAction*> Actions(TFenPrinc& f, int id) {
  std::vector<QAction*> r;
  std::function<void(QWidget*)> parcourt = [&](QWidget* w) {
    for (QAction* a : w->actions()) {
      if (a->menu()) parcourt(a->menu());
      else if (a->data().toInt() == id) r.push_back(a);
    }
  };
  parcourt(f.peer->menuBar);
  for (QMenuBar* coin : f.peer->menuBar->findChildren<QMenuBar*>()) parcourt(coin);
  return r;
}

QTextBrowser* NavigateurAide() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "aide" && w->isVisible()) return w->findChild<QTextBrowser*>();
  return nullptr;
}

class AideDesEditions : public ::testing::TestWithParam<int> {};

// Every page of the guide, as the browser names them.
std::set<QString> PagesDuGuide() {
  std::set<QString> r;
  for (QDirIterator it(":/aide/fr", {"*.html"}, QDir::Files); it.hasNext();) r.insert("qrc" + it.next());
  return r;
}

}  // namespace

// In both editions the live menu has the guide, on F1, and the About box; the guide opens on its
// first page, and the About box tells the version, the edition, the licence and the toolkit.
TEST_P(AideDesEditions, MenuAideEtAPropos) {
  // Given to the main window as it is built, as the program's entry does.
  Atelier a(GetParam());
  TFenPrinc& f = a.fen();
  ASSERT_EQ(f.GetSimulMode(), GetParam());
  const std::vector<QAction*> aide = Actions(f, ID_AIDE), aPropos = Actions(f, ID_A_PROPOS);
  ASSERT_EQ(aide.size(), 1u);
  ASSERT_EQ(aPropos.size(), 1u);
  EXPECT_EQ(aide[0]->text(), "&Aide de KAV\tF1");
  EXPECT_EQ(aide[0]->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(aPropos[0]->text(), "À &propos de KAV...");

  EXPECT_EQ(NavigateurAide(), nullptr);
  aide[0]->trigger();
  QTextBrowser* n = NavigateurAide();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->source(), QUrl(kPremierePageAide));
  EXPECT_EQ(n->documentTitle(), "Aide de KAV");
  EXPECT_GT(n->document()->characterCount(), 500);  // the page itself, not an empty one
  // A second choice brings the same window forward.
  f.WMCommand(ID_AIDE, 0);
  EXPECT_EQ(NavigateurAide(), n);
  n->window()->close();

  aPropos[0]->trigger();
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  const auto& b = a.ui().boxes[0];
  EXPECT_EQ(b.caption, "À propos de KAV");
  EXPECT_NE(b.text.find("KAV " KAV_VERSION), std::string::npos) << b.text;
  EXPECT_NE(b.text.find(GetParam() == 1 ? "édition enseignant" : "édition étudiant"), std::string::npos) << b.text;
  EXPECT_NE(b.text.find("All rights reserved."), std::string::npos) << b.text;
  EXPECT_NE(b.text.find(std::string("Qt ") + qVersion()), std::string::npos) << b.text;
}

INSTANTIATE_TEST_SUITE_P(Aide, AideDesEditions, ::testing::Values(1, 2));

// Every link of every page leads to a page of the guide (and to an anchor it has), every picture
// is built in and readable, and every page is reached from the first one.
TEST(Aide, LiensEtImagesDuGuide) {
  const std::set<QString> pages = PagesDuGuide();
  ASSERT_TRUE(pages.count(kPremierePageAide));
  ASSERT_GE(pages.size(), 6u);
  QTextBrowser n;
  std::map<QString, std::set<QString>> ancres;  // the anchors of each page
  std::map<QString, std::set<QString>> liens;   // page -> target (page#anchor)
  std::set<QString> utilisees;                  // the pictures the pages show
  for (const QString& page : pages) {
    n.setSource(QUrl(page));
    const QTextDocument* d = n.document();
    EXPECT_FALSE(n.documentTitle().isEmpty()) << page.toStdString();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat c = it.fragment().charFormat();
        for (const QString& nom : c.anchorNames()) ancres[page].insert(nom);
        if (c.isAnchor() && !c.anchorHref().isEmpty()) {
          const QUrl cible = QUrl(page).resolved(QUrl(c.anchorHref()));
          if (cible.scheme() == "qrc") liens[page].insert(cible.toString());
          else ADD_FAILURE() << page.toStdString() << " : lien hors du guide " << c.anchorHref().toStdString();
        }
        if (c.isImageFormat()) {
          const QUrl image = QUrl(page).resolved(QUrl(c.toImageFormat().name()));
          EXPECT_EQ(image.scheme(), "qrc") << page.toStdString();
          utilisees.insert(QFileInfo(image.path()).fileName());
          EXPECT_FALSE(QImage(":" + image.path()).isNull())
              << page.toStdString() << " : " << image.toString().toStdString();
        }
      }
    }
  }
  // Every target exists, anchors included.
  std::set<QString> atteintes = {kPremierePageAide};
  for (const auto& [page, cibles] : liens) {
    for (const QString& c : cibles) {
      const QUrl u(c);
      QUrl sansAncre = u;
      sansAncre.setFragment(QString());
      EXPECT_TRUE(pages.count(sansAncre.toString())) << page.toStdString() << " -> " << c.toStdString();
      if (u.hasFragment()) {
        EXPECT_TRUE(ancres[sansAncre.toString()].count(u.fragment()))
            << page.toStdString() << " -> " << c.toStdString();
      }
    }
  }
  // Reached from the first page, link after link.
  for (bool nouveau = true; nouveau;) {
    nouveau = false;
    for (const QString& p : std::set<QString>(atteintes))
      for (const QString& c : liens[p]) {
        QUrl u(c);
        u.setFragment(QString());
        nouveau |= atteintes.insert(u.toString()).second;
      }
  }
  for (const QString& p : pages) EXPECT_TRUE(atteintes.count(p)) << p.toStdString() << " n'est liée d'aucune page";
  // The README's pictures are all shown by some page.
  for (QDirIterator it(KAV_SOURCE_DIR "/docs", {"*.png"}, QDir::Files); it.hasNext();) {
    const QString nom = QFileInfo(it.next()).fileName();
    EXPECT_TRUE(utilisees.count(nom)) << nom.toStdString() << " n'est montrée par aucune page";
  }
}
