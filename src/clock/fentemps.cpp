/*
 * Keeps the simulated clock and the window that commands it. A timer moves the minute on while
 * enMarche is set, and each new minute goes to the workshop through the `top` callback; the stop
 * instant, the blocked state and the maximum speed decide when and how fast this happens. The
 * window's buttons act on the clock, keep their own pressed states in line with it, and choose
 * between the manual, BIS and PROG modes. A button has already changed state when its handler
 * runs, so a handler reads the new state and puts it back if the user declines.
 */
#include "clock/fentemps.h"

#include <cstdio>
#include <string>

#include "clock/bdtemps.h"
#include "platform/tdc.h"
#include "platform/ui.h"

// ---------------------------------------------------------------------------------------------
// TAffTemps

TAffTemps::TAffTemps(TWindow* parent, int id, int x, int y, int w, int h, int textLen)
    : TStatic(parent, id, "Temps : 0 mn", x, y, w, h, textLen) {}

TAffTemps::~TAffTemps() { KillTimer(ID_TIMER_TEMPS); }

void TAffTemps::SetupWindow() {
  TStatic::SetupWindow();
  // The timer runs even while the clock is stopped; WMTimer then finds enMarche at 0 and changes
  // nothing.
  SetTimer(ID_TIMER_TEMPS, periode);
  AffTemps();
}

void TAffTemps::WMDestroy() { KillTimer(ID_TIMER_TEMPS); }

void TAffTemps::Tick() {
  // The cast is unchecked: this control must be a child of a TFenTemps.
  auto* fen = static_cast<TFenTemps*>(Parent);
  if (fen && fen->GetRappels().top) fen->GetRappels().top(GetTemps());
}

// At maximum speed one timer message covers up to an hour: from minute 0 the loop runs minutes 1
// to 59 and the ordinary step does 60. From minute 59 the loop is skipped and only the step runs.
void TAffTemps::WMTimer(int id) {
  if (id != ID_TIMER_TEMPS) return;
  if (enMarche) {
    if (vitesseMax) {
      // Run to minute 59 of the hour; the full hour is the ordinary step below. The tick may
      // stop the clock (end of week, bankruptcy), and so may the stop instant.
      while (GetTemps() % 60 != 59 && enMarche) {
        SetTemps(GetTemps() + 1);
        Tick();
        // Tested after the tick, so the minute of the stop instant is itself played. Going back to
        // -1 makes the stop serve once.
        if (enMarche && GetTemps() == tempsPause) {
          enMarche = 0;
          tempsPause = -1;
        }
      }
      // A clock that runs on shows the full hour at once, below: the minute before it would
      // only be overwritten before anything is painted.
      if (!enMarche) AffTemps();
    }
    if (enMarche) {
      SetTemps(GetTemps() + 1);
      AffTemps();  // the new minute shows before its tick runs
      Tick();
    }
  }
  // The same stop for a minute reached by the ordinary step, such as 2400, a full hour that the
  // loop above does not reach.
  if (enMarche && GetTemps() == tempsPause) {
    enMarche = 0;
    tempsPause = -1;
  }
}

void TAffTemps::Play() {
  if (bloque) {
    MessageBox(this, "Le temps ne peut être débloqué que par une RAZ", "Horloge", MB_OK);
    return;
  }
  enMarche = 1;
}

void TAffTemps::Pause() { enMarche = 0; }

// Only RAZ clears this state; until then Play refuses and SetMax does not start the clock.
void TAffTemps::Bloque() {
  bloque = 1;
  enMarche = 0;
}

// The stop instant, the speed and the maximum-speed flag survive a reset.
void TAffTemps::RAZ() {
  SetTemps(0);
  AffTemps();
  bloque = 0;
  enMarche = 0;
}

// Zero or less keeps the last period and only sets the timer again, which is how SetMax(0) returns
// from the fastest rate to the chosen speed.
void TAffTemps::SetBaseTemps(int p) {
  if (p > 0) periode = (int16_t)p;
  SetTimer(ID_TIMER_TEMPS, periode);
}

// Turning the maximum speed on also starts a clock that is not blocked; turning it off leaves the
// clock running or stopped as it was.
void TAffTemps::SetMax(int v) {
  vitesseMax = (int16_t)v;
  if (v != 0) {
    SetTimer(ID_TIMER_TEMPS, 1);
    if (!bloque) enMarche = 1;
  } else {
    SetBaseTemps(0);
  }
}

// The stop is found by equality after a step, so an instant already reached would not be met: it
// is ignored, like one beyond TEMPS_FIN, and the previous stop instant stays.
void TAffTemps::SetTempsPause(int t) {
  if (GetTemps() < t && t <= TEMPS_FIN) tempsPause = (int16_t)t;
}

namespace {
// Runs every minute: the texts are put together by hand, in buffers that keep their room.
char* Ecrit(char* p, int v) {
  if (v < 0) {
    *p++ = '-';
    v = -v;
  }
  char chiffres[12];
  int n = 0;
  // Digits come out lowest first, 407 as 7, 0, 4, and are copied back in reverse. The test at the
  // end lets 0 still give one digit.
  do {
    chiffres[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v);
  while (n) *p++ = chiffres[--n];
  return p;
}

// No closing zero is written: the returned pointer marks the end of the text.
char* Ecrit(char* p, const char* texte) {
  while (*texte) *p++ = *texte++;
  return p;
}
}  // namespace

// Minute 2945 reads "Sem 2 - Jour 2   -  1 h 5" in the parent's caption and "Temps : 2945 mn" in
// the control.
void TAffTemps::AffTemps() {
  const int t = GetTemps();
  static std::string texte;
  // Ecrit does not check the room left, so any longer wording must still fit here.
  char tampon[64];
  char* p = Ecrit(tampon, "Sem ");
  p = Ecrit(p, t / 2400 + 1);
  p = Ecrit(p, " - Jour ");
  p = Ecrit(p, (t / 480) % 5 + 1);
  p = Ecrit(p, "   -  ");
  p = Ecrit(p, (t / 60) % 8);
  p = Ecrit(p, " h ");
  p = Ecrit(p, t % 60);
  texte.assign(tampon, p);
  if (Parent) Parent->SetCaption(texte);
  p = Ecrit(tampon, "Temps : ");
  p = Ecrit(p, t);
  p = Ecrit(p, " mn");
  texte.assign(tampon, p);
  SetText(texte);
}

// ---------------------------------------------------------------------------------------------
// TBarre

TBarre::TBarre(TWindow* parent, int id, int x, int y, int w, int h) : TScrollBar(parent, id, x, y, w, h, true) {
  // The position is used as the timer period, so 1000 is the slowest speed; the minimum of 1 stays
  // clear of the 0 that SetBaseTemps does not take as a period.
  SetRange(1, 1000);
  SetPosition(1000);
  LineMagnitude = 50;
  PageMagnitude = 200;
}

// The thumb has already moved.
void TBarre::SBNotify(int code, int) {
  if (code == SB_ENDSCROLL) return;
  static_cast<TFenTemps*>(Parent)->VitesseChangee(GetPosition());
}

// ---------------------------------------------------------------------------------------------
// TFenTemps

namespace {
const TMessageMap<TFenTemps>& CarteMessages() {
  static const TMessageMap<TFenTemps> carte{
      {ID_PLAY, &TFenTemps::Trt_Play}, {ID_PAUSE, &TFenTemps::Trt_Pause}, {ID_MAX, &TFenTemps::Trt_Max},
      {ID_RAZ, &TFenTemps::Trt_RAZ},   {ID_MAN, &TFenTemps::Trt_Man},     {ID_BIS, &TFenTemps::Trt_Bis},
      {ID_PROG, &TFenTemps::Trt_Prog},
  };
  return carte;
}
}  // namespace

TFenTemps::TFenTemps(TWindow* parent, const char* title) : TWindow(parent, title) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_MINIMIZEBOX;
  Attr.X = 10;
  Attr.Y = 10;
  Attr.W = 200;
  Attr.H = 130;
  pAffTemps = new TAffTemps(this, ID_AFFTEMPS, 10, 10, 140, 20, 40);
  pBoutMan = new TBoutPers(this, ID_MAN, 10, 35, "BOUTONMAN", "BOUTONMANA", 1);
  pBoutBis = new TBoutPers(this, ID_BIS, 70, 35, "BOUTONREPETE", "BOUTONREPETEA", 1);
  pBoutProg = new TBoutPers(this, ID_PROG, 130, 35, "BOUTONPROG", "BOUTONPROGA", 1);
  pBarre = new TBarre(this, ID_BARRE, 10, 60, 180, 20);
  pBoutPlay = new TBoutPers(this, ID_PLAY, 10, 85, "BOUTON2", "BOUTON2A", 1);
  pBoutPause = new TBoutPers(this, ID_PAUSE, 55, 85, "BOUTON3", "BOUTON3A", 0);
  pBoutMax = new TBoutPers(this, ID_MAX, 100, 85, "BOUTONMAX", "BOUTONMAXA", 1);
  pBoutRAZ = new TBoutPers(this, ID_RAZ, 145, 85, "BOUTON1", "BOUTON1A", 0);
  // The pressed button must agree with the starting mode set on the next line.
  pBoutMan->SetEtat(1);
  SetEtatExec(MANUEL);
}

void TFenTemps::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_TEMPS";
}

void TFenTemps::WMLButtonDown(int, int, unsigned) { BringWindowToTop(); }

void TFenTemps::WMCommand(int id, int notifyCode) {
  if (!CarteMessages().Dispatch(this, id)) TWindow::WMCommand(id, notifyCode);
}

// The workshop's part of a button, when the workshop gave one.
static void Appelle(const std::function<void()>& f) {
  if (f) f();
}

// SetMax(0) brings back the bar's speed without stopping the clock just started.
void TFenTemps::Play() {
  pAffTemps->Play();
  pBoutPlay->SetEtat(1);
  pAffTemps->SetMax(0);
  pBoutMax->SetEtat(0);
}

void TFenTemps::Pause() {
  pAffTemps->Pause();
  pBoutPlay->SetEtat(0);
  pAffTemps->SetMax(0);
  pBoutMax->SetEtat(0);
}

void TFenTemps::Bloque() {
  pAffTemps->Bloque();
  pBoutPlay->SetEtat(0);
  pAffTemps->SetMax(0);
  pBoutMax->SetEtat(0);
}

void TFenTemps::RAZTemps() {
  pAffTemps->RAZ();
  pBoutPlay->SetEtat(0);
  pAffTemps->SetMax(0);
  pBoutMax->SetEtat(0);
}

void TFenTemps::SetTemps(int t) { pAffTemps->SetTemps(t); }

bool TFenTemps::Confirme(const char* texte, const char* titre) {
  return MessageBox(this, texte, titre, MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
}

// The play's own question first, as before every command that drops a document; then the
// button's.
bool TFenTemps::PeutPerdrePerroquet(int t) { return !rappels.gardePerroquet || rappels.gardePerroquet(t); }

// Hands the keyboard back to the parent after a button or the bar has been used.
void TFenTemps::RendFocus() {
  if (Parent) Parent->SetFocus();
}

void TFenTemps::Trt_Play() {
  if (pBoutPlay->GetEtat()) Play();
  else Pause();
  RendFocus();
}

void TFenTemps::Trt_Pause() {
  Pause();
  RendFocus();
}

void TFenTemps::Trt_Max() {
  if (pBoutMax->GetEtat()) {
    // The clock is held while the dialog is open, so the current minute cannot pass the instant
    // being chosen.
    pAffTemps->Pause();
    // Proposes the end of the first week while it is still ahead, then TEMPS_FIN; the dialog
    // accepts nothing later than this proposal.
    int16_t instant = pAffTemps->GetTemps() < TEMPS_SEMAINE ? TEMPS_SEMAINE : TEMPS_FIN;
    TBDTemps dlg(this, "SAISIE_TEMPS", &instant);
    if (dlg.Execute() == IDOK) {
      pAffTemps->SetTempsPause(instant);
      pAffTemps->SetMax(1);
      pBoutPlay->SetEtat(0);
      // SetMax has already started a free clock; on a blocked one this call shows the message that
      // a RAZ is needed.
      pAffTemps->Play();
    } else {
      // The clock stays stopped: the play button says so, or the next press would only release it.
      pBoutMax->SetEtat(0);
      pBoutPlay->SetEtat(0);
    }
  } else {
    pAffTemps->SetMax(0);
  }
  RendFocus();
}

// The clock is back at 0 before the workshop's callback runs. Manual mode calls razFenPrinc, the
// other modes razFen.
void TFenTemps::Trt_RAZ() {
  if (GetEtatExec() == MANUEL) {
    if (Confirme("Redémarrer la simulation à ZERO ?\n (Effacer le perroquet)", " RAZ")) {
      RAZTemps();
      Appelle(rappels.razFenPrinc);
    }
  } else if (Confirme("Redémarrer la simulation à ZERO ?", " RAZ")) {
    RAZTemps();
    Appelle(rappels.razFen);
  }
  RendFocus();
}

// The three mode buttons act as one group: pressing the active one would release it, so it is
// pushed in again, and a refusal releases the one just pressed.
void TFenTemps::Trt_Man() {
  if (!pBoutMan->GetEtat()) {
    pBoutMan->SetEtat(1);  // already manual
  } else if (PeutPerdrePerroquet(pAffTemps->GetTemps()) && Confirme("Repasser en mode Manuel ?", "MANUEL")) {
    pBoutBis->SetEtat(0);
    pBoutProg->SetEtat(0);
    SetEtatExec(MANUEL);
    // The user takes over from the current minute: the record after it is dropped.
    if (rappels.supprimeEA) rappels.supprimeEA(pAffTemps->GetTemps());
  } else {
    pBoutMan->SetEtat(0);
  }
  RendFocus();
}

void TFenTemps::Trt_Bis() {
  if (!pBoutBis->GetEtat()) {
    pBoutBis->SetEtat(1);
  } else if (Confirme("Répèter à partir du début ?", "BIS")) {
    pBoutMan->SetEtat(0);
    pBoutProg->SetEtat(0);
    // Called before the mode changes to BIS, whereas Trt_Prog sets PROG first and then calls
    // razFenPrinc.
    Appelle(rappels.lancePerroquet);
    SetEtatExec(BIS);
  } else {
    pBoutBis->SetEtat(0);
  }
  RendFocus();
}

// The run restarts from the beginning, so the guard receives -1 where Trt_Man gives the current
// minute.
void TFenTemps::Trt_Prog() {
  if (!pBoutProg->GetEtat()) {
    pBoutProg->SetEtat(1);
  } else if (PeutPerdrePerroquet(-1) && Confirme("Lancer la programmation à partir du début ?", "PROGRAMMATION")) {
    pBoutBis->SetEtat(0);
    pBoutMan->SetEtat(0);
    SetEtatExec(PROG);
    Appelle(rappels.razFenPrinc);
  } else {
    pBoutProg->SetEtat(0);
  }
  RendFocus();
}

void TFenTemps::VitesseChangee(int pos) {
  pAffTemps->SetBaseTemps(pos);
  RendFocus();
}
