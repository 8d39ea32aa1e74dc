// Renders the desktop's icons from the program's own resources, for the icon theme:
//   kav_icones DOSSIER
// writes DOSSIER/hicolor/NxN/apps/kav.png (the main window's icon, ICON_KAV) and
// DOSSIER/hicolor/NxN/mimetypes/application-x-kav-{atelier,programme,jeu}.png (a sheet bearing the
// workshop's, the programme window's or the clock's icon: a play is replayed by the clock's BIS)
// for N = 16, 32, 48, 64, 128, 256.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "platform/resources.h"

namespace {

const int kTailles[] = {16, 32, 48, 64, 128, 256};

// The 32-pixel pictures are pixel art: enlarged by whole pixels, then smoothed to the size.
QImage AGrandeur(const QImage& source, int taille) {
  int facteur = 1;
  while (source.width() * facteur < taille) ++facteur;
  QImage grand = source.scaled(source.size() * facteur, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (grand.width() == taille) return grand;
  return grand.scaled(taille, taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A sheet of paper with a folded corner, the emblem on it.
QImage Document(const QImage& embleme, int taille) {
  QImage r(taille, taille, QImage::Format_ARGB32);
  r.fill(Qt::transparent);
  QPainter p(&r);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = taille, g = s * 0.14, d = s * 0.86, h = s * 0.03, b = s * 0.97, coin = s * 0.24;
  QPainterPath feuille;
  feuille.moveTo(g, h);
  feuille.lineTo(d - coin, h);
  feuille.lineTo(d, h + coin);
  feuille.lineTo(d, b);
  feuille.lineTo(g, b);
  feuille.closeSubpath();
  const qreal trait = std::max<qreal>(1, s / 32);
  p.setPen(QPen(QColor(64, 64, 64), trait));
  p.setBrush(Qt::white);
  p.drawPath(feuille);
  QPainterPath pli;
  pli.moveTo(d - coin, h);
  pli.lineTo(d - coin, h + coin);
  pli.lineTo(d, h + coin);
  p.setBrush(QColor(200, 200, 200));
  p.drawPath(pli);
  const int e = std::max(8, (int)(s * 0.6));
  p.drawImage(QPointF((s - e) / 2, s * 0.33), AGrandeur(embleme, e));
  return r;
}

bool Ecrit(const QImage& image, const QString& dossier, const QString& nom) {
  if (!QDir().mkpath(dossier)) return false;
  const QString chemin = dossier + "/" + nom + ".png";
  if (image.save(chemin, "PNG")) return true;
  std::fprintf(stderr, "kav_icones : impossible d'écrire %s\n", qPrintable(chemin));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : kav_icones DOSSIER\n");
    return 2;
  }
  const char* const* xpmKav = FindXpm("ICON_KAV");
  const char* const* xpmProg = FindXpm("ICON_PROG");
  const char* const* xpmTemps = FindXpm("ICON_TEMPS");
  if (!xpmKav || !xpmProg || !xpmTemps) {
    std::fprintf(stderr, "kav_icones : icône introuvable dans les ressources\n");
    return 1;
  }
  const QImage kav = QImage(xpmKav).convertToFormat(QImage::Format_ARGB32);
  const QImage prog = QImage(xpmProg).convertToFormat(QImage::Format_ARGB32);
  const QImage temps = QImage(xpmTemps).convertToFormat(QImage::Format_ARGB32);
  const QString racine = QString::fromLocal8Bit(argv[1]) + "/hicolor/";
  for (int t : kTailles) {
    const QString dossier = racine + QString("%1x%1/").arg(t);
    if (!Ecrit(AGrandeur(kav, t), dossier + "apps", "kav") ||
        !Ecrit(Document(kav, t), dossier + "mimetypes", "application-x-kav-atelier") ||
        !Ecrit(Document(prog, t), dossier + "mimetypes", "application-x-kav-programme") ||
        !Ecrit(Document(temps, t), dossier + "mimetypes", "application-x-kav-jeu"))
      return 1;
  }
  return 0;
}
