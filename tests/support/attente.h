// Waiting in a test for what the toolkit does in its own time (a window shown, a list filled,
// timer events): the event loop runs until it is there, whatever the machine's load.
#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Only a fault takes this long; a loaded machine does not.
constexpr int LIMITE_ATTENTE_MS = 60000;

// Runs the event loop until `fait()` holds; false if it still does not after the limit.
template <class Condition>
bool AttendJusqua(Condition fait, int limiteMs = LIMITE_ATTENTE_MS) {
  const QDeadlineTimer limite(limiteMs);
  // Wakes the loop now and then, so that the limit is seen even when no event comes.
  QTimer reveil;
  reveil.start(100);
  while (!fait()) {
    if (limite.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}
