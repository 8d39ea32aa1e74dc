// Workshop images: the picture of a station at its place in the main window, with its
// connection points and their piece counters. Base of the three station classes.
#pragma once
#include <cstdint>
#include <memory>
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/gdi.h"
#include "platform/tdc.h"
#include "platform/types.h"

class TAtelier;
class TVue;
class TPoste;           // poste.h; named here for those who only need the pointer
struct MarquesSources;  // parcours.h

// A station's parameters: 44 bytes, signed 16-bit fields, as stored in the simulation file.
// The name is held in memory as UTF-8 within 29 bytes (converted at the file boundary).
struct ImageStruct {
  int16_t couleur = 0;  // CouleurEnum
  char nom[30] = {};
  int16_t modele = 0;  // template "POSTE%d" with modele + 1
  int16_t type = 0;    // 1 entry, 2 operation or assembly, 3 exit
  int16_t numMachine = 0;
  int16_t tpsReglage = 0;
  int16_t tpsProduction = 0;
  int16_t prix = 0;
};
static_assert(sizeof(ImageStruct) == 44, "ImageStruct is the 44-byte record of the file");

enum : int16_t { SENS_ENTREE = 0, SENS_SORTIE = 1, SENS_ABSENT = 2 };

// A station template, the 48-byte record "POSTE1".."POSTE4": the type, the three inputs and the
// output relative to the station's corner (x = -1 when absent), then the bitmap's name.
enum : int { TAILLE_MODELE_POSTE = 48 };
struct ModelePoste {
  int16_t type = 0;
  int16_t point[4][2] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};  // 0..2 inputs, 3 the output
  char bitmap[31] = {};
};
// Decodes a record; false when it is shorter than 48 bytes.
bool DecodeModelePoste(const uint8_t* octets, size_t taille, ModelePoste& m);
// The template of that number (0 for "POSTE1"); false when it is missing or short.
bool LitModelePoste(int modele, ModelePoste& m);

// One connection point, in main-window client coordinates.
struct ConnexionStruct {
  int16_t x = 0, y = 0;
  int16_t sens = SENS_ABSENT;          // 0 input, 1 output, 2 absent
  int16_t n = 0;                       // pieces waiting at the point
  int16_t largeurN = 0, hauteurN = 0;  // size of the counter text as last drawn
};

// Copies a name into a 30-byte field, cut to 29 bytes without splitting a UTF-8 character.
void CopieNom(char* dest, const char* src);

class TImage : public TNoeud {
 public:
  TImage(TVue* parent, ImageStruct s);
  ~TImage() override;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  // Virtual slots, in this order.
  virtual int PtInImage(int px, int py);
  virtual void Action() = 0;
  virtual void Init(TVue* parent, ImageStruct s, int premiere);
  virtual ImageStruct GetImageStruct();
  virtual void PaintImage(TDC& dc, int avecConnexions, int modeProf);
  virtual void Top1() = 0;
  virtual void Top2() = 0;
  virtual void RAZImage();
  virtual ConnexionStruct* PtInN(int px, int py);
  virtual void GetEtatImage(char* nom, ConnexionStruct* tabConnexion, int* type, int* compteur, CouleurEnum* couleur,
                            int* etat);

  void SetImageXY(int nx, int ny);
  void SetImageXY(POINT p) { SetImageXY(p.x, p.y); }
  POINT GetImageXY() const { return POINT{x, y}; }
  RECT GetImageRect() const { return RECT{x, y, x + largeur, y + hauteur}; }
  void InvalidateImage();
  void PaintConnexion(TDC& dc, POINT p);
  ConnexionStruct* PtInConnexion(int px, int py);
  int GetNumConnexion(const ConnexionStruct* c) const;
  ConnexionStruct* GetPConnexion(int i) { return (i >= 0 && i < 4) ? &connexions[i] : nullptr; }
  int GetN(const ConnexionStruct* c) const { return c->n; }
  void SetN(ConnexionStruct* c, int v) {
    if (v > c->n) SignaleArrivee();
    c->n = (int16_t)v;
  }
  void AjouteN(ConnexionStruct* c, int dv) {
    if (dv > 0) SignaleArrivee();
    c->n = (int16_t)(c->n + dv);
  }
  // Pieces arrive at one of the connection points, or a link leaving one of them may send
  // again: the minute's walks that follow this station are told (TParcours, which sets suivi).
  void SignaleArrivee();
  void SetRang(int r) { rang = (int16_t)r; }
  int GetRang() const { return rang; }

  TVue* GetFenetre() const { return pFenetre; }
  // This station's workshop: set by the list of a workshop that takes it; null for a station
  // outside any (the operation dialog's preview).
  void SetPAtelier(TAtelier* p) { pAtelier = p; }
  TAtelier* Atelier() const { return pAtelier; }
  // Beeps through the workshop (the platform's beep outside any).
  void Bip(int type) const;
  CouleurEnum GetCouleur() const { return couleur; }
  const char* GetNom() const { return nom; }
  int GetLargeur() const { return largeur; }
  int GetHauteur() const { return hauteur; }
  TBitmap* GetBitmap() const { return hBitmap.get(); }
  // Invalidates a rectangle of the main window (nothing when the image has no window).
  void InvalideFenetre(const RECT& r);
  // Draws the station picture into hBitmap, from a second copy of the template picture, with
  // memory contexts of the kind of reference. Done when the picture is first painted.
  void PeintBitmap(TDC& reference);

  int16_t rang = 0;
  int16_t x = 0, y = 0;
  std::unique_ptr<TBitmap> hBitmap;
  int16_t largeur = 0, hauteur = 0;
  CouleurEnum couleur = BLANC;
  char nom[30] = {};
  int16_t modele = 0;
  TVue* pFenetre = nullptr;
  ConnexionStruct connexions[4];
  // False when the template or its bitmap could not be loaded: the image is then a
  // 1x1 white picture without connection points.
  bool modeleCharge = false;
  TAtelier* pAtelier = nullptr;
  // The minute's walks told by SignaleArrivee, and this station's rank among their sources.
  std::shared_ptr<MarquesSources> suivi;
  int32_t rangSuivi = -1;
  // The picture is coloured and named when first painted: a station nobody sees pays nothing.
  bool aPeindre = true;
};

class TListeImage : public TListe {
 public:
  TListeImage() = default;
  ~TListeImage() override = default;
  // The workshop of the stations of the list, now and to come.
  void SetAtelier(TAtelier* a);
  TAtelier* GetAtelier() const { return atelier; }
  TImage* PtInImage(int px, int py);
  TImage* GetPImage(int r);
  void RAZImage();

 protected:
  void Insertion(TNoeud* n) override;

 private:
  TAtelier* atelier = nullptr;
};
