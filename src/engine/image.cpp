/*
 * Builds a station's picture and connection points from a template record held in the program's
 * resources, then paints it, tests points against it and keeps the piece counters. TImage::Init
 * loads the template and puts the station at (0, 0), so SetImageXY must come after it to place the
 * station. Colouring waits for the first PaintImage, which also measures the counter texts that
 * PtInN relies on. The list functions walk the nodes between the two markers and pass the workshop
 * on to their stations.
 */
#include "engine/image.h"

#include <cstdio>
#include <cstring>
#include <string>
#include "engine/atelier.h"
#include "engine/parcours.h"
#include "platform/resources.h"
#include "platform/vue.h"

namespace {

// Little-endian, with the sign kept: bytes FF FF give 65535, then -1, the mark of an absent point.
int16_t Lit16(const uint8_t* p) { return (int16_t)(uint16_t)(p[0] | (p[1] << 8)); }

// Keeps the low four bits, so an odd value from a record still gives 0 to 15: 17 becomes 1.
CouleurEnum Couleur(int c) { return (CouleurEnum)(c & 15); }

}  // namespace

// dest must have room for 30 bytes; a null src gives an empty name.
void CopieNom(char* dest, const char* src) {
  size_t n = src ? std::strlen(src) : 0;
  if (n > 29) {
    // src[n] is the first byte dropped. If it is a continuation byte, the cut falls inside a
    // character, and n steps back to its lead byte: with 28 ASCII letters then a two-byte one, n
    // goes from 29 to 28.
    n = 29;
    // Do not leave half of a multi-byte character at the end.
    while (n > 0 && ((unsigned char)src[n] & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(dest, src, n);
  // n is at most 29, so this writes at least the final zero, and no stale bytes reach a saved
  // record.
  std::memset(dest + n, 0, 30 - n);
}

// Type at byte 0, four x, y pairs from byte 2 to 17, bitmap name from 18 to 47; bytes beyond 48
// are ignored.
bool DecodeModelePoste(const uint8_t* p, size_t taille, ModelePoste& m) {
  if (!p || taille < TAILLE_MODELE_POSTE) return false;
  m.type = Lit16(p);
  for (int i = 0; i < 4; ++i) {
    m.point[i][0] = Lit16(p + 2 + 4 * i);
    m.point[i][1] = Lit16(p + 4 + 4 * i);
  }
  std::memcpy(m.bitmap, p + 18, 30);
  // Ends a name that fills all 30 bytes.
  m.bitmap[30] = 0;
  return true;
}

bool LitModelePoste(int modele, ModelePoste& m) {
  char nomRes[24];
  std::snprintf(nomRes, sizeof nomRes, "POSTE%d", modele + 1);
  const std::vector<uint8_t>* data = FindRCData(nomRes);
  return data && DecodeModelePoste(data->data(), data->size(), m);
}

TImage::TImage(TVue* parent, ImageStruct s) { TImage::Init(parent, s, 1); }

TImage::~TImage() = default;

void TImage::Init(TVue* parent, ImageStruct s, int premiere) {
  pFenetre = parent;
  couleur = (CouleurEnum)s.couleur;
  modele = s.modele;
  // CopieNom looks for the final zero, which a name read from a file may lack; s is a private
  // copy, so the caller's is untouched.
  s.nom[29] = 0;
  CopieNom(nom, s.nom);

  ModelePoste m;
  modeleCharge = LitModelePoste(modele, m);
  if (!premiere) hBitmap.reset();
  if (modeleCharge) {
    hBitmap = LoadBitmap(m.bitmap);
    if (!hBitmap) modeleCharge = false;
  }
  if (!modeleCharge) {
    // Resources are part of the program; without them the station is an empty speck.
    m = ModelePoste();
    hBitmap = std::make_unique<TBitmap>(1, 1, RGB(255, 255, 255));
  }
  largeur = (int16_t)hBitmap->Width();
  hauteur = (int16_t)hBitmap->Height();
  // White becomes light grey, black the station colour, then the name on top, when first
  // painted: until then only the picture's size counts.
  aPeindre = true;
  // The points below are therefore the template's offsets; SetImageXY later shifts them with the
  // corner.
  x = y = 0;
  for (int i = 0; i < 4; ++i) {
    ConnexionStruct& c = connexions[i];
    if (m.point[i][0] == -1) {
      // x and y keep their former values, so a link still attached here can be invalidated where
      // it was drawn before TListeLiaison::MiseAjour removes it.
      c.sens = SENS_ABSENT;
    } else {
      c.sens = i < 3 ? SENS_ENTREE : SENS_SORTIE;
      c.x = (int16_t)(x + m.point[i][0]);
      c.y = (int16_t)(y + m.point[i][1]);
    }
  }
  for (ConnexionStruct& c : connexions) c.n = 0;
}

// The station's picture: white becomes light grey, black the station colour, then the name on top.
void TImage::PeintBitmap(TDC& reference) {
  // The copy must be taken before hBitmap is masked: both passes start from the black and white
  // template.
  TBitmap copie(*hBitmap);
  std::unique_ptr<TDC> dcImage = reference.CreateCompatibleDC();
  std::unique_ptr<TDC> dcCopie = reference.CreateCompatibleDC();
  TBitmap* ancienImage = dcImage->SelectObject(hBitmap.get());
  TBitmap* ancienCopie = dcCopie->SelectObject(&copie);

  // White AND light grey leaves light grey; black stays black.
  Pen.Select(*dcImage, GRIS_CLAIR);
  Brush.Select(*dcImage, GRIS_CLAIR);
  dcImage->SetROP2(R2_MASKPEN);
  dcImage->Rectangle(0, 0, largeur, hauteur);

  // Pen AND NOT picture: white becomes 0 and black becomes the station colour.
  Pen.Select(*dcCopie, Couleur(couleur));
  Brush.Select(*dcCopie, Couleur(couleur));
  dcCopie->SetROP2(R2_MASKPENNOT);
  dcCopie->Rectangle(0, 0, largeur, hauteur);

  // In each pixel one side is black, so OR joins the two without mixing colours.
  dcImage->BitBlt(0, 0, largeur, hauteur, dcCopie.get(), 0, 0, SRCPAINT);

  dcImage->SetROP2(R2_COPYPEN);
  dcImage->SetBkMode(TRANSPARENT);
  const COLORREF fond = TabCouleur[Couleur(couleur)];
  // The inversion also sets the top byte, which is not part of an RGB colour; the mask clears it.
  dcImage->SetTextColor(CouleurLisible(~fond & 0x00FFFFFFu, fond));
  Font.Select(*dcImage, NORMAL);
  dcImage->SetTextAlign(TA_CENTER | TA_BOTTOM);
  if (nom[0]) dcImage->TextOut(largeur / 2, hauteur - 1, nom);

  dcImage->SelectObject(ancienImage);
  dcCopie->SelectObject(ancienCopie);
  dcImage.reset();
  dcCopie.reset();
}

int TImage::PtInImage(int px, int py) { return x <= px && px < x + largeur && y + 1 <= py && py < y + hauteur + 1; }

// The fields not set here keep their zero defaults.
ImageStruct TImage::GetImageStruct() {
  ImageStruct s;
  s.couleur = (int16_t)couleur;
  CopieNom(s.nom, nom);
  s.modele = modele;
  return s;
}

void TImage::PaintImage(TDC& dc, int avecConnexions, int modeProf) {
  (void)modeProf;
  if (aPeindre) {
    PeintBitmap(dc);
    aPeindre = false;
  }
  std::unique_ptr<TDC> mem = dc.CreateCompatibleDC();
  TBitmap* ancien = mem->SelectObject(hBitmap.get());
  dc.BitBlt(x, y, largeur, hauteur, mem.get(), 0, 0, SRCCOPY);
  mem->SelectObject(ancien);
  mem.reset();

  if (avecConnexions)
    for (ConnexionStruct& c : connexions)
      if (c.sens != SENS_ABSENT) PaintConnexion(dc, POINT{c.x, c.y});

  TFont* ancienneFonte = dc.SelectObject(Font.Get(NORMAL));
  unsigned ancienAlign = dc.GetTextAlign();
  char texte[16];
  for (ConnexionStruct& c : connexions) {
    if (c.sens == SENS_ABSENT) continue;
    std::snprintf(texte, sizeof texte, " %d ", c.n);
    SIZE t = dc.GetTextExtent(texte);
    // PtInN uses these sizes, so a counter has no clickable area until it has been painted once.
    c.largeurN = (int16_t)t.cx;
    c.hauteurN = (int16_t)t.cy;
    if (c.sens == SENS_ENTREE) {
      dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
      dc.TextOut(c.x + 3, c.y + c.hauteurN / 2, texte);
    } else {
      dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
      dc.TextOut(c.x - 3, c.y + c.hauteurN / 2, texte);
    }
  }
  dc.SetTextAlign(ancienAlign);
  dc.SelectObject(ancienneFonte);
}

void TImage::SignaleArrivee() {
  if (suivi) suivi->Marque(rangSuivi);
}

void TImage::RAZImage() {
  for (ConnexionStruct& c : connexions) c.n = 0;
}

// Rebuilds the rectangles of the texts drawn by PaintImage: right of an input, left of an output.
// A height of 13 at y = 50 gives 44 to 56.
ConnexionStruct* TImage::PtInN(int px, int py) {
  for (ConnexionStruct& c : connexions) {
    if (c.sens == SENS_ABSENT) continue;
    unsigned demiH = (unsigned)(uint16_t)c.hauteurN / 2u;
    RECT r;
    if (c.sens == SENS_ENTREE) r = RECT{c.x + 3, c.y - (int)demiH, c.x + c.largeurN + 3, c.y + (int)demiH};
    else r = RECT{c.x - c.largeurN - 3, c.y - (int)demiH, c.x - 3, c.y + (int)demiH};
    if (r.Contains(px, py)) return &c;
  }
  return nullptr;
}

void TImage::GetEtatImage(char* nomDest, ConnexionStruct* tabConnexion, int* type, int* compteur, CouleurEnum* coul,
                          int* etat) {
  if (nomDest) CopieNom(nomDest, nom);
  if (tabConnexion)
    for (int i = 0; i < 4; ++i) tabConnexion[i] = connexions[i];
  if (type) *type = 0;
  if (compteur) *compteur = 0;
  if (coul) *coul = couleur;
  if (etat) *etat = 0;
}

// Moves the points by the same shift as the corner, so x and y must change last: from x = 10 to
// 30, a point at 14 goes to 34. Nothing is invalidated here; the caller does it before and after.
void TImage::SetImageXY(int nx, int ny) {
  for (ConnexionStruct& c : connexions) {
    if (c.sens == SENS_ABSENT) continue;
    c.x = (int16_t)(c.x + nx - x);
    c.y = (int16_t)(c.y + ny - y);
  }
  x = (int16_t)nx;
  y = (int16_t)ny;
}

void TImage::InvalideFenetre(const RECT& r) {
  // A window with nothing to paint has nothing to invalidate: the minute's walks ask it often.
  if (pFenetre && pFenetre->HasSurface()) pFenetre->InvalidateRectLogique(r, true);
}

void TImage::InvalidateImage() { InvalideFenetre(RECT{x - 1, y - 1, x + largeur + 1, y + hauteur + 1}); }

void TImage::PaintConnexion(TDC& dc, POINT p) {
  Brush.Select(dc, Couleur(15 - Couleur(couleur)));
  dc.Rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
}

ConnexionStruct* TImage::PtInConnexion(int px, int py) {
  for (ConnexionStruct& c : connexions) {
    if (c.sens == SENS_ABSENT) continue;
    if (RECT{c.x - 5, c.y - 5, c.x + 6, c.y + 6}.Contains(px, py)) return &c;
  }
  return nullptr;
}

// Compares addresses, so a pointer to a copy, such as one filled by GetEtatImage, gives -1.
int TImage::GetNumConnexion(const ConnexionStruct* c) const {
  for (int i = 0; i < 4; ++i)
    if (c == &connexions[i]) return i;
  return -1;
}

// The queries walk the links directly so that a caller's cursor on the list is not disturbed.
TImage* TListeImage::PtInImage(int px, int py) {
  for (TNoeud* n = pDebut->pSuivant; n != pFin; n = n->pSuivant) {
    TImage* im = static_cast<TImage*>(n);
    if (im->PtInImage(px, py)) return im;
  }
  return nullptr;
}

// Looks for the stored rank, not the position in the list; null when no station has it.
TImage* TListeImage::GetPImage(int r) {
  for (TNoeud* n = pDebut->pSuivant; n != pFin; n = n->pSuivant) {
    TImage* im = static_cast<TImage*>(n);
    if (im->GetRang() == r) return im;
  }
  return nullptr;
}

void TListeImage::RAZImage() {
  for (TNoeud* n = pDebut->pSuivant; n != pFin; n = n->pSuivant) static_cast<TImage*>(n)->RAZImage();
}

void TImage::Bip(int type) const {
  // A station or link of no workshop (a dialog's preview) is never acted on: nobody to hear.
  if (pAtelier) pAtelier->Bip(type);
}

void TListeImage::SetAtelier(TAtelier* a) {
  atelier = a;
  PourChaque<TImage>(*this, [a](TImage* im) { im->SetPAtelier(a); });
}

void TListeImage::Insertion(TNoeud* n) { static_cast<TImage*>(n)->SetPAtelier(atelier); }
