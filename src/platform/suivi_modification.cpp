// The modified mark of the title bars: a window that follows its unsaved work asks again after
// each of the user's actions, once the event loop is back.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/qt_peer.h"

namespace {

// A button or a key released is where a gesture, a command or a box ends; the windows are asked
// once the event loop is back. Not while a modal box is open: what it decides comes with a
// release of its own, and the command that opened it has not finished.
class SuiviModifications : public QObject {
 public:
  explicit SuiviModifications(QObject* parent) : QObject(parent) {
    prochain.setSingleShot(true);
    QObject::connect(&prochain, &QTimer::timeout, this, [this] { Demande(); });
    QCoreApplication::instance()->installEventFilter(this);
  }
  void Planifie() {
    if (!prochain.isActive()) prochain.start(0);
  }
  std::vector<TWindow*> fenetres;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease) Planifie();
    return QObject::eventFilter(o, e);
  }

 private:
  void Demande() {
    if (QApplication::activeModalWidget()) return;
    for (TWindow* w : std::vector<TWindow*>(fenetres)) w->MisAJourModification();
  }
  QTimer prochain;
};

// Made with the first window that follows, and gone with the toolkit's application.
SuiviModifications* Suivi(bool creer) {
  static QPointer<SuiviModifications> suivi;
  if (!suivi && creer && QCoreApplication::instance()) suivi = new SuiviModifications(QCoreApplication::instance());
  return suivi;
}

}  // namespace

void kavqt::SuitModifications(TWindow* w, bool oui) {
  SuiviModifications* s = Suivi(oui);
  if (!s) return;
  std::erase(s->fenetres, w);
  if (oui) s->fenetres.push_back(w);
}

void kavqt::PlanifieSuiviModifications() {
  if (SuiviModifications* s = Suivi(false)) s->Planifie();
}

QString kavqt::TitreAffiche(const std::string& caption, bool marque) {
  QString titre = QString::fromStdString(caption);
  if (!marque) return titre;
  // The toolkit reads "[*][*]" as the text "[*]", and the last single one as the mark.
  titre.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return titre + QStringLiteral("[*]");
}

void TWindow::SuitModification(std::function<bool()> f) {
  estModifie = std::move(f);
  if (peer && peer->frame && peer->frame->isWindow())
    peer->frame->setWindowTitle(kavqt::TitreAffiche(Title, (bool)estModifie));
  if (SansAffichage()) return;
  kavqt::SuitModifications(this, (bool)estModifie);
  kavqt::PlanifieSuiviModifications();
}

void TWindow::MisAJourModification() {
  const bool m = estModifie && estModifie();
  modifie = m;
  if (peer && peer->frame && peer->frame->isWindowModified() != m) peer->frame->setWindowModified(m);
}
