/*
 * Reads and writes lists of texts under a key through a QSettings opened anew at each call, so
 * that a folder given to PlaceReglages holds from the next call on.
 */
#include "platform/reglages.h"

#include <QSettings>
#include <QStringList>

namespace {

QSettings Reglages() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, ORGANISATION_REGLAGES, APPLICATION_REGLAGES);
}

}  // namespace

std::vector<std::string> LitListeReglage(const std::string& cle) {
  std::vector<std::string> r;
  for (const QString& v : Reglages().value(QString::fromStdString(cle)).toStringList()) r.push_back(v.toStdString());
  return r;
}

void EcritListeReglage(const std::string& cle, const std::vector<std::string>& valeurs) {
  QStringList liste;
  for (const std::string& v : valeurs) liste.append(QString::fromStdString(v));
  QSettings s = Reglages();
  s.setValue(QString::fromStdString(cle), liste);
  s.sync();
}

void PlaceReglages(const std::string& dossier) {
  // A QSettings takes its path when it is built: one already open would keep its former folder.
  for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, QString::fromStdString(dossier));
}
