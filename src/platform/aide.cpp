/*
 * Shows the built-in guide in a separate window: a text browser whose history is driven by three
 * buttons connected straight to its slots. OuvreAide looks for that window among the direct
 * children of the owner's frame and has FenetreAide build it when none is found, so the frame's
 * child list is the only record of it and no pointer is kept here.
 */
#include "platform/aide.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt_peer.h"

const char* const kPremierePageAide = "qrc:/aide/fr/index.html";

namespace {

// The browser and its three buttons, in a window of its own.
QWidget* FenetreAide(QWidget* parent) {
  auto* fenetre = new QWidget(parent, Qt::Window);
  // OuvreAide finds the window again by this name, so the two strings must change together.
  fenetre->setObjectName("aide");
  fenetre->setWindowTitle("Aide de KAV");
  auto* navigateur = new QTextBrowser(fenetre);
  navigateur->setOpenExternalLinks(true);
  auto* precedent = new QPushButton("Précédent", fenetre);
  auto* suivant = new QPushButton("Suivant", fenetre);
  auto* sommaire = new QPushButton("Sommaire", fenetre);
  // There is no history yet; the browser's two availability signals switch these buttons from here
  // on.
  precedent->setEnabled(false);
  suivant->setEnabled(false);
  QObject::connect(precedent, &QPushButton::clicked, navigateur, &QTextBrowser::backward);
  QObject::connect(suivant, &QPushButton::clicked, navigateur, &QTextBrowser::forward);
  QObject::connect(sommaire, &QPushButton::clicked, navigateur, &QTextBrowser::home);
  QObject::connect(navigateur, &QTextBrowser::backwardAvailable, precedent, &QPushButton::setEnabled);
  QObject::connect(navigateur, &QTextBrowser::forwardAvailable, suivant, &QPushButton::setEnabled);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(precedent);
  boutons->addWidget(suivant);
  boutons->addWidget(sommaire);
  boutons->addStretch();
  auto* colonne = new QVBoxLayout(fenetre);
  colonne->addLayout(boutons);
  colonne->addWidget(navigateur);
  navigateur->setSource(QUrl(kPremierePageAide));
  fenetre->resize(760, 620);
  return fenetre;
}

}  // namespace

void OuvreAide(TWindow* owner) {
  QWidget* parent = owner && owner->peer ? owner->peer->frame.data() : nullptr;
  // Closing the window only hides it, so a later call finds it here with its page and history.
  QWidget* fenetre = parent ? parent->findChild<QWidget*>("aide", Qt::FindDirectChildrenOnly) : nullptr;
  if (!fenetre) fenetre = FenetreAide(parent);
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

std::string VersionBoiteAOutils() { return std::string("Qt ") + qVersion(); }
