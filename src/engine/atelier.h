// What the stations and links ask of the workshop that holds them: machine exclusivity, the
// user's number for a purchase, and the recording of the manual actions taken on them. The main window implements it and hands itself
// to TImage::SetPAtelier and TTransfert::SetPAtelier, as it hands over the treasury. The base
// class is a workshop that holds no station: it resets nothing and records nothing.
#pragma once

class TEntree;
class TPoste;
class TTransfert;
class TVue;

class TAtelier {
 public:
  virtual ~TAtelier() = default;
  // Whether the stations and links drawn on that window are this workshop's (a station drawn
  // elsewhere, such as the operation dialog's preview, asks nothing of it).
  virtual bool Contient(const TVue* fenetre) const;
  // Resets every operation station bound to machine numMachine, except sauf.
  virtual void RAZPoste(int numMachine, TPoste* sauf);
  // The user's click on an entry in a manual run (TEntree::Action): the purchase dialog is the
  // editor's, which buys and records.
  virtual void SaisieAchat(TEntree* entree);
  // A manual action just taken, for the recorder.
  virtual void EnregistreLanceProd(TPoste* poste);
  virtual void EnregistreMatiere(TEntree* entree, int n);
  virtual void EnregistreTransfertTout(TTransfert* transfert);
  virtual void EnregistreTransfert(TTransfert* transfert, int n);
};
