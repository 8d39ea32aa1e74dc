// The programme frame and its chart. The lots come with the programme's lists.
#pragma once
#include "platform/window.h"

class TFenMach;
class TListeImage;
class TListeLiaison;

class TFenProg : public TWindow {
 public:
  TFenProg(TWindow* parent, const char* titre, TFenMach* fenMach, TListeImage* images, TListeLiaison* liaisons);
  const char* GetClassName() override { return "Fenetre programmation"; }
  void GetWindowClass(TWindowClass& wc) override;
  void Top(int t);
  void RAZProg();
  void InitProg();
  void MisAJourTDebut();
  TFenMach* pFenMach;
  TListeImage* pListeImage;
  TListeLiaison* pListeLiaison;
};

class TFenMereProg : public TWindow {
 public:
  TFenMereProg(TWindow* parent, const char* titre, TFenMach* fenMach, TListeImage* images, TListeLiaison* liaisons);
  const char* GetClassName() override { return "Fenetre Mere Programmation"; }
  void GetWindowClass(TWindowClass& wc) override;
  TFenProg* GetPFenProg() const { return pFenProg; }
  TFenProg* pFenProg;
};
