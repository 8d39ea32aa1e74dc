// The clock window: the timer that drives the simulation, the speed bar and the run modes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/temps.h"
#include "planning/bouton.h"
#include "platform/controls.h"
#include "platform/window.h"

// Control ids of the clock window. The time text and the maximum-speed button share 305;
// the text sends no notification.
enum : int {
  ID_RAZ = 301,
  ID_PLAY = 302,
  ID_PAUSE = 303,
  ID_BARRE = 304,
  ID_AFFTEMPS = 305,
  ID_MAX = 305,
  ID_BIS = 306,
  ID_PROG = 308,
  ID_MAN = 310
};
enum : int { ID_TIMER_TEMPS = 10 };

// The time text: holds the minute counter and the timer whose events run the ticks.
class TAffTemps : public TStatic {
 public:
  TAffTemps(TWindow* parent, int id, int x, int y, int w, int h, int textLen);
  ~TAffTemps() override;
  void SetupWindow() override;
  void WMDestroy() override;
  void WMTimer(int id) override;
  void Play();
  void Pause();
  void Bloque();
  void RAZ();
  void SetBaseTemps(int p);
  void SetMax(int v);
  void SetTempsPause(int t);
  void SetTemps(int t) { pTemps->SetTemps(t); }
  int GetTemps() const { return pTemps->GetTemps(); }
  // The minute counter shown and advanced: the clock's own until it is given another.
  void SetPTemps(TTemps* p) { pTemps = p ? p : &tempsPropre; }
  void AffTemps();
  TTemps tempsPropre;
  TTemps* pTemps = &tempsPropre;
  int16_t enMarche = 0;
  int16_t bloque = 0;
  int16_t vitesseMax = 0;
  int16_t periode = 1000;
  int16_t tempsPause = -1;

 private:
  // One minute: the counter is already advanced.
  void Tick();
};

// The speed bar: its position is the timer period in milliseconds.
class TBarre : public TScrollBar {
 public:
  TBarre(TWindow* parent, int id, int x, int y, int w, int h);
  void SBNotify(int code, int pos) override;
};

// What the clock asks of the workshop that owns it: the minute just counted, the resets of its
// buttons, and dropping the recorded actions after a minute when the user takes over. The main
// window sets them; one left empty does nothing.
struct RappelsTemps {
  std::function<void(int t)> top;
  std::function<void()> razFenPrinc, razFen, lancePerroquet;
  std::function<void(int t)> supprimeEA;
  // May the recorded actions after minute t (-1: all) be dropped? A changed play is offered to
  // be saved first; false: the user gave up. Left empty (the batch): yes, without a word.
  std::function<bool(int t)> gardePerroquet;
};

class TFenTemps : public TWindow {
 public:
  TFenTemps(TWindow* parent, const char* title = nullptr);
  const char* GetClassName() override { return "Fenetre Temps"; }
  void GetWindowClass(TWindowClass& wc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMCommand(int id, int notifyCode) override;

  void Play();
  void Pause();
  void Bloque();
  void RAZTemps();
  void SetTemps(int t);
  int GetTemps() const { return pAffTemps->GetTemps(); }
  void SetEtatExec(int e) { pAffTemps->pTemps->SetEtatExec(e); }
  int GetEtatExec() const { return pAffTemps->pTemps->GetEtatExec(); }
  const TTemps& GetTTemps() const { return *pAffTemps->pTemps; }

  // Button handlers.
  void Trt_Play();
  void Trt_Pause();
  void Trt_Max();
  void Trt_RAZ();
  void Trt_Man();
  void Trt_Bis();
  void Trt_Prog();
  void VitesseChangee(int pos);

  void SetRappels(RappelsTemps r) { rappels = std::move(r); }
  const RappelsTemps& GetRappels() const { return rappels; }
  TAffTemps* pAffTemps;
  TBoutPers *pBoutMan, *pBoutBis, *pBoutProg, *pBoutPlay, *pBoutPause, *pBoutMax, *pBoutRAZ;
  TBarre* pBarre;

 private:
  RappelsTemps rappels;
  // Asks a question of the user: true on OK.
  bool Confirme(const char* texte, const char* titre);
  bool PeutPerdrePerroquet(int t);
  void RendFocus();
};
