// Links between stations: end points, intermediate points, drawing, invalidation, hit tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "foundation/liste.h"
#include "platform/fichier.h"
#include "platform/tdc.h"
#include "platform/types.h"

class TAtelier;
class TVue;
class TImage;
struct ConnexionStruct;

// An intermediate point of a link.
class TPoint : public TNoeud {
 public:
  TPoint(int nx, int ny) : x((int16_t)nx), y((int16_t)ny) {}
  int16_t x, y;
};

struct fPOINT {
  float x, y;
};

// Distance from (x, y) to the segment (x1, y1)-(x2, y2), truncated toward zero, and the foot of
// the perpendicular in (px, py); -1 when the segment has no length or the foot falls outside it.
int16_t DistPtSeg(float x, float y, float x1, float y1, float x2, float y2, float& px, float& py);
// True when p lies inside the rectangle of half-width d built on the segment p1 p2.
int IsPtDistDroite(fPOINT p1, fPOINT p2, fPOINT p, int d);

// Size of a text in the system's variable-pitch font on that window (the size of the invalidated
// labels).
SIZE MesureTexteVariable(const TVue& vue, const char* texte);

// The 14-byte link record of the simulation file.
struct FicheLiaisonStruct {
  int16_t rangDebut;  // rank of the start station
  int16_t numCDebut;  // connection number in the start station (3: the output)
  int16_t rangFin;    // rank of the end station
  int16_t numCFin;    // connection number in the end station (0..2)
  int16_t nbPoints;   // intermediate points that follow the record
  int16_t tpsTransfert;
  int16_t lotTransfert;
};

// Size of one point record on disk: the in-memory node of the old program (links, then x, y).
constexpr int TAILLE_FICHE_POINT = 14;

class TLiaison : public TNoeud {
 public:
  TLiaison(TVue* pFenetre, TImage* pIDebut, ConnexionStruct* pCDebut, TImage* pIFin, ConnexionStruct* pCFin);
  ~TLiaison() override;
  virtual void PaintLiaison(TDC& dc, int modeProf);
  virtual void RAZLiaison() {}

  void SetTempsTransfert(int t) { tpsTransfert = (int16_t)t; }
  void SetLotTransfert(int l) { lotTransfert = (int16_t)l; }
  int GetTempsTransfert() const { return tpsTransfert; }
  int GetLotTransfert() const { return lotTransfert; }

  // Intermediate points. pPointSuivant is a point of this link or the point list's end marker
  // (as PtInLiaison gives it for the last segment), in which case the point is appended.
  void Insere(int x, int y, TNoeud* pPointSuivant);
  void Supprime(TPoint* pPoint);
  void SetPtXY(TPoint* pPoint, int x, int y);
  TPoint* PtInPtInter(int x, int y);
  TListe& GetLPtInter() { return lPtInter; }
  TNoeud* FinPtInter() { return lPtInter.FinMarqueur(); }

  // Names (30-byte buffers) and stations at both ends.
  void GetNomImage(char* nomDebut, char* nomFin);
  void GetPtImage(TImage** debut, TImage** fin) const;
  ConnexionStruct* GetCDebut() const { return pCDebut; }
  ConnexionStruct* GetCFin() const { return pCFin; }
  TVue* GetFenetre() const { return pFenetre; }
  // This link's workshop: set by the list of a workshop that takes it; null outside any.
  void SetPAtelier(TAtelier* p) { pAtelier = p; }
  TAtelier* Atelier() const { return pAtelier; }
  // Beeps through the workshop (the platform's beep outside any).
  void Bip(int type) const;

  // Simulation file records.
  FicheLiaisonStruct GetFicheLiaison();
  void SauveLPtInter(TFicEcriture& fichier);
  void LitLPtInter(TFicLecture& fichier, int nb);

  // Drawing.
  void PaintSelect(TDC& dc, int modeProf);
  void PaintTempsLotTransfert(TDC& dc);

  // Invalidation, always with erasing.
  void InvalidateSegment(int x1, int y1, int x2, int y2);
  void InvalidateTempsLotTransfert();
  void InvalidateLiaison();
  void InvalidateLiaison(TPoint* pPoint);
  void InvalidateLiaison(TImage* pImage);

  // Hit test of this link's segments (tolerance: distances 0..4): 1 on a hit, with the nearest
  // point of the hit segment and the node that ends it (a point, or the end marker).
  int PtInLiaison(int x, int y, int& px, int& py, TNoeud*& pPoint);

  // The polyline: start connection, intermediate points in order, end connection.
  std::vector<POINT> GetPolyligne() const;
  // Middle of the last segment, where the parameters and the batch in transit are written.
  POINT GetPtLabel() const;

 protected:
  ConnexionStruct* pCDebut;
  ConnexionStruct* pCFin;
  TImage* pIDebut;
  TImage* pIFin;
  TListe lPtInter;
  int16_t tpsTransfert;
  int16_t lotTransfert;
  TVue* pFenetre;
  TAtelier* pAtelier = nullptr;
  TVue* hFenetre;  // the old window handle: the same window, as the model sees it

  void DrawPolyligne(TDC& dc);
};

class TListeLiaison : public TListe {
 public:
  using TListe::Supprime;

  // The workshop of the links of the list, now and to come.
  void SetAtelier(TAtelier* a);
  TAtelier* GetAtelier() const { return atelier; }

  void Invalidate(TImage* pImage);
  // Removes and deletes every link that starts or ends at pImage.
  void Supprime(TImage* pImage);
  void Supprime(TLiaison* pLiaison);
  // Removes and deletes every link one of whose connections is absent.
  void MiseAjour();
  TLiaison* PtInLiaison(int x, int y, int& px, int& py, TNoeud*& pPoint);
  TLiaison* PtInLiaison(int x, int y);
  void RAZLiaison();

 protected:
  void Insertion(TNoeud* n) override;

 private:
  TAtelier* atelier = nullptr;
};

class TListeImage;
// The rectangle a workshop covers (stations, links and their labels), in its coordinates.
RECT EtendueAtelier(TListeImage& images, TListeLiaison& liaisons);
