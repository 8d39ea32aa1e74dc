// The clock's minute, run by the simulation and followed by the windows, and the three resets
// back to minute 0.
#include "editor/menu.h"

#include "clock/fentemps.h"
#include "planning/tfenjeu.h"
#include "platform/ui.h"

ResultatMinute TFenPrinc::Top(int t) {
  const ResultatMinute r = simulation.Top(t);
  if (r.A(EV_PAUSE)) pFenTemps->Pause();
  if (r.A(EV_BLOQUE)) pFenTemps->Bloque();
  if (r.A(EV_FAILLITE))
    MessageBox(this, "La trésorerie ne peut absorber les dépenses fixes ==> RAZ ", "FAILLITE", MB_OK | MB_ICONSTOP);
  if (t > 4800) return r;
  pFenJeu->Suit();
  infoBulle.Rafraichit();
  return r;
}

static void RAZCommune(TFenPrinc* f, bool programme, bool perroquet) {
  f->simulation.RAZ(programme, perroquet);
  // The clock unblocked and stopped, showing minute 0.
  f->pFenTemps->RAZTemps();
  if (perroquet) f->partieEnregistree.clear();  // a new play, not a changed one
  // The charts and the treasury show the cleared run too.
  f->InvalidateAvecEnfants(true);
  f->infoBulle.Rafraichit();
}

void TFenPrinc::RAZFenPrinc() { RAZCommune(this, true, true); }
void TFenPrinc::RAZFen() { RAZCommune(this, true, false); }

void TFenPrinc::LancePerroquet() {
  RAZCommune(this, false, false);
  pFenTemps->Play();
}
