/*
 * Runs a program as a child process and returns its exit code with both output streams, every
 * launcher going through Execute.
 */
#include "support/processus.h"

#include <QProcess>

namespace {

Execution Execute(QProcess& p, const char* programme, const QStringList& args) {
  p.start(programme, args);
  // Also false when the program could not be started, so that case gets -1 too.
  const bool fini = p.waitForFinished(120000);
  Execution e{p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  // A run that hangs or crashes has no status of its own: it fails whatever status is expected.
  if (!fini || p.exitStatus() != QProcess::NormalExit) {
    e.code = -1;
    e.err += std::string(programme) + " : " + p.errorString().toStdString();
  }
  return e;
}

}  // namespace

Execution Lance(const QStringList& args) { return Lance(KAV_BINARY, args); }

Execution Lance(const char* programme, const QStringList& args) {
  QProcess p;
  return Execute(p, programme, args);
}

Execution LanceFenetre(const char* programme, const QStringList& args) {
  QProcess p;
  // Starts from the current environment because setProcessEnvironment replaces the whole set, and
  // the child would otherwise lose variables such as PATH.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  return Execute(p, programme, args);
}
