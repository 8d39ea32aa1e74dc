// Lots: the planned steps of a production programme. Raw-material lots buy at an entry,
// production lots launch a station for a number of pieces, transfer lots move pieces along a
// link. Each lot owns its launch event.
#pragma once
#include <cstddef>
#include <cstdint>
#include "foundation/liste.h"
#include "platform/fichier.h"
#include "platform/tdc.h"
#include "platform/types.h"

class TProgramme;
class TEvent;
class TEntree;
class TPoste;
class TTransfert;

enum TypeLotEnum : int { LOT_MATIERE = 1, LOT_PROD = 2, LOT_TRANSFERT = 3 };

// Room for a lot's texts: with station names of 29 bytes and the event's description, the long
// text runs past 200 bytes and the short one past 80.
constexpr size_t TAILLE_TEXTE_COURT = 160;
constexpr size_t TAILLE_TEXTE_LOT = 512;

struct LotStruct {
  int16_t typeLot = 0;  // 1 raw material, 2 production, 3 transfer
  int16_t taille = 0;
  int16_t typeEvent = 0;  // 263, 264 or 265
  int16_t instant = 0;    // for 264
  int16_t nbPieces = 0;   // for 265
  TEntree* pEntree = nullptr;
  TTransfert* pTransfert = nullptr;
  TPoste* pPoste = nullptr;
  int16_t avecReglage = 0;
  int16_t automatique = 0;
};

// What really happened to a lot in the current run, in minutes (-1: not yet): its launch (for a
// production lot the start of the set-up), the end of the set-up (then the station may wait for
// pieces) and the start of production (production lots only), its end.
struct RealiseLot {
  int16_t tLance = -1;
  int16_t tFinReglage = -1;
  int16_t tProduction = -1;
  int16_t tFin = -1;
};

// Minute m on the chart's time axis.
inline int XTemps(int m) { return m / 5 + 70; }

class TLot : public TNoeud {
 public:
  TLot(TProgramme* pProgramme, TEvent* pEvent, int taille);
  // First reading of a programme file record: size and launch event (its lot reference comes
  // with the second reading).
  TLot(TProgramme* pProgramme, TFicLecture& fichier);
  ~TLot() override;
  TLot(const TLot&) = delete;
  TLot& operator=(const TLot&) = delete;

  // Virtual slots, in this order.
  virtual void MiseAJourEvent(TFicLecture& fichier);
  virtual void InvalidateLot() = 0;
  virtual void Paint(TDC& dc, const RECT& zone, int impression) = 0;
  virtual int PtInLot(int x, int y) = 0;
  virtual int IsFini() = 0;
  virtual int GetNFini() = 0;
  virtual int GetTDebut();
  virtual void InitTDebut();
  virtual int GetDureeMini() = 0;
  virtual int GetDureeNMini(int n) = 0;
  virtual int GetTypeLot() = 0;
  virtual int GetNumLot() = 0;
  virtual LotStruct GetLotStruct() = 0;
  // Puts in the new launch event; -1 (and the former event back) when it would make the lot
  // wait on a cycle of constraint lots, which the chart tells. The caller deletes whichever
  // event is left over.
  virtual int ModifieLot(LotStruct* ls, TEvent* nouveau);
  virtual void GetText(char* texte, size_t taille) = 0;
  virtual void GetTextCourt(char* texte, size_t taille) = 0;
  virtual void SauverLot(TFicEcriture& fichier);
  virtual TLot* LotSuivant() = 0;
  virtual TLot* LotPrecedent() = 0;

  // The constraint lot `supprime` is going away: a lot launched by it becomes a lot launched at
  // its planned start.
  void SupprimeLien(TLot* supprime);
  // Next and previous lot of the same list in the order of (planned start, position).
  TLot* LotSuivant(TListe* liste);
  TLot* LotPrecedent(TListe* liste);

  TEvent* GetEvent() const { return pEvent; }
  // The record's fields common to the three kinds: kind, size and launch condition.
  LotStruct LotStructCommun(int type) const;
  int GetTaille() const { return taille; }
  TProgramme* GetProgramme() const { return pProgramme; }
  const RealiseLot& GetRealise() const { return realise; }
  // Changes whenever a minute of the lot changes what IsFini and GetNFini give (a production lot
  // of no fixed count aside, whose end is its station's): whoever waits on the lot knows when
  // to look again.
  uint32_t GetAvancees() const { return avancees; }

 protected:
  TProgramme* pProgramme;
  int16_t taille;
  TEvent* pEvent;
  int16_t enCalcul;
  int16_t tDebut;
  RealiseLot realise;  // not stored in the programme file
  uint32_t avancees = 0;

  // The event's text, for the long texts.
  void TexteEvent(char* texte, size_t taille);
  int EstSelect() const;
  // The bottom edge of the chart that shows the programme, and its scroll offsets (0 when none
  // does).
  int BasFenetre() const;
  int Decalage() const;
  int DecalageY() const;
  // A part of the chart to redraw, in its client coordinates.
  void Redessine(const RECT& r) const;
};

class TLotMatiere final : public TLot {
 public:
  TLotMatiere(TProgramme* pProgramme, LotStruct* ls, TEvent* pEvent);
  TLotMatiere(TProgramme* pProgramme, TFicLecture& fichier);

  void InvalidateLot() override;
  void Paint(TDC& dc, const RECT& zone, int impression) override;
  int PtInLot(int x, int y) override;
  int IsFini() override { return fini; }
  int GetNFini() override { return fini ? taille : 0; }
  int GetDureeMini() override { return 0; }
  int GetDureeNMini(int) override { return 0; }
  int GetTypeLot() override { return LOT_MATIERE; }
  int GetNumLot() override;
  LotStruct GetLotStruct() override;
  int ModifieLot(LotStruct* ls, TEvent* nouveau) override;
  void GetText(char* texte, size_t taille) override;
  void GetTextCourt(char* texte, size_t taille) override;
  void SauverLot(TFicEcriture& fichier) override;
  TLot* LotSuivant() override;
  TLot* LotPrecedent() override;

  void Top(int t);
  // Top changes nothing any more until RAZLot.
  bool Clos() const { return fini || !pEvent; }
  void RAZLot() {
    fini = 0;
    realise = {};
  }
  TEntree* GetEntree() const { return pEntree; }
  int GetYLigne() const { return yLigne; }

 protected:
  TEntree* pEntree;
  int16_t fini;
  int16_t yLigne;
};

class TLotProd final : public TLot {
 public:
  TLotProd(TProgramme* pProgramme, LotStruct* ls, TEvent* pEvent);
  TLotProd(TProgramme* pProgramme, TFicLecture& fichier);

  void MiseAJourEvent(TFicLecture& fichier) override;
  void InvalidateLot() override;
  void Paint(TDC& dc, const RECT& zone, int impression) override;
  int PtInLot(int x, int y) override;
  int IsFini() override;
  int GetNFini() override { return nFini; }
  int GetDureeMini() override;
  int GetDureeNMini(int n) override;
  int GetTypeLot() override { return LOT_PROD; }
  int GetNumLot() override;
  LotStruct GetLotStruct() override;
  int ModifieLot(LotStruct* ls, TEvent* nouveau) override;
  void GetText(char* texte, size_t taille) override;
  void GetTextCourt(char* texte, size_t taille) override;
  void SauverLot(TFicEcriture& fichier) override;
  TLot* LotSuivant() override;
  TLot* LotPrecedent() override;

  void Top(int t);
  // Top changes nothing any more until RAZLot: its pieces are all made (a lot of no fixed count
  // never is), or it can never be launched.
  bool Clos() const { return !pPoste || (!lance && (!pEvent || (taille != 0 && nFini >= taille))); }
  void RAZLot() {
    nFini = 0;
    lance = 0;
    realise = {};
  }
  // Under the planned bar, what really happened up to minute tCourant of the run (nothing before
  // a run): the set-up (grey), the wait for pieces (white), the production (the station's
  // colour), the delay of a late start and of a late end (red under it), a red cross when the
  // planned end has passed with the lot unfinished.
  void PaintRealise(TDC& dc, const RECT& zone, int tCourant);
  // The band of the chart that PaintRealise draws on, up to minute t, in window coordinates.
  RECT RectRealise(int t);
  // Late: started after its plan (or not started though its plan has passed), or ended after
  // its planned end.
  int IsEnRetard(int tCourant);
  int DebutEnRetard(int tCourant);
  int FinEnRetard(int tCourant);
  int IsNonFini(int tCourant);
  TPoste* GetPoste() const { return pPoste; }
  int IsLance() const { return lance; }
  int GetYLigne() const { return yLigne; }

 protected:
  int16_t avecReglage;
  TPoste* pPoste;
  int16_t nFini;
  int16_t lance;
  int16_t yLigne;

  int YMachine() const;
};

class TLotTransfert final : public TLot {
 public:
  TLotTransfert(TProgramme* pProgramme, LotStruct* ls, TEvent* pEvent);
  TLotTransfert(TProgramme* pProgramme, TFicLecture& fichier);
  // Gives the link back to the automatic sending when no other transfer lot uses it.
  ~TLotTransfert() override;

  void MiseAJourEvent(TFicLecture& fichier) override;
  void InvalidateLot() override;
  void Paint(TDC& dc, const RECT& zone, int impression) override;
  int PtInLot(int x, int y) override;
  int IsFini() override { return fini; }
  int GetNFini() override { return nFini; }
  int GetDureeMini() override;
  int GetDureeNMini(int n) override;
  int GetTypeLot() override { return LOT_TRANSFERT; }
  int GetNumLot() override;
  LotStruct GetLotStruct() override;
  int ModifieLot(LotStruct* ls, TEvent* nouveau) override;
  void GetText(char* texte, size_t taille) override;
  void GetTextCourt(char* texte, size_t taille) override;
  void SauverLot(TFicEcriture& fichier) override;
  TLot* LotSuivant() override;
  TLot* LotPrecedent() override;

  void Top(int t);
  // Top changes nothing any more until RAZLot.
  bool Clos() const { return fini || !pTransfert || !pEvent; }
  // Under way in automatic mode: Top changes nothing in a minute where its link can send none
  // of what is left.
  bool SansEnvoi() const;
  void RAZLot() {
    fini = 0;
    nFini = 0;
    realise = {};
  }
  TTransfert* GetTransfert() const { return pTransfert; }
  int IsAutomatique() const { return automatique; }
  RECT GetRectDepart() const { return rectDepart; }
  RECT GetRectArrivee() const { return rectArrivee; }

 protected:
  int16_t automatique;
  TTransfert* pTransfert;
  RECT rectDepart;
  RECT rectArrivee;
  int16_t fini;
  int16_t nFini;

  // Marks the link as driven by this lot: 1 automatic, 2 one batch.
  void PrendLiaison();
  // Frees a link that no transfer lot but this one uses.
  void RelacheLiaison(TTransfert* liaison);
  void Noms(char* source, char* destination);
};
