// The balance frame and its pane. The snapshots come with the balance records.
#pragma once
#include "platform/window.h"

class TFenBilan : public TWindow {
 public:
  explicit TFenBilan(TWindow* parent);
  const char* GetClassName() override { return "Fenetre Bilan Vue"; }
};

class TFenMereBilan : public TWindow {
 public:
  TFenMereBilan(TWindow* parent, const char* titre);
  const char* GetClassName() override { return "Fenetre Bilan"; }
  void GetWindowClass(TWindowClass& wc) override;
  // Snapshot 0 (current), 1 (week 1) or 2 (week 2).
  void MisAJour(int quel);
  void VideListe();
  TFenBilan* GetPFenBilan() const { return pFenBilan; }
  TFenBilan* pFenBilan;
};
