// The treasury: the workshop's cash, and the small window that shows it.
#pragma once
#include <cstdint>
#include "platform/bande.h"
#include "platform/window.h"

struct TresorStruct {
  int32_t tresorInit = 0;
  int32_t depenses = 0;
  int32_t tresor = 0;
  int32_t ventes = 0;
  int32_t achats = 0;  // 0 or negative
};

class TFenTresor : public TWindow {
 public:
  TFenTresor(TWindow* parent, const char* titre);
  ~TFenTresor() override = default;
  const char* GetClassName() override { return "Fenetre Trésorerie"; }
  void GetWindowClass(TWindowClass& wc) override;
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMSize(int type, int w, int h) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;

  // Sales come in positive, purchases negative.
  void Ajoute(int32_t montant);
  // Takes the weekly expenses; 0 when the treasury is negative afterwards.
  int RetrancheDepense();
  void RAZTresor();
  void GetTresorStruct(TresorStruct& s) const;
  void SetTresorStruct(const TresorStruct& s);

  int32_t tresorInit = 0;
  int32_t depenses = 0;
  int32_t tresor = 0;
  int32_t ventes = 0;
  int32_t achats = 0;

  // The content is this wide, in pixels; it scrolls horizontally.
  enum : int { LARGEUR_CONTENU = 1130 };

 private:
  TBandeMaximisee bande{TBandeMaximisee::Horizontale};
};
