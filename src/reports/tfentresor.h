// The small window that shows the treasury (engine/tresor): its expenses and cash as bars.
#pragma once
#include "engine/tresor.h"
#include "platform/bande.h"
#include "platform/window.h"

class TFenTresor : public TWindow {
 public:
  TFenTresor(TWindow* parent, const char* titre, TTresor* tresor = nullptr);
  ~TFenTresor() override;
  const char* GetClassName() override { return "Fenetre Trésorerie"; }
  void GetWindowClass(TWindowClass& wc) override;
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMSize(int type, int w, int h) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;

  // The treasury shown, which tells the window of its changes; null shows an empty one.
  void SetPTresor(TTresor* t);
  TTresor* GetPTresor() const { return pTresor; }

  // The content is this wide, in pixels; it scrolls horizontally.
  enum : int { LARGEUR_CONTENU = 1130 };

 private:
  TTresor* pTresor = nullptr;
  TBandeMaximisee bande{TBandeMaximisee::Horizontale};
};
