// Events (launch conditions), actions (manual operations) and the recorder of manual actions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "foundation/liste.h"
#include "platform/fichier.h"

class TAtelier;

class TLot;
class TTemps;
class TImage;
class TLiaison;
class TPoste;
class TEntree;
class TTransfert;

// Kinds of event; the lot dialogs' radio buttons and the programme file use the same codes.
enum : int {
  EVENT_LOT_FINI = 263,
  EVENT_INSTANT = 264,
  EVENT_LOT_N_FINIES = 265,
  EVENT_INSTANT_PILE = 1264,  // recorded manual actions only
};

struct EventStruct {
  int16_t typeEvent = 0;
  int16_t nbPieces = 0;
  int16_t instant = 0;
  TLot* pLot = nullptr;
};

// Room for any event description (a lot event quotes its lot's short text).
constexpr size_t TAILLE_TEXTE_EVENT = 256;

class TEvent {
 public:
  explicit TEvent(const char* nom);
  // Second reading of the event's file data: resolves a lot reference.
  virtual void MisAJourPt(TFicLecture& fichier, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) = 0;
  virtual ~TEvent();
  // 1 when the event holds now.
  virtual int Teste() = 0;
  // Planned instant in minutes, -1 when it cannot be computed.
  virtual int GetT() = 0;
  virtual EventStruct GetEventStruct() = 0;
  virtual void SauverEvent(TFicEcriture& fichier) = 0;
  // The description, cut to fit taille bytes (zero included).
  virtual void GetText(char* texte, size_t taille) = 0;

  const std::string& GetNom() const { return nom; }

 protected:
  std::string nom;  // label; nothing displays it
};

// At an instant: holds from its minute on. The minute it is tested at is the simulation's time
// given by whoever makes it (0 when none is given).
class TEInstant : public TEvent {
 public:
  // The current minute.
  explicit TEInstant(const TTemps* temps);
  // The given minute; -1 stands for the minute after the current one.
  TEInstant(const TTemps* temps, int t);
  // Reads the minute from a programme file.
  TEInstant(const TTemps* temps, TFicLecture& fichier, int);

  void MisAJourPt(TFicLecture& fichier, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) override;
  int Teste() override;
  int GetT() override;
  EventStruct GetEventStruct() override;
  void SauverEvent(TFicEcriture& fichier) override;
  void GetText(char* texte, size_t taille) override;

 protected:
  TEInstant(const char* nom, const TTemps* temps, int t);
  // The minute of the time given, 0 when none was.
  int Maintenant() const;
  const TTemps* pTemps;
  int16_t t;
};

// At an exact instant: holds during its one minute only.
class TEInstantPile : public TEInstant {
 public:
  explicit TEInstantPile(const TTemps* temps);
  TEInstantPile(const TTemps* temps, int t);
  int Teste() override;
  EventStruct GetEventStruct() override;
  void GetText(char* texte, size_t taille) override;
};

// When the constraint lot is finished.
class TELotFini : public TEvent {
 public:
  explicit TELotFini(TLot* lot);
  // Reads the lot reference's words and drops them: MisAJourPt resolves it once every lot exists.
  explicit TELotFini(TFicLecture& fichier);

  void MisAJourPt(TFicLecture& fichier, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) override;
  int Teste() override;
  int GetT() override;
  EventStruct GetEventStruct() override;
  void SauverEvent(TFicEcriture& fichier) override;
  void GetText(char* texte, size_t taille) override;

  TLot* GetLot() const { return pLot; }

 protected:
  TLot* pLot;
};

// When a number of pieces of the constraint lot are finished.
class TELotNFinies : public TEvent {
 public:
  TELotNFinies(TLot* lot, int n);
  explicit TELotNFinies(TFicLecture& fichier);

  void MisAJourPt(TFicLecture& fichier, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) override;
  int Teste() override;
  int GetT() override;
  EventStruct GetEventStruct() override;
  void SauverEvent(TFicEcriture& fichier) override;
  void GetText(char* texte, size_t taille) override;

  TLot* GetLot() const { return pLot; }
  int GetNbPieces() const { return nbPieces; }

 protected:
  TLot* pLot;
  int16_t nbPieces;
};

// The list of the lots of that kind in a programme file: 1 raw material, 2 production,
// 3 transfer; null for any other kind.
TListe* ListeDuType(int typeLot, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert);

class TAction {
 public:
  explicit TAction(const char* nom);
  virtual ~TAction();
  virtual void Execute() = 0;
  // Whether the action names that station or that link (a recorded pair that does must not
  // outlive it). A link's action concerns its two stations too: their links go with them.
  virtual int ConcerneImage(TImage* pImage) {
    (void)pImage;
    return 0;
  }
  virtual int ConcerneLiaison(TLiaison* pLiaison) {
    (void)pLiaison;
    return 0;
  }

  const std::string& GetNom() const { return nom; }

 protected:
  std::string nom;
};

class TALanceProd : public TAction {
 public:
  explicit TALanceProd(TPoste* pPoste);
  void Execute() override;
  int ConcerneImage(TImage* pImage) override;
  TPoste* GetPoste() const { return pPoste; }

 protected:
  TPoste* pPoste;
};

class TATransfert : public TAction {
 public:
  TATransfert(TTransfert* pTransfert, int n);
  void Execute() override;
  int ConcerneImage(TImage* pImage) override;
  int ConcerneLiaison(TLiaison* pLiaison) override;
  TTransfert* GetTransfert() const { return pTransfert; }
  int GetNbPieces() const { return nbPieces; }

 protected:
  TTransfert* pTransfert;
  int16_t nbPieces;
};

class TATransfertTout : public TAction {
 public:
  explicit TATransfertTout(TTransfert* pTransfert);
  void Execute() override;
  int ConcerneImage(TImage* pImage) override;
  int ConcerneLiaison(TLiaison* pLiaison) override;
  TTransfert* GetTransfert() const { return pTransfert; }

 protected:
  TTransfert* pTransfert;
};

class TAMatiere : public TAction {
 public:
  TAMatiere(TEntree* pEntree, int n);
  void Execute() override;
  int ConcerneImage(TImage* pImage) override;
  TEntree* GetEntree() const { return pEntree; }
  int GetQuantite() const { return quantite; }

 protected:
  TEntree* pEntree;
  int16_t quantite;
};

// The standard beep, heard through the workshop it is played in (TAtelier::Bip).
class TABeep : public TAction {
 public:
  explicit TABeep(TAtelier* atelier);
  void Execute() override;

 private:
  TAtelier* atelier;
};

// An event-action pair; it owns both.
class TEA : public TNoeud {
 public:
  TEA(TEvent* pEvent, TAction* pAction) : pEvent(pEvent), pAction(pAction) {}
  ~TEA() override;
  TEA(const TEA&) = delete;
  TEA& operator=(const TEA&) = delete;
  int Teste() { return pEvent ? pEvent->Teste() : 0; }
  void Execute() {
    if (pAction) pAction->Execute();
  }
  TEvent* GetE() const { return pEvent; }
  TAction* GetA() const { return pAction; }

 protected:
  TEvent* pEvent;
  TAction* pAction;
};

class TListeEA : public TListe {};

// The recorder of manual actions, replayed minute by minute in repeat mode, on the simulation's
// time.
class TPerroquet : public TListe {
 public:
  explicit TPerroquet(const TTemps* temps);
  void SetStopTime(int t) { tempsArret = (int16_t)t; }
  int GetStopTime() const { return tempsArret; }
  // The time its pairs are tested on.
  const TTemps* GetPTemps() const { return pTemps; }
  // Replays the pairs of the current minute (repeat mode only); true when the replay has reached
  // its stop time, where whoever runs the clock pauses it.
  bool Top(int t);
  // Records a manual action taken now: an exact-instant event of the current minute.
  void Enregistre(TAction* action);
  // Forgets the pairs planned after minute t.
  void SupprimeEA(int t);
  // Forgets every pair whose action names that station, or that link (before deleting it).
  void SupprimeEA(TImage* pImage);
  void SupprimeEA(TLiaison* pLiaison);

 protected:
  const TTemps* pTemps;
  int16_t tempsArret;
};
