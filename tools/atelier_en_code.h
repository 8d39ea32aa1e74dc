// Workshops built in code by the file generators (kav_exemple, kav_grand_atelier): stations and
// links added to the main window as the editor adds them.
#pragma once
#include <initializer_list>

#include "editor/menu.h"
#include "engine/image.h"
#include "engine/transfer.h"

template <class T>
T* Place(TFenPrinc* fen, const ImageStruct& s, int x, int y) {
  T* im = new T(fen, s);
  im->SetImageXY(x, y);
  fen->listeImage.Append(im);
  return im;
}

// From a's exit to b's entry, through the given bend points.
inline TTransfert* Relie(TFenPrinc* fen, TImage* a, TImage* b, int entree, int temps,
                         std::initializer_list<POINT> points = {}) {
  auto* l = new TTransfert(fen, a, a->GetPConnexion(3), b, b->GetPConnexion(entree));
  l->SetTempsTransfert(temps);
  for (POINT p : points) l->Insere(p.x, p.y, l->FinPtInter());
  fen->listeLiaison.Append(l);
  return l;
}
