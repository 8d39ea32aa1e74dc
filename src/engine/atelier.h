// What the stations and links ask of the workshop that holds them: machine exclusivity, the
// recording of the manual actions taken on them, the user's number for a purchase, the beep of a
// refused action, the treasury, the reference exit and the count of launches. The simulation implements it (the main
// window, for the questions); a station or link reaches it through the list that holds it
// (TListeImage::SetAtelier, TListeLiaison::SetAtelier). The base class is a workshop that holds no
// station: it resets nothing, records nothing, asks nothing and has no treasury.
#pragma once
#include <cstdint>

class TEntree;
class TPoste;
class TSortie;
class TTransfert;
class TTresor;

class TAtelier {
 public:
  virtual ~TAtelier() = default;
  // Resets every operation station bound to machine numMachine, except sauf.
  virtual void RAZPoste(int numMachine, TPoste* sauf);
  // The user's click on an entry in a manual run (TEntree::Action): the purchase dialog is the
  // editor's, which buys and records.
  virtual void SaisieAchat(TEntree* entree);
  // A refused action beeps (kind 0: the default beep; -1: the standard beep) for whoever hears it:
  // the windows' user; nobody in a batch.
  virtual void Bip(int kind);
  // A manual action just taken, for the recorder.
  virtual void EnregistreLanceProd(TPoste* poste);
  virtual void EnregistreMatiere(TEntree* entree, int n);
  virtual void EnregistreTransfertTout(TTransfert* transfert);
  virtual void EnregistreTransfert(TTransfert* transfert, int n);
  // What the entries pay with and the exits are paid into; null: nothing is bought.
  virtual TTresor* GetTresor() { return nullptr; }

  // The reference exit: no other exit sells more than it has. Null: none.
  TSortie* GetSortieMax() const { return pSortieMax; }
  void SetSortieMax(TSortie* s) { pSortieMax = s; }
  // Every LanceProd of one of its stations counts here: whoever keeps the stations that are not
  // Immobile knows when to look again.
  void CompteLancement() { ++nbLancements; }
  uint32_t GetNbLancements() const { return nbLancements; }

 private:
  TSortie* pSortieMax = nullptr;
  uint32_t nbLancements = 0;
};
