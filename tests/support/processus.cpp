#include "support/processus.h"

#include <QProcess>

Execution Lance(const QStringList& args) {
  QProcess p;
  p.start(KAV_BINARY, args);
  const bool fini = p.waitForFinished(120000);
  Execution e{p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  // A run that hangs or crashes has no status of its own: it fails whatever status is expected.
  if (!fini || p.exitStatus() != QProcess::NormalExit) {
    e.code = -1;
    e.err += "kav : " + p.errorString().toStdString();
  }
  return e;
}
